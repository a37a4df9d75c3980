#pragma once

#include "orvex/orvex_app_export.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvex {

// A square rounded tile holding an icon: the leading mark of card headers and
// metrics, usually the icon in its colour on the same colour at 12 %.
class ORVEX_APP_EXPORT IconTile : public QWidget
{
    Q_OBJECT
public:
    IconTile(const QString &iconName,
             const QColor &iconColor,
             const QColor &fill,
             int size,
             int iconSize,
             QWidget *parent = nullptr);

    QString iconName() const { return m_iconName; }
    QColor iconColor() const { return m_iconColor; }
    QColor fill() const { return m_fill; }

    void setIconName(const QString &name);
    void setColors(const QColor &iconColor, const QColor &fill);
    void setSizes(int size, int iconSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_iconName;
    QColor m_iconColor;
    QColor m_fill;
    int m_iconSize;
};

} // namespace orvex

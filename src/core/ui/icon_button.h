#pragma once

#include "orvex/orvex_app_export.h"

#include <QAbstractButton>
#include <QColor>

namespace orvex {

// A flat round button that shows only a Material icon. The tooltip is also
// its accessible name, so screen readers say what the icon means. Hover and
// press tint the circle with the icon colour; a disabled button draws the
// icon in the muted slate. An optional resting fill gives the "tonal" look.
class ORVEX_APP_EXPORT IconButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kDefaultDiameter = 40;
    static constexpr int kDefaultIconSize = 24;

    IconButton(const QString &iconName, const QString &toolTip, QWidget *parent = nullptr);

    void setIconName(const QString &name);
    QString iconName() const { return m_iconName; }
    // Diameter of the round button and pixel size of the glyph inside it.
    void setDiameter(int diameter);
    int diameter() const { return m_diameter; }
    void setIconPixelSize(int size);
    int iconPixelSize() const { return m_iconSize; }
    // Glyph colour; the hover and press tints follow it.
    void setIconColor(const QColor &color);
    QColor iconColor() const { return m_color; }
    // Fill of the circle at rest; transparent (the default) keeps the button flat.
    void setRestingFill(const QColor &color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString m_iconName;
    int m_diameter = kDefaultDiameter;
    int m_iconSize = kDefaultIconSize;
    QColor m_color;
    QColor m_restingFill = Qt::transparent;
};

} // namespace orvex

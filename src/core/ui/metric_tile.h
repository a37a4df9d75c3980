#pragma once

#include "orvex/orvex_app_export.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvex {

// One figure beside its icon: the icon in a square tinted with the accent,
// the label (small, muted, one line, elided) above the value (bold, shrunk to
// fit, never wrapped). An `Inline` tile sits bare in a card and shows its value
// in the accent colour; a `Boxed` one is a tile of its own, a rounded box
// tinted with the accent, its texts centred in its height.
class ORVEX_APP_EXPORT MetricTile : public QWidget
{
    Q_OBJECT
public:
    enum class Form { Inline, Boxed };
    Q_ENUM(Form)

    MetricTile(Form form,
               const QString &label,
               const QString &value,
               const QString &iconName,
               const QColor &accent,
               QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QString value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Form m_form;
    QString m_label;
    QString m_value;
    QColor m_accent;
};

} // namespace orvex

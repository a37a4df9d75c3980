/*
 * Builds a tile that sets an icon beside a caption and a figure, laid out once in the constructor
 * with sizes picked by form. The texts go to child labels there and then, so the stored copies
 * only serve the getters. The tile itself paints nothing but the rounded background of a boxed
 * form, and the children draw on top of it.
 */
#include "core/ui/metric_tile.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/fit_text_label.h"
#include "core/ui/icon_tile.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace orvex {

namespace {

struct Look
{
    QMargins margins;
    int spacing;
    int iconBox;
    int iconSize;
    int valueSize;
};

Look lookOf(MetricTile::Form form)
{
    // The values follow the field order of Look, so swapping two of its integers would still
    // compile: here spacing is 10, the icon box 34, the icon 20 and the value 18.
    if (form == MetricTile::Form::Boxed)
        return {QMargins(12, 10, 12, 10), 10, 34, 20, 18};
    return {QMargins(0, 0, 0, 0), 12, 42, 22, 24};
}

} // namespace

MetricTile::MetricTile(Form form,
                       const QString &label,
                       const QString &value,
                       const QString &iconName,
                       const QColor &accent,
                       QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_label(label)
    , m_value(value)
    , m_accent(accent)
{
    setObjectName(QStringLiteral("metricTile"));
    // Carries the full caption and figure, as in "Orders: 12", even when the caption on screen is
    // elided.
    setAccessibleName(label + QStringLiteral(": ") + value);
    const Look look = lookOf(form);
    const bool boxed = form == Form::Boxed;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(look.margins);
    row->setSpacing(look.spacing);
    QColor fill = accent;
    fill.setAlphaF(0.12f);
    row->addWidget(new IconTile(iconName, accent, fill, look.iconBox, look.iconSize, this),
                   0,
                   Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto *caption = new ElidedLabel(label, this);
    caption->setObjectName(QStringLiteral("metricLabel"));
    caption->setStyleSheet(textStyle(typeSize::small, 500, QColor::fromRgba(brand::slate)));
    auto *figure = new FitTextLabel(value, this);
    figure->setObjectName(QStringLiteral("metricValue"));
    figure->setFitFont(AppTheme::font(look.valueSize, QFont::Bold));
    figure->setTextColor(boxed ? QColor::fromRgba(brand::text) : accent);
    if (boxed)
        column->addStretch(1);
    column->addWidget(caption);
    column->addWidget(figure);
    if (boxed)
        column->addStretch(1);
    row->addLayout(column, 1);
}

void MetricTile::paintEvent(QPaintEvent *)
{
    if (m_form != Form::Boxed)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_accent;
    fill.setAlphaF(0.05f);
    QColor edge = m_accent;
    edge.setAlphaF(0.18f);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // The one pixel outline is centred on its path, so the half pixel inset keeps it whole: at
    // width 100 the path runs from 0.5 to 99.5 and the stroke covers 0 to 100.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace orvex

/*
 * Draws one line of text at the largest pixel size that fits the current width. The size is worked
 * out afresh at each paint from m_font, so a resize leaves nothing to update, while the size hints
 * keep describing the text at full size.
 */
#include "core/ui/fit_text_label.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orvex {

FitTextLabel::FitTextLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
    , m_font(font())
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FitTextLabel::setFitFont(const QFont &font)
{
    m_font = font;
    updateGeometry();
    update();
}

void FitTextLabel::setTextColor(const QColor &color)
{
    m_color = color;
    update();
}

int FitTextLabel::fittedPixelSize() const
{
    const QFont &base = m_font;
    // pixelSize() is -1 for a font set in points; the line height then stands in for it.
    const int full = base.pixelSize() > 0 ? base.pixelSize() : QFontMetrics(base).height();
    const qreal natural = QFontMetricsF(base).horizontalAdvance(text());
    const qreal room = contentsRect().width();
    if (natural <= room || natural <= 0)
        return full;
    // Widths grow almost linearly with the size; step down from the estimate.
    QFont f = base;
    // With a full size of 40, text 400 wide and room for 300, the estimate is 30. The loop goes
    // lower while the text is still too wide and ends at 1 even if that does not fit.
    int size = std::max(1, int(full * room / natural));
    for (; size > 1; --size) {
        f.setPixelSize(size);
        if (QFontMetricsF(f).horizontalAdvance(text()) <= room)
            break;
    }
    return size;
}

QSize FitTextLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    const QFontMetrics metrics(m_font);
    // The extra pixel covers the fraction lost when the advance is rounded to a whole number.
    return {metrics.horizontalAdvance(text()) + m.left() + m.right() + 1,
            metrics.height() + m.top() + m.bottom()};
}

QSize FitTextLabel::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout squeeze the label below its text width, which is when
    // shrinking starts.
    return {0, sizeHint().height()};
}

void FitTextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont f = m_font;
    f.setPixelSize(fittedPixelSize());
    painter.setFont(f);
    painter.setPen(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}

} // namespace orvex

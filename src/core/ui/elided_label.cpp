/*
 * Paints a label's text itself as one line, shortened only when its measured width exceeds the
 * contents box. textWidth() compares the current text and font with those it measured last, so a
 * change to either is noticed on the next use without any notification. Painting and the tooltip
 * both rely on that cached width.
 */
#include "core/ui/elided_label.h"

#include "core/ui/plain_text.h"

#include <QFontMetrics>
#include <QPainter>

namespace orvex {

QString elidedToFit(const QString &text, int advance, const QFont &font, int width)
{
    return advance <= width ? text : QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
}

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // Any markup in the text is shown literally, which matches the plain drawText() below.
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int ElidedLabel::textWidth() const
{
    // The initial -1 forces the first measurement, even for an empty text.
    if (m_textWidth < 0 || m_measuredText != text() || m_measuredFont != font()) {
        m_measuredText = text();
        m_measuredFont = font();
        m_textWidth = fontMetrics().horizontalAdvance(m_measuredText);
    }
    return m_textWidth;
}

bool ElidedLabel::isElided() const
{
    return textWidth() > contentsRect().width();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // Three ellipses wide, so a layout can shrink the label well below its full text.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, QLabel::sizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    updateToolTip(); // the text may have changed since the last resize
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QRect box = contentsRect();
    painter.drawText(box,
                     int(alignment()) | Qt::TextSingleLine,
                     elidedToFit(text(), textWidth(), font(), box.width()));
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::updateToolTip()
{
    setToolTip(isElided() ? plainToolTip(text()) : QString());
}

} // namespace orvex

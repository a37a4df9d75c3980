/*
 * Draws a row of page dots and animates the change from one current dot to another. m_widths and
 * m_colors hold what is on screen; painting, hit testing and dotRects() read from them. settle()
 * writes the resting values at once, while step() blends towards them from a snapshot taken in
 * setCurrentIndex(). A click only emits dotClicked(), so the receiver has to call
 * setCurrentIndex() for the row to change.
 */
#include "core/ui/page_dots.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvex {

namespace {

// Blends each channel linearly, alpha included: t = 0 gives `from` and t = 1 gives `to`.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}

} // namespace

QList<QRectF>
pageDotRects(const QList<qreal> &widths, qreal height, qreal spacing, const QRectF &area)
{
    qreal total = 0;
    for (qreal w : widths)
        total += w;
    // There is one gap fewer than dots, and none for an empty list. Widths 24, 8, 8 with spacing 8
    // total 56, so in an area 100 wide starting at 0 the dots begin at 22, 54 and 70.
    total += spacing * qMax(0, int(widths.size()) - 1);
    qreal x = area.left() + (area.width() - total) / 2;
    const qreal y = area.top() + (area.height() - height) / 2;
    QList<QRectF> rects;
    rects.reserve(widths.size());
    for (qreal w : widths) {
        rects.append(QRectF(x, y, w, height));
        x += w + spacing;
    }
    return rects;
}

PageDots::PageDots(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pageDots"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // The animation carries only progress from 0 to 1; step() turns it into widths and colours.
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(m_style.durationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        step(value.toReal());
    });
}

void PageDots::setDotStyle(const PageDotsStyle &style)
{
    m_style = style;
    m_animation.setDuration(style.durationMs);
    settle();
    updateGeometry();
}

void PageDots::setCount(int count)
{
    m_widths.resize(qMax(0, count));
    m_colors.resize(qMax(0, count));
    // Shrinking pulls the current dot back into range: index 4 with a new count of 3 becomes 2. An
    // empty row uses 0.
    m_current = qBound(0, m_current, qMax(0, count - 1));
    settle();
    updateGeometry();
}

void PageDots::setCurrentIndex(int index, bool animated)
{
    // An index beyond the count is ignored, so setCount() has to come before it.
    if (index < 0 || index >= count() || index == m_current)
        return;
    m_current = index;
    if (!animated || m_style.durationMs <= 0) {
        settle();
        return;
    }
    // Start from what is drawn now, so a change during an animation does not jump.
    m_fromWidths = m_widths;
    m_fromColors = m_colors;
    // start() does nothing on a running animation, so it is stopped first to begin again at 0.
    m_animation.stop();
    m_animation.start();
}

void PageDots::settle()
{
    // Stopped first, or the next tick would overwrite the resting values.
    m_animation.stop();
    for (int i = 0; i < count(); ++i) {
        const bool current = i == m_current;
        m_widths[i] = current ? m_style.currentWidth : m_style.dotSize;
        m_colors[i] = current ? m_style.currentColor : m_style.otherColor;
    }
    update();
}

void PageDots::step(qreal t)
{
    // The second bound covers a snapshot shorter than the row, such as the empty one before the
    // first animated change.
    for (int i = 0; i < count() && i < m_fromWidths.size(); ++i) {
        const bool current = i == m_current;
        const qreal to = current ? m_style.currentWidth : m_style.dotSize;
        // Halfway, a dot growing from 8 to 24 and one shrinking from 24 to 8 are both 16 wide. The
        // sum stays the same, so the row keeps its width and the other dots beyond the pair do not
        // move.
        m_widths[i] = m_fromWidths.at(i) + (to - m_fromWidths.at(i)) * t;
        m_colors[i] =
            mix(m_fromColors.at(i), current ? m_style.currentColor : m_style.otherColor, t);
    }
    update();
}

QList<QRectF> PageDots::dotRects() const
{
    return pageDotRects(m_widths, m_style.dotSize, m_style.spacing, QRectF(rect()));
}

QSize PageDots::sizeHint() const
{
    const int n = count();
    if (n == 0)
        return {0, m_style.dotSize};
    // One wide dot plus a dot and a gap for each other page: three pages at the default style give
    // 24 + 2 * 16 = 56.
    return {m_style.currentWidth + (n - 1) * (m_style.dotSize + m_style.spacing), m_style.dotSize};
}

void PageDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QList<QRectF> rects = dotRects();
    for (int i = 0; i < rects.size(); ++i) {
        // Half the height as radius makes a circle of a resting dot and a pill of a wider one.
        const qreal r = rects.at(i).height() / 2;
        painter.setBrush(m_colors.at(i));
        painter.drawRoundedRect(rects.at(i), r, r);
    }
}

void PageDots::mouseReleaseEvent(QMouseEvent *event)
{
    const QList<QRectF> rects = dotRects();
    const qreal x = event->position().x();
    // A dot answers across its share of the row, gaps included: they are small targets.
    for (int i = 0; i < rects.size(); ++i) {
        const qreal half = m_style.spacing / 2.0;
        // Only x counts. With dots at 22 to 46 and 54 to 62, the first answers from 18 to 50 and
        // the second up to 66; at exactly 50 the earlier one wins.
        if (x >= rects.at(i).left() - half && x <= rects.at(i).right() + half) {
            if (i != m_current)
                emit dotClicked(i);
            return;
        }
    }
}

} // namespace orvex

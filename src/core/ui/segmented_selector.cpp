/*
 * Draws a row of equally wide segments on a rounded track, one of them current, and switches
 * between them by click or key. Clicks and keys both end in SegmentedSelector::setCurrentIndex,
 * which sets the checked state of the segments and emits currentChanged only when the index really
 * changes. On each resize the selector compares its width with the room the full labels need and
 * puts all segments in compact mode together. The size hints do not depend on that mode, so
 * switching it cannot set off another switch.
 */
#include "core/ui/segmented_selector.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvex {

namespace {
constexpr int kHeight = 40;    // segment height, inside the track
constexpr int kTrackInset = 3; // between the track's border and the segments
constexpr int kSidePadding = 14;
constexpr int kIconSize = 18;
constexpr int kIconGap = 8;
// The width of an icon with its side padding: 18 + 2 * 14 = 46.
constexpr int kCompactWidth = kIconSize + 2 * kSidePadding;

QFont segmentFont(const QWidget *widget, bool current)
{
    QFont font = widget->font();
    font.setPixelSize(typeSize::body);
    font.setWeight(current ? QFont::Bold : QFont::Medium);
    return font;
}
} // namespace

namespace detail {

Segment::Segment(const SegmentOption &option, QWidget *parent)
    : QAbstractButton(parent)
    , m_option(option)
{
    setText(option.label);
    setAccessibleName(option.label);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus); // the selector takes the focus and the arrow keys
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover); // repaint the hover tint on enter and leave
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int Segment::fullWidth() const
{
    // Measured in bold so that a segment does not grow when it becomes current.
    const int label = QFontMetrics(segmentFont(this, true)).horizontalAdvance(m_option.label);
    // The gap counts only between an icon and a label. A label 60 wide with an icon needs 28 + 26
    // + 60 = 114; without an icon it needs 88.
    const int icon = m_option.iconName.isEmpty() ? 0 : kIconSize + (label > 0 ? kIconGap : 0);
    return 2 * kSidePadding + icon + label;
}

void Segment::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    // When the label is not drawn the tooltip carries it, so that the option can still be
    // identified.
    setToolTip(showsLabel() ? QString() : m_option.label);
    updateGeometry();
    update();
}

QSize Segment::sizeHint() const
{
    return {fullWidth(), kHeight};
}

QSize Segment::minimumSizeHint() const
{
    // Smaller than the hint on purpose: it lets the row shrink below the width of the labels,
    // where compact mode takes over.
    return {kCompactWidth, kHeight};
}

void Segment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool current = isChecked();
    const QColor teal = QColor::fromRgba(brand::teal);
    QPainterPath path;
    // The corner radius is smaller than the track's by the inset, which keeps the two curves
    // parallel.
    path.addRoundedRect(QRectF(rect()), radius::button - kTrackInset, radius::button - kTrackInset);
    if (current)
        painter.fillPath(path, teal);
    else if (underMouse())
        painter.fillPath(path, tinted(brand::teal, 0.08));

    const QColor content = current ? QColor(Qt::white) : palette().color(QPalette::WindowText);
    const QColor iconColor = current ? QColor(Qt::white) : teal;
    const QFont font = segmentFont(this, current);
    const QFontMetrics metrics(font);
    const bool hasIcon = !m_option.iconName.isEmpty();
    // Room left for the text; it can be negative in a narrow segment, so it is held at 0 when the
    // label is elided.
    const int room = width() - 2 * kSidePadding - (hasIcon ? kIconSize + kIconGap : 0);
    const QString label = showsLabel()
                              ? metrics.elidedText(m_option.label, Qt::ElideRight, qMax(0, room))
                              : QString();
    const int labelWidth = label.isEmpty() ? 0 : metrics.horizontalAdvance(label);
    const int contentWidth =
        (hasIcon ? kIconSize : 0) + (hasIcon && labelWidth > 0 ? kIconGap : 0) + labelWidth;
    // Icon and label are centred as one block. In a segment 120 wide, an icon and a label of 40
    // make 66, so the icon starts at 27 and the text at 53.
    qreal x = (width() - contentWidth) / 2.0;
    if (hasIcon) {
        paintIcon(painter,
                  QRectF(x, (height() - kIconSize) / 2.0, kIconSize, kIconSize),
                  m_option.iconName,
                  iconColor);
        x += kIconSize + kIconGap;
    }
    if (!label.isEmpty()) {
        painter.setFont(font);
        painter.setPen(content);
        // One spare pixel in width keeps rounding from clipping the last glyph.
        painter.drawText(QRectF(x, 0, labelWidth + 1, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         label);
    }
}

} // namespace detail

SegmentedSelector::SegmentedSelector(const QList<SegmentOption> &options, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("segmentedSelector"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kTrackInset, kTrackInset, kTrackInset, kTrackInset);
    row->setSpacing(kTrackInset);
    for (int i = 0; i < options.size(); ++i) {
        auto *segment = new detail::Segment(options.at(i), this);
        segment->setObjectName(QStringLiteral("segment%1").arg(i));
        row->addWidget(segment, 1);
        m_segments.append(segment);
        // Each handler keeps its own index by value. The segments refuse focus, so a click hands
        // it to the selector, where the arrow keys are handled.
        connect(segment, &QAbstractButton::clicked, this, [this, i] {
            setFocus(Qt::MouseFocusReason);
            setCurrentIndex(i);
        });
    }
    setCurrentIndex(0);
}

void SegmentedSelector::setCurrentIndex(int index)
{
    if (index < 0 || index >= count()) {
        // A click on the current segment must not uncheck it.
        if (m_current >= 0)
            m_segments.at(m_current)->setChecked(true);
        return;
    }
    // A click toggles a checkable button before this runs, so clicking the current segment has
    // just unchecked it. The loop restores the checks before the early return below, which then
    // skips the signal.
    for (int i = 0; i < count(); ++i)
        m_segments.at(i)->setChecked(i == index);
    if (index == m_current)
        return;
    m_current = index;
    emit currentChanged(index);
}

// Segments share the width equally, so the widest one sets the need.
int SegmentedSelector::fullWidth() const
{
    int widest = 0;
    for (const auto *segment : m_segments)
        widest = qMax(widest, segment->fullWidth());
    // Includes a gap before, between and after the segments. Three segments with a widest of 114
    // need 3 * 114 + 4 * 3 = 354.
    return count() * widest + (count() + 1) * kTrackInset;
}

QSize SegmentedSelector::sizeHint() const
{
    return {fullWidth(), kHeight + 2 * kTrackInset};
}

QSize SegmentedSelector::minimumSizeHint() const
{
    return {count() * kCompactWidth + (count() + 1) * kTrackInset, kHeight + 2 * kTrackInset};
}

void SegmentedSelector::updateCompact()
{
    // One decision for the whole row: at a need of 354, a width of 353 makes every segment
    // compact, even those whose own label would fit.
    m_compact = width() < fullWidth();
    for (auto *segment : std::as_const(m_segments))
        segment->setCompact(m_compact);
}

void SegmentedSelector::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateCompact();
}

void SegmentedSelector::keyPressEvent(QKeyEvent *event)
{
    // Left and Right follow the reading direction, so in a right-to-left layout Left moves to the
    // next index. Home and End go by index and are not mirrored. At either end the arrows stay
    // where they are instead of wrapping round.
    const int forward = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        setCurrentIndex(qBound(0, m_current - forward, count() - 1));
        break;
    case Qt::Key_Right:
        setCurrentIndex(qBound(0, m_current + forward, count() - 1));
        break;
    case Qt::Key_Home:
        setCurrentIndex(0);
        break;
    case Qt::Key_End:
        setCurrentIndex(count() - 1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SegmentedSelector::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath track;
    // The half-pixel inset puts a border one pixel wide on whole pixels and keeps it inside the
    // widget.
    track.addRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::button, radius::button);
    painter.fillPath(track, palette().color(QPalette::Base));
    QColor border = palette().color(QPalette::Mid);
    border.setAlphaF(0.3f);
    painter.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 2) : QPen(border, 1));
    painter.drawPath(track);
}

} // namespace orvex

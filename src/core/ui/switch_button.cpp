/*
 * Draws an on/off switch from a single progress value between 0 and 1, which sets the knob's place
 * and size and blends the colours. A change of the checked state starts an animation that moves
 * the progress, and each step repaints. Clicks either change that state or, with auto-toggle off,
 * only emit a request, so the picture follows the checked state and not the click.
 */
#include "core/ui/switch_button.h"

#include "core/theme/app_theme.h"

#include <QPainter>
#include <QVariantAnimation>

namespace orvex {

namespace {

// Knob diameters for off, on and held down, then the width of the track's outline.
constexpr qreal kOffKnob = 16;
constexpr qreal kOnKnob = 24;
constexpr qreal kPressedKnob = 28;
constexpr qreal kOutline = 2;

// Blends each channel in a straight line, alpha included: t = 0 gives a, t = 1 gives b.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

Switch::Switch(QWidget *parent)
    : QAbstractButton(parent)
    , m_track(QColor::fromRgba(brand::teal))
    , m_knob(QColor::fromRgba(brand::surface))
    , m_slide(new QVariantAnimation(this))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
    // toggled comes from clicks and from setChecked() alike, so both move the knob through the
    // same path.
    connect(this, &QAbstractButton::toggled, this, &Switch::slideTo);
}

void Switch::setTrackColor(const QColor &color)
{
    m_track = color;
    update();
}

void Switch::setKnobColor(const QColor &color)
{
    m_knob = color;
    update();
}

QSize Switch::sizeHint() const
{
    return {kWidth + 2 * kRing, kHeight + 2 * kRing};
}

void Switch::nextCheckState()
{
    // With auto-toggle off the checked state stays as it is; the knob moves only once the owner
    // calls setChecked().
    if (m_autoToggle)
        QAbstractButton::nextCheckState();
    else
        emit toggleRequested(!isChecked());
}

bool Switch::hitButton(const QPoint &pos) const
{
    // The margin around the track takes clicks too, matching the area where the ring is drawn.
    return rect().contains(pos);
}

void Switch::slideTo(bool on)
{
    m_slide->stop();
    if (!isVisible()) { // nothing to watch: jump
        m_progress = on ? 1 : 0;
        update();
        return;
    }
    // Starting from the current progress avoids a jump when the state flips mid-slide: switched
    // off at 0.6, the knob goes back from 0.6 to 0.
    m_slide->setStartValue(m_progress);
    m_slide->setEndValue(on ? 1.0 : 0.0);
    m_slide->start();
}

QRectF Switch::trackRect() const
{
    return QRectF((width() - kWidth) / 2.0, (height() - kHeight) / 2.0, kWidth, kHeight);
}

QRectF Switch::knobRect() const
{
    const QRectF track = trackRect();
    // A held knob has its full pressed size wherever it stands. Otherwise it grows with the
    // progress: halfway, 16 + 8 * 0.5 = 20.
    const qreal size = isDown() ? kPressedKnob : kOffKnob + (kOnKnob - kOffKnob) * m_progress;
    // Knob centres sit one half track height in from each end.
    const qreal left = track.left() + track.height() / 2;
    // In a track of 52 by 32 the centres lie 16 from each end, so the knob travels 20.
    const qreal right = track.right() - track.height() / 2;
    const QPointF centre(left + (right - left) * m_progress, track.center().y());
    return QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size);
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.38);

    const QColor offTrack = QColor::fromRgba(brand::border);
    const QColor offOutline = QColor::fromRgba(brand::slate);
    const QRectF track = trackRect();
    const qreal t = m_progress;
    const qreal r = track.height() / 2;

    // The outline blends into the track colour and is dropped at the end of the slide to on.
    painter.setPen(t < 1 ? QPen(mix(offOutline, m_track, t), kOutline) : Qt::NoPen);
    painter.setBrush(mix(offTrack, m_track, t));
    // A pen is centred on its path, so insetting by half its width keeps the outline within the
    // track.
    painter.drawRoundedRect(
        track.adjusted(kOutline / 2, kOutline / 2, -kOutline / 2, -kOutline / 2),
        r - kOutline / 2,
        r - kOutline / 2);

    const QRectF knob = knobRect();
    // Focus wins over hover and gets the stronger tint. The radius of 20 reaches 4 past the
    // track's end when the knob rests there, which is the margin kRing reserves.
    if (hasFocus() || (isEnabled() && underMouse())) {
        // The state layer around the knob shows hover and keyboard focus.
        const QColor layer =
            tinted((t > 0.5 ? m_track : offOutline).rgb(), hasFocus() ? 0.16 : 0.08);
        painter.setPen(Qt::NoPen);
        painter.setBrush(layer);
        painter.drawEllipse(knob.center(), 20, 20);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(mix(offOutline, m_knob, t));
    painter.drawEllipse(knob);
}

} // namespace orvex

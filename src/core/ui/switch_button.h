#pragma once

#include "orvex/orvex_app_export.h"

#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

namespace orvex {

// A Material on/off switch: a rounded track, teal when on, with a round knob
// that slides and grows to the "on" side. Space toggles it from the keyboard;
// a disabled switch is drawn faded. The button's text is not painted: it is
// the accessible name (with the tooltip, what a screen reader says).
//
// By default a click flips the state, as any checkable button. A switch that
// only mirrors outside data (it changes when the data do) turns auto-toggle
// off: a click then emits toggleRequested() with the wanted state and the
// switch keeps showing what it was given.
class ORVEX_APP_EXPORT Switch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    // Track colour when on (teal by default).
    void setTrackColor(const QColor &color);
    // Knob colour when on (white by default; the promotions use green).
    void setKnobColor(const QColor &color);
    void setAutoToggle(bool autoToggle) { m_autoToggle = autoToggle; }
    bool autoToggle() const { return m_autoToggle; }

    // Where the knob is drawn now (follows the slide).
    QRectF knobRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The track; the widget is a little larger so the hover and focus ring
    // around the knob fits.
    static constexpr int kWidth = 52;
    static constexpr int kHeight = 32;
    static constexpr int kRing = 4;
    static constexpr int kSlideMs = 150;

signals:
    void toggleRequested(bool checked);

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRectF trackRect() const;
    void slideTo(bool on);

    QColor m_track;
    QColor m_knob;
    bool m_autoToggle = true;
    qreal m_progress = 0; // 0 off, 1 on
    QVariantAnimation *m_slide;
};

} // namespace orvex

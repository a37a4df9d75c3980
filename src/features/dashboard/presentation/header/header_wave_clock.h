#pragma once

#include "orvex/orvex_app_export.h"

#include "core/platform/clock.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace orvex {

// The header's animation clock: a repeating cycle mapped linearly to a phase
// from 0 to 2π, advanced once per frame. Frames come only while someone can
// see them: the clock pauses while the header is off screen (window hidden,
// minimised or covered) and once the application has been without the focus
// for `inactivePause`; when either ends it goes on at once, from the phase it
// stopped at. Time is read from `clock`, so tests can move it.
class ORVEX_APP_EXPORT HeaderWaveClock : public QObject
{
    Q_OBJECT
public:
    HeaderWaveClock(const Clock &clock,
                    std::chrono::milliseconds cycle,
                    std::chrono::milliseconds frameInterval,
                    std::chrono::milliseconds inactivePause,
                    QObject *parent = nullptr);

    qreal phase() const { return m_phase; }
    bool isRunning() const { return m_frames.isActive(); }
    std::chrono::milliseconds frameInterval() const { return m_frames.intervalAsDuration(); }

    void setOnScreen(bool onScreen);
    void setApplicationActive(bool active);
    void stop();

signals:
    void phaseChanged(qreal phase);

private:
    qint64 nowMs() const;
    bool inactiveTooLong(qint64 now) const;
    void evaluate();
    void frame();

    const Clock &m_clock;
    qint64 m_cycleMs;
    qint64 m_inactivePauseMs;
    QTimer m_frames;
    bool m_onScreen = false;
    bool m_stopped = false;
    bool m_applicationActive = true;
    qint64 m_inactiveSince = 0;
    qint64 m_lastFrameAt = 0;
    qint64 m_positionMs = 0; // where in the cycle the wave is
    qreal m_phase = 0;
};

} // namespace orvex

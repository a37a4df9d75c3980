/*
 * Turns elapsed time into a wave phase and decides when the frame timer may run. The setters feed
 * evaluate(), which starts or stops the timer, and each timeout runs frame(), which moves the
 * position on and reports a changed phase. The clock begins off screen, so no frame comes before
 * setOnScreen(true).
 */
#include "features/dashboard/presentation/header/header_wave_clock.h"

#include <QGuiApplication>

#include <algorithm>
#include <numbers>

namespace orvex {

// The cycle is held to at least 1 ms because frame() divides by it. `clock` is kept by reference
// and must outlive this object.
HeaderWaveClock::HeaderWaveClock(const Clock &clock,
                                 std::chrono::milliseconds cycle,
                                 std::chrono::milliseconds frameInterval,
                                 std::chrono::milliseconds inactivePause,
                                 QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_cycleMs(std::max<qint64>(1, cycle.count()))
    , m_inactivePauseMs(inactivePause.count())
    , m_frames(this)
{
    m_frames.setInterval(frameInterval);
    connect(&m_frames, &QTimer::timeout, this, &HeaderWaveClock::frame);
    m_applicationActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    m_inactiveSince = nowMs();
}

qint64 HeaderWaveClock::nowMs() const
{
    return m_clock.now().toMSecsSinceEpoch();
}

bool HeaderWaveClock::inactiveTooLong(qint64 now) const
{
    return !m_applicationActive && now - m_inactiveSince >= m_inactivePauseMs;
}

void HeaderWaveClock::setOnScreen(bool onScreen)
{
    m_onScreen = onScreen;
    evaluate();
}

void HeaderWaveClock::setApplicationActive(bool active)
{
    if (active == m_applicationActive)
        return;
    m_applicationActive = active;
    if (!active)
        m_inactiveSince = nowMs();
    // Losing the focus seldom stops the timer here; frame() does so once the pause has run out.
    evaluate();
}

void HeaderWaveClock::stop()
{
    // Final: nothing resets this flag, so evaluate() cannot start the timer again.
    m_stopped = true;
    m_frames.stop();
}

void HeaderWaveClock::evaluate()
{
    const qint64 now = nowMs();
    const bool run = !m_stopped && m_onScreen && !inactiveTooLong(now);
    if (run == m_frames.isActive())
        return;
    if (run) {
        // A pause does not count as time on the wave: it goes on where it stood.
        m_lastFrameAt = now;
        m_frames.start();
    } else {
        m_frames.stop();
    }
}

void HeaderWaveClock::frame()
{
    const qint64 now = nowMs();
    if (inactiveTooLong(now)) {
        m_frames.stop();
        return;
    }
    // A wall clock set back must not run the wave backwards.
    m_positionMs = (m_positionMs + std::max<qint64>(0, now - m_lastFrameAt)) % m_cycleMs;
    m_lastFrameAt = now;
    // With a cycle of 8000 ms, position 2000 gives π/2.
    const qreal phase = 2 * std::numbers::pi * qreal(m_positionMs) / qreal(m_cycleMs);
    if (phase == m_phase)
        return;
    m_phase = phase;
    emit phaseChanged(m_phase);
}

} // namespace orvex

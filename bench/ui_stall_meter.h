#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace orvex::bench {

// The longest time the UI thread's event loop went without a turn, from a
// timer that ticks as often as it can. Each gap is measured twice: on the
// wall clock, what a user waits, and on the UI thread's own CPU clock, what
// the thread did in that gap. On a quiet machine the two agree; on a shared
// one the wall figure also counts time the thread waited for a core, and the
// CPU figure is the one to compare between runs.
class UiStallMeter
{
public:
    explicit UiStallMeter(QObject *context, int intervalMs = 0)
    {
        m_ticker.setInterval(intervalMs);
        QObject::connect(&m_ticker, &QTimer::timeout, context, [this] { tick(); });
    }

    void start()
    {
        m_wall.start();
        m_lastWallNs = 0;
        m_lastCpuNs = threadCpuNs();
        m_ticker.start();
    }
    void stop() { m_ticker.stop(); }

    // Gaps measured from now on count towards the other maximum; for a
    // benchmark that tells moves from pauses.
    void setPhase(bool moving) { m_moving = moving; }

    // One user move through a pager: `move` starts it, the event loop runs
    // until `animating` says it has landed (counted as moving), then for
    // `pauseMs` more, as before a user's next click (counted as a pause).
    template<typename Move, typename Animating>
    void measureMove(Move move, Animating animating, int pauseMs = 150)
    {
        setPhase(true);
        move();
        while (animating())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        setPhase(false);
        settle(pauseMs);
    }

    // Runs the event loop for `ms`: a page just shown, before a user's first
    // click on it.
    static void settle(int ms = 300)
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    double longestWallMs(bool moving = true) const
    {
        return (moving ? m_moveWall : m_pauseWall) / 1e6;
    }
    double longestCpuMs(bool moving = true) const
    {
        return (moving ? m_moveCpu : m_pauseCpu) / 1e6;
    }

private:
    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    void tick()
    {
        const qint64 wall = m_wall.nsecsElapsed();
        const qint64 cpu = threadCpuNs();
        qint64 &longestWall = m_moving ? m_moveWall : m_pauseWall;
        qint64 &longestCpu = m_moving ? m_moveCpu : m_pauseCpu;
        longestWall = std::max(longestWall, wall - m_lastWallNs);
        longestCpu = std::max(longestCpu, cpu - m_lastCpuNs);
        m_lastWallNs = wall;
        m_lastCpuNs = cpu;
    }

    QTimer m_ticker;
    QElapsedTimer m_wall;
    qint64 m_lastWallNs = 0;
    qint64 m_lastCpuNs = 0;
    bool m_moving = true;
    qint64 m_moveWall = 0;
    qint64 m_moveCpu = 0;
    qint64 m_pauseWall = 0;
    qint64 m_pauseCpu = 0;
};

} // namespace orvex::bench

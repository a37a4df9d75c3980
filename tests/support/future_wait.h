#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>

#include <exception>
#include <functional>
#include <optional>

namespace orvex::test {

// Runs the event loop until the future is finished (or the limit passes).
template<typename T> bool waitFor(const QFuture<T> &future, int limitMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!future.isFinished() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return future.isFinished();
}

// The exception a finished future failed with, as E; nullopt when it
// succeeded or failed with another type.
template<typename E, typename T> std::optional<E> failureOf(QFuture<T> future)
{
    if (!waitFor(future))
        return std::nullopt;
    try {
        future.waitForFinished();
        if constexpr (!std::is_void_v<T>)
            (void)future.result();
    } catch (const E &e) {
        return e;
    } catch (...) {
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace orvex::test

#pragma once

#include "orvex/orvex_app_export.h"

#include <QDate>
#include <QDateTime>

namespace orvex {

// Where "now" comes from, so that periods and timers can be tested on any date.
class ORVEX_APP_EXPORT Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }

    // The process-wide wall clock.
    static const Clock &system();
};

class ORVEX_APP_EXPORT SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands still until moved; for tests and scripted runs.
class ORVEX_APP_EXPORT ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime now)
        : m_now(std::move(now))
    {}
    QDateTime now() const override { return m_now; }
    void set(QDateTime now) { m_now = std::move(now); }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

} // namespace orvex

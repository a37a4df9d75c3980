#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace orvex::standin {

// Limits failed sign-ins per client address and per e-mail, so that passwords cannot be
// guessed at speed. Only failures count: a user who signs in and out all day, and a test
// suite that does, never reaches a limit. A success clears the e-mail's failures.
class LoginThrottle
{
public:
    using Clock = std::chrono::steady_clock;

    struct Limits
    {
        int failuresPerEmail = 5;
        int failuresPerAddress = 20;
        std::chrono::seconds window{900};
    };

    explicit LoginThrottle(Limits limits)
        : m_limits(limits)
    {}

    // Seconds until this address may try this e-mail again; 0 when it may now.
    std::int64_t secondsUntilAllowed(const std::string &address, const std::string &email);
    void recordFailure(const std::string &address, const std::string &email);
    void recordSuccess(const std::string &email);

private:
    // Failures within a window that opens with the first of them.
    struct Window
    {
        int failures = 0;
        Clock::time_point opened;
    };
    using Windows = std::map<std::string, Window>;

    std::int64_t
    waitFor(Windows &windows, const std::string &key, int limit, Clock::time_point now);
    void count(Windows &windows, const std::string &key, Clock::time_point now);

    Limits m_limits;
    std::mutex m_mutex;
    Windows m_byEmail;
    Windows m_byAddress;
};

} // namespace orvex::standin

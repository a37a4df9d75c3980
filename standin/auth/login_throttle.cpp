/*
 * Counts failed sign-ins in two maps, by e-mail and by address, and tells how long a caller must
 * wait. A sign-in should ask secondsUntilAllowed first and then report its outcome. The public
 * methods take m_mutex; waitFor and count expect it held.
 */
#include "auth/login_throttle.h"

#include <iterator>

namespace orvex::standin {
namespace {

// Beyond this many tracked keys, closed windows are dropped before a new one opens.
constexpr std::size_t kTrackedKeys = 10000;

} // namespace

std::int64_t
LoginThrottle::waitFor(Windows &windows, const std::string &key, int limit, Clock::time_point now)
{
    const auto found = windows.find(key);
    if (found == windows.end())
        return 0;
    // The window is fixed from its first failure, so later failures do not prolong the wait.
    const Clock::time_point closes = found->second.opened + m_limits.window;
    if (now >= closes) {
        windows.erase(found);
        return 0;
    }
    if (found->second.failures < limit)
        return 0;
    // Rounded up, so 0.4 seconds left reports 1, since 0 would mean allowed.
    const auto left = std::chrono::ceil<std::chrono::seconds>(closes - now).count();
    return left > 0 ? left : 1;
}

void LoginThrottle::count(Windows &windows, const std::string &key, Clock::time_point now)
{
    if (windows.size() >= kTrackedKeys) {
        for (auto it = windows.begin(); it != windows.end();)
            it = now >= it->second.opened + m_limits.window ? windows.erase(it) : std::next(it);
    }
    auto [it, opened] = windows.try_emplace(key, Window{0, now});
    // An entry whose window has closed restarts at zero, with this failure as its first.
    if (!opened && now >= it->second.opened + m_limits.window)
        it->second = Window{0, now};
    ++it->second.failures;
}

std::int64_t LoginThrottle::secondsUntilAllowed(const std::string &address,
                                                const std::string &email)
{
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    const std::int64_t byEmail = waitFor(m_byEmail, email, m_limits.failuresPerEmail, now);
    const std::int64_t byAddress = waitFor(m_byAddress, address, m_limits.failuresPerAddress, now);
    return byEmail > byAddress ? byEmail : byAddress;
}

void LoginThrottle::recordFailure(const std::string &address, const std::string &email)
{
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    count(m_byEmail, email, now);
    count(m_byAddress, address, now);
}

void LoginThrottle::recordSuccess(const std::string &email)
{
    std::lock_guard lock(m_mutex);
    // The address keeps its count, so one good sign-in does not reset its failures on other
    // e-mails.
    m_byEmail.erase(email);
}

} // namespace orvex::standin

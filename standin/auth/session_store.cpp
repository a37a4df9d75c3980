/*
 * Hands out and checks login state kept in three in-memory maps that share one mutex. issue()
 * creates an access and a refresh token together, redeemRefreshToken() trades a refresh token for
 * its user id, and openChallenge() with verifyChallenge() covers the code step. Times come from a
 * steady clock, so changing the system time neither ends nor extends an entry.
 */
#include "auth/session_store.h"

#include "auth/secrets.h"

namespace orvex::standin {
namespace {

constexpr std::chrono::hours refreshTtl{24 * 7};
constexpr std::chrono::minutes challengeTtl{10};
constexpr int maxChallengeAttempts = 5;

template<typename Map> void eraseExpired(Map &map, SessionStore::Clock::time_point now)
{
    for (auto it = map.begin(); it != map.end();)
        it = it->second.expiresAt <= now ? map.erase(it) : std::next(it);
}

} // namespace

// The caller must already hold m_mutex; std::mutex is not recursive, so it cannot be locked again
// here.
void SessionStore::dropExpired()
{
    const auto now = Clock::now();
    eraseExpired(m_access, now);
    eraseExpired(m_refresh, now);
    eraseExpired(m_challenges, now);
}

IssuedTokens SessionStore::issue(std::int64_t userId)
{
    IssuedTokens tokens{randomToken(), randomToken(), m_accessTtl.count()};
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    dropExpired();
    m_access[sha256Hex(tokens.accessToken)] = {userId, now + m_accessTtl};
    m_refresh[sha256Hex(tokens.refreshToken)] = {userId, now + refreshTtl};
    return tokens;
}

std::optional<std::int64_t> SessionStore::userOfAccessToken(const std::string &token)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_access.find(sha256Hex(token));
    // Expired grants stay in the map until the next issue() or openChallenge() sweeps them, so the
    // time has to be tested here too.
    if (it == m_access.end() || it->second.expiresAt <= Clock::now())
        return std::nullopt;
    return it->second.userId;
}

std::optional<std::int64_t> SessionStore::redeemRefreshToken(const std::string &token)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_refresh.find(sha256Hex(token));
    if (it == m_refresh.end())
        return std::nullopt;
    const Grant grant = it->second;
    // Erased before the expiry test, so a token is gone after its first use whatever the outcome.
    m_refresh.erase(it);
    if (grant.expiresAt <= Clock::now())
        return std::nullopt;
    return grant.userId;
}

PendingChallenge SessionStore::openChallenge(std::int64_t userId)
{
    PendingChallenge challenge{randomToken(), m_fixedCode.value_or(randomDigits(6))};
    std::lock_guard lock(m_mutex);
    dropExpired();
    m_challenges[challenge.challengeId] = {
        userId, sha256Hex(challenge.code), Clock::now() + challengeTtl, 0};
    return challenge;
}

SessionStore::ChallengeResult SessionStore::verifyChallenge(const std::string &challengeId,
                                                            const std::string &code,
                                                            std::int64_t &userId)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_challenges.find(challengeId);
    if (it == m_challenges.end() || it->second.expiresAt <= Clock::now())
        return ChallengeResult::unknownOrExpired;
    if (it->second.codeHash != sha256Hex(code)) {
        // Wrong codes one to four answer wrongCode; the fifth removes the challenge, and later
        // tries get unknownOrExpired.
        if (++it->second.attempts >= maxChallengeAttempts) {
            m_challenges.erase(it);
            return ChallengeResult::tooManyAttempts;
        }
        return ChallengeResult::wrongCode;
    }
    userId = it->second.userId;
    m_challenges.erase(it);
    return ChallengeResult::accepted;
}

} // namespace orvex::standin

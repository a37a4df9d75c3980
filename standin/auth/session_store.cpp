/*
 * Issues access and refresh tokens and runs the short-lived code challenges of two-step sign-in.
 * Lookups use in-memory maps guarded by m_mutex; when a database is given, token grants are
 * mirrored there and loaded again at construction, while challenges live in memory alone. Tokens
 * are stored only as SHA-256 hashes. Where both locks are needed, m_mutex is taken first and the
 * database mutex second, an order that new code must keep to avoid a deadlock.
 */
#include "auth/session_store.h"

#include "auth/secrets.h"
#include "core/database.h"

namespace orvex::standin {
namespace {

constexpr std::chrono::hours refreshTtl{24 * 7};
constexpr std::chrono::minutes challengeTtl{10};
constexpr int maxChallengeAttempts = 5;

// These words are stored in session_grant. Renaming accessKind would make restoreKept load older
// access rows as refresh grants, since it treats any other kind as refresh.
constexpr const char *accessKind = "access";
constexpr const char *refreshKind = "refresh";

// Takes the iterator that erase returns, because the erased one is no longer valid.
template<typename Map> void eraseExpired(Map &map, SessionStore::Clock::time_point now)
{
    for (auto it = map.begin(); it != map.end();)
        it = it->second.expiresAt <= now ? map.erase(it) : std::next(it);
}

// Seconds since 1970 by the wall clock: what survives a restart, unlike the steady clock.
std::int64_t wallSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

SessionStore::SessionStore(std::chrono::seconds accessTtl,
                           std::optional<std::string> fixedTwoFactorCode,
                           Database *kept)
    : m_accessTtl(accessTtl)
    , m_fixedCode(std::move(fixedTwoFactorCode))
    , m_kept(kept)
{
    if (m_kept)
        restoreKept();
}

// Runs from the constructor, before other threads can reach the maps, so it does without m_mutex.
void SessionStore::restoreKept()
{
    std::lock_guard dbLock(m_kept->mutex());
    m_kept->execute("CREATE TABLE IF NOT EXISTS session_grant(token_hash TEXT PRIMARY KEY, "
                    "kind TEXT NOT NULL, email TEXT NOT NULL, expires_at INTEGER NOT NULL)");
    const std::int64_t now = wallSeconds();
    // Clearing old rows with the same now leaves only grants with time remaining for the
    // conversion below.
    m_kept->prepare("DELETE FROM session_grant WHERE expires_at <= ?1").bind(1, now).run();
    // A grant whose user is no longer in the seed file is not taken back.
    Statement kept =
        m_kept->prepare("SELECT g.token_hash, g.kind, u.id, g.expires_at FROM session_grant g "
                        "JOIN app_user u ON u.email = g.email");
    const auto steadyNow = Clock::now();
    while (kept.step()) {
        // Converts wall time to steady time through the seconds left: a row expiring 600 seconds
        // after now expires 600 seconds after steadyNow.
        const Grant grant{kept.integer(2), steadyNow + std::chrono::seconds(kept.integer(3) - now)};
        auto &grants = kept.text(1) == accessKind ? m_access : m_refresh;
        grants[kept.text(0)] = grant;
    }
}

void SessionStore::keep(const std::string &tokenHash,
                        const char *kind,
                        std::int64_t userId,
                        std::chrono::seconds lifetime)
{
    std::lock_guard dbLock(m_kept->mutex());
    // Stores the e-mail in place of the id, so that restoreKept can find the user's current id. An
    // id missing from app_user selects nothing, and the grant then exists in memory only.
    m_kept
        ->prepare("INSERT OR REPLACE INTO session_grant(token_hash, kind, email, expires_at) "
                  "SELECT ?1, ?2, email, ?4 FROM app_user WHERE id = ?3")
        .bind(1, tokenHash)
        .bind(2, kind)
        .bind(3, userId)
        .bind(4, wallSeconds() + lifetime.count())
        .run();
}

void SessionStore::forgetKept(const std::string &tokenHash)
{
    std::lock_guard dbLock(m_kept->mutex());
    m_kept->prepare("DELETE FROM session_grant WHERE token_hash = ?1").bind(1, tokenHash).run();
}

// Expects the caller to hold m_mutex. It runs only when tokens are issued or a challenge is
// opened, so expired entries can linger and lookups must test expiresAt themselves.
void SessionStore::dropExpired()
{
    const auto now = Clock::now();
    eraseExpired(m_access, now);
    eraseExpired(m_refresh, now);
    eraseExpired(m_challenges, now);
    if (m_kept) {
        std::lock_guard dbLock(m_kept->mutex());
        m_kept->prepare("DELETE FROM session_grant WHERE expires_at <= ?1")
            .bind(1, wallSeconds())
            .run();
    }
}

IssuedTokens SessionStore::issue(std::int64_t userId)
{
    IssuedTokens tokens{randomToken(), randomToken(), m_accessTtl.count()};
    const auto now = Clock::now();
    std::lock_guard lock(m_mutex);
    dropExpired();
    // The raw tokens go back to the caller and cannot be recovered from what is kept.
    const std::string accessHash = sha256Hex(tokens.accessToken);
    const std::string refreshHash = sha256Hex(tokens.refreshToken);
    m_access[accessHash] = {userId, now + m_accessTtl};
    m_refresh[refreshHash] = {userId, now + refreshTtl};
    if (m_kept) {
        keep(accessHash, accessKind, userId, m_accessTtl);
        keep(refreshHash, refreshKind, userId, refreshTtl);
    }
    return tokens;
}

std::optional<std::int64_t> SessionStore::userOfAccessToken(const std::string &token)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_access.find(sha256Hex(token));
    if (it == m_access.end() || it->second.expiresAt <= Clock::now())
        return std::nullopt;
    return it->second.userId;
}

std::optional<std::int64_t> SessionStore::redeemRefreshToken(const std::string &token)
{
    std::lock_guard lock(m_mutex);
    const std::string hash = sha256Hex(token);
    const auto it = m_refresh.find(hash);
    if (it == m_refresh.end())
        return std::nullopt;
    const Grant grant = it->second;
    // Erased before the expiry test, so even an expired token is gone after one attempt. Access
    // tokens issued earlier are not affected.
    m_refresh.erase(it);
    if (m_kept)
        forgetKept(hash); // refresh tokens are used once, restart or not
    if (grant.expiresAt <= Clock::now())
        return std::nullopt;
    return grant.userId;
}

PendingChallenge SessionStore::openChallenge(std::int64_t userId)
{
    // A configured fixed code replaces the random one. The caller needs the plain code for
    // delivery, as only its hash is kept.
    PendingChallenge challenge{randomToken(), m_fixedCode.value_or(randomDigits(6))};
    std::lock_guard lock(m_mutex);
    dropExpired();
    m_challenges[challenge.challengeId] = {
        userId, sha256Hex(challenge.code), Clock::now() + challengeTtl, 0};
    return challenge;
}

// Sets userId only when the result is accepted; otherwise the caller's value is untouched.
SessionStore::ChallengeResult SessionStore::verifyChallenge(const std::string &challengeId,
                                                            const std::string &code,
                                                            std::int64_t &userId)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_challenges.find(challengeId);
    if (it == m_challenges.end() || it->second.expiresAt <= Clock::now())
        return ChallengeResult::unknownOrExpired;
    if (it->second.codeHash != sha256Hex(code)) {
        // Wrong codes one to four return wrongCode; the fifth removes the challenge, and later
        // tries get unknownOrExpired.
        if (++it->second.attempts >= maxChallengeAttempts) {
            m_challenges.erase(it);
            return ChallengeResult::tooManyAttempts;
        }
        return ChallengeResult::wrongCode;
    }
    userId = it->second.userId;
    // Removed on success so that a code works once.
    m_challenges.erase(it);
    return ChallengeResult::accepted;
}

} // namespace orvex::standin

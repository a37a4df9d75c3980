#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace orvex::standin {

class Database;

struct IssuedTokens
{
    std::string accessToken;
    std::string refreshToken;
    std::int64_t expiresIn = 0; // seconds
};

struct PendingChallenge
{
    std::string challengeId;
    std::string code;
};

// Bearer tokens, refresh tokens and two-factor challenges of the running stand-in. Only
// the SHA-256 of each secret is kept, so a memory dump does not hand out sessions.
//
// Given a database, the store also keeps the grants of access and refresh tokens there
// (their hashes, the user's e-mail and the wall-clock expiry) and takes back, when it is
// built, those that have not expired, so that a restart keeps its clients signed in. A
// grant names its user by e-mail: the user table is filled anew at every start. Two-factor
// challenges live only as long as the process.
class SessionStore
{
public:
    using Clock = std::chrono::steady_clock;

    SessionStore(std::chrono::seconds accessTtl,
                 std::optional<std::string> fixedTwoFactorCode,
                 Database *kept = nullptr);

    IssuedTokens issue(std::int64_t userId);
    std::optional<std::int64_t> userOfAccessToken(const std::string &token);
    // Consumes the refresh token (it rotates) and returns its user.
    std::optional<std::int64_t> redeemRefreshToken(const std::string &token);

    PendingChallenge openChallenge(std::int64_t userId);
    enum class ChallengeResult { accepted, wrongCode, unknownOrExpired, tooManyAttempts };
    ChallengeResult
    verifyChallenge(const std::string &challengeId, const std::string &code, std::int64_t &userId);

private:
    struct Grant
    {
        std::int64_t userId;
        Clock::time_point expiresAt;
    };
    struct Challenge
    {
        std::int64_t userId;
        std::string codeHash;
        Clock::time_point expiresAt;
        int attempts = 0;
    };
    void dropExpired();
    void restoreKept();
    void keep(const std::string &tokenHash,
              const char *kind,
              std::int64_t userId,
              std::chrono::seconds lifetime);
    void forgetKept(const std::string &tokenHash);

    std::chrono::seconds m_accessTtl;
    std::optional<std::string> m_fixedCode;
    Database *m_kept;
    std::mutex m_mutex;
    std::map<std::string, Grant> m_access;
    std::map<std::string, Grant> m_refresh;
    std::map<std::string, Challenge> m_challenges;
};

} // namespace orvex::standin

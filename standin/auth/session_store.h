#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace orvex::standin {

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
class SessionStore
{
public:
    using Clock = std::chrono::steady_clock;

    SessionStore(std::chrono::seconds accessTtl, std::optional<std::string> fixedTwoFactorCode)
        : m_accessTtl(accessTtl)
        , m_fixedCode(std::move(fixedTwoFactorCode))
    {}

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

    std::chrono::seconds m_accessTtl;
    std::optional<std::string> m_fixedCode;
    std::mutex m_mutex;
    std::map<std::string, Grant> m_access;
    std::map<std::string, Grant> m_refresh;
    std::map<std::string, Challenge> m_challenges;
};

} // namespace orvex::standin

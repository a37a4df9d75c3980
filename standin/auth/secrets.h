#pragma once

#include <string>

namespace orvex::standin {

// Random secrets and password hashes. Passwords are kept only as salted PBKDF2-HMAC-SHA256
// hashes; tokens and challenge ids are 256 random bits from the operating system.
std::string randomToken();           // 43 characters, URL-safe
std::string randomDigits(int count); // e.g. a six-digit code
std::string newSalt();               // hex
std::string hashPassword(const std::string &password, const std::string &saltHex, int iterations);
bool passwordMatches(const std::string &password,
                     const std::string &saltHex,
                     int iterations,
                     const std::string &expectedHex);
std::string sha256Hex(const std::string &text);
inline constexpr int passwordIterations = 120000;

} // namespace orvex::standin

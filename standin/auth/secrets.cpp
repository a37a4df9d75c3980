/*
 * Produces random tokens, digit codes and salts, and hashes passwords and other text, using
 * OpenSSL. Binary values leave as lowercase hex, and the salt is decoded back to bytes before
 * hashing. If random bytes or a password hash cannot be produced, an exception is thrown rather
 * than a weak value returned.
 */
#include "auth/secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace orvex::standin {
namespace {

std::vector<unsigned char> randomBytes(std::size_t count)
{
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)
        throw std::runtime_error("Gerador de numeros aleatorios indisponivel");
    return bytes;
}

std::string toHex(const unsigned char *data, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::vector<unsigned char> fromHex(const std::string &hex)
{
    std::vector<unsigned char> out;
    // Reads two digits per byte, so "0a1f" gives 10 and 31; a single leftover digit is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

} // namespace

std::string randomToken()
{
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // The alphabet has 64 characters and 256 is a multiple of 64, so the mask favours none of
    // them.
    const auto bytes = randomBytes(43);
    std::string token;
    for (unsigned char b : bytes)
        token += alphabet[b & 63]; // 6 bits each: 258 bits in all
    return token;
}

std::string randomDigits(int count)
{
    std::string digits;
    while (static_cast<int>(digits.size()) < count) {
        // Bytes 250 to 255 are dropped because 0 to 249 holds each last digit exactly 25 times.
        // Dropped bytes are why the outer loop may draw again.
        for (unsigned char b : randomBytes(8))
            if (b < 250 && static_cast<int>(digits.size()) < count) // no modulo bias
                digits += static_cast<char>('0' + b % 10);
    }
    return digits;
}

std::string newSalt()
{
    const auto bytes = randomBytes(16);
    return toHex(bytes.data(), bytes.size());
}

std::string hashPassword(const std::string &password, const std::string &saltHex, int iterations)
{
    const auto salt = fromHex(saltHex);
    unsigned char key[32];
    if (PKCS5_PBKDF2_HMAC(password.data(),
                          static_cast<int>(password.size()),
                          salt.data(),
                          static_cast<int>(salt.size()),
                          iterations,
                          EVP_sha256(),
                          sizeof key,
                          key) != 1)
        throw std::runtime_error("Falha ao derivar hash de senha");
    // The 32 key bytes become 64 hex characters.
    return toHex(key, sizeof key);
}

bool passwordMatches(const std::string &password,
                     const std::string &saltHex,
                     int iterations,
                     const std::string &expectedHex)
{
    const std::string actual = hashPassword(password, saltHex, iterations);
    // The sizes must match first, as the comparison reads actual.size() bytes from both.
    // CRYPTO_memcmp takes the same time wherever the first difference lies. Salt and iterations
    // must be those used for expectedHex.
    return actual.size() == expectedHex.size() &&
           CRYPTO_memcmp(actual.data(), expectedHex.data(), actual.size()) == 0;
}

std::string sha256Hex(const std::string &text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
    return toHex(digest, size);
}

} // namespace orvex::standin

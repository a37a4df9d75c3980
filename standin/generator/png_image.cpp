/*
 * Draws a simple picture as raw pixels, compresses it with zlib and wraps it in the chunks of a
 * PNG file. productPng() runs these steps in order, and base64Encode() turns such bytes into text.
 * The picture depends only on the product id and size, not on the dataset's seed.
 */
#include "generator/png_image.h"

#include "core/random.h"

#include <zlib.h>

#include <array>
#include <vector>

namespace orvex::standin {
namespace {

// PNG stores numbers with the highest byte first, whatever the machine's own order: 258 becomes 0,
// 0, 1, 2.
void appendBigEndian(std::string &out, std::uint32_t value)
{
    out += static_cast<char>((value >> 24) & 0xFF);
    out += static_cast<char>((value >> 16) & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

// The length counts only the data, while the checksum covers the four type letters and the data.
// That is why both are joined in body first. Empty data, as in IEND, still gets a length, type and
// checksum.
void appendChunk(std::string &out, const char *type, const std::string &data)
{
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef *>(body.data()), static_cast<uInt>(body.size()));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

// Returns rows of one filter byte and three bytes per pixel, the layout PNG expects before
// compression: size 100 gives 100 * 301 = 30100 bytes.
std::vector<unsigned char> drawPackshot(std::int64_t productId, int size)
{
    Random random(mixSeed(0x50484F544FULL, static_cast<std::uint64_t>(productId)));
    const std::array<unsigned char, 3> package = {
        static_cast<unsigned char>(random.between(40, 220)),
        static_cast<unsigned char>(random.between(40, 220)),
        static_cast<unsigned char>(random.between(40, 220))};
    // Edges scale with the size. At size 100 the left edge is 20 or a little more, the right 80 or
    // a little less, the rows run from 12 to 89, and the white band starts at 12 + 78 * 2 / 5 = 43
    // and is 16 rows high.
    const int left = size / 5 + static_cast<int>(random.between(0, size / 10));
    const int right = size - size / 5 - static_cast<int>(random.between(0, size / 10));
    const int top = size / 8;
    const int bottom = size - size / 10;
    const int band = top + (bottom - top) * 2 / 5;
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(size) * (size * 3 + 1));
    for (int y = 0; y < size; ++y) {
        raw.push_back(0); // filter type "none"
        for (int x = 0; x < size; ++x) {
            std::array<unsigned char, 3> pixel = {246, 248, 250};
            if (x >= left && x < right && y >= top && y < bottom) {
                pixel = package;
                if (y >= band && y < band + size / 6)
                    pixel = {255, 255, 255};
            }
            raw.insert(raw.end(), pixel.begin(), pixel.end());
        }
    }
    return raw;
}

} // namespace

std::string productPng(std::int64_t productId, int size)
{
    const std::vector<unsigned char> raw = drawPackshot(productId, size);
    // compressBound() gives the largest possible result. compress2() then overwrites
    // compressedSize with the real length, and the buffer is cut to it so that no padding ends up
    // in the IDAT chunk.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(compressedSize, '\0');
    compress2(reinterpret_cast<Bytef *>(compressed.data()),
              &compressedSize,
              raw.data(),
              static_cast<uLong>(raw.size()),
              9);
    compressed.resize(compressedSize);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(size));
    appendBigEndian(header, static_cast<std::uint32_t>(size));
    header += '\x08'; // bit depth
    header += '\x02'; // colour type: RGB
    // Compression, filter and interlace methods, all zero. The count is explicit because a literal
    // of zero bytes would end at the first one. The header is now 13 bytes long.
    header += std::string(3, '\0');
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", std::string());
    return png;
}

// Three bytes become four characters, and a shorter rest is padded with "=": "Man" gives "TWFu",
// "Ma" gives "TWE=" and "M" gives "TQ==". Empty input gives an empty string.
std::string base64Encode(const std::string &bytes)
{
    static constexpr char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Adding 2 to i instead of subtracting from the unsigned size avoids wrapping for inputs under
    // two bytes. The casts keep bytes above 127 from turning negative.
    for (; i + 2 < bytes.size(); i += 3) {
        const auto n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    if (i < bytes.size()) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace orvex::standin

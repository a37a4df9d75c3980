/*
 * Turns parsed JSON values into text and doubles into integers. The kind of a value selects its
 * text in textFormUtf8, which leaves doubles to doubleText; textForm gives the same text as a
 * QString, with a direct path for strings, and trimmedText builds on textForm. The functions share
 * no state, so calls need no order.
 */
#include "core/json/json_text.h"

#include <boost/json/serialize.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace orvex::json {

namespace {

// QString::fromUtf8 for the usual all-ASCII text: ASCII is also Latin-1,
// which QString widens without decoding.
QString fromUtf8(const char *data, std::size_t size)
{
    // Collects the bits of all bytes, eight at a time: a non-ASCII byte leaves its top bit set, so
    // one test after the loops decides.
    std::uint64_t seen = 0;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        // Copied because data + at need not be aligned for a 64-bit read.
        std::memcpy(&word, data + at, sizeof word);
        seen |= word;
    }
    for (; at < size; ++at)
        seen |= static_cast<unsigned char>(data[at]);
    if (seen & 0x8080808080808080ull)
        return QString::fromUtf8(data, qsizetype(size));
    return QString::fromLatin1(data, qsizetype(size));
}

} // namespace

std::string doubleText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // -0.0 compares equal to 0, so the sign has to come from signbit.
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    char buffer[64];
    // Without a precision, to_chars gives the fewest digits that read back as the same double.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, size_t(result.ptr - buffer));
    const size_t ePos = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, ePos);
    const int exponent = std::stoi(std::string(scientific.substr(ePos + 1)));

    std::string out;
    if (mantissa.front() == '-') {
        out.push_back('-');
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits.push_back(c);
    }
    // The value is 0.digits times 10^n: 12.5 arrives as 1.25e+01, so digits = "125", k = 3, n = 2.
    const int k = int(digits.size());
    const int n = exponent + 1; // position of the decimal point

    // Integral values: 1200 has digits "12" and n = 4, so two zeros are added. 1e21 has n = 22 and
    // takes the exponent form.
    if (n >= k && n <= 21) {
        out += digits;
        out.append(size_t(n - k), '0');
        out += ".0";
    } else if (n > 0 && n <= 21) {
        out += digits.substr(0, size_t(n));
        out.push_back('.');
        out += digits.substr(size_t(n));
    } else if (n > -6 && n <= 0) {
        // 0.00125 has n = -2: two zeros, then "125". The smallest n here is -5 (0.000001).
        out += "0.";
        out.append(size_t(-n), '0');
        out += digits;
    } else {
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out += digits.substr(1);
        }
        out.push_back('e');
        out.push_back(n - 1 >= 0 ? '+' : '-');
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

std::string textFormUtf8(const Value &value)
{
    switch (value.kind()) {
    case boost::json::kind::string:
        return std::string(value.get_string());
    case boost::json::kind::int64:
        return std::to_string(value.get_int64());
    case boost::json::kind::uint64:
        return std::to_string(value.get_uint64());
    case boost::json::kind::double_:
        return doubleText(value.get_double());
    case boost::json::kind::bool_:
        return value.get_bool() ? "true" : "false";
    case boost::json::kind::null:
        return "null";
    case boost::json::kind::array:
    case boost::json::kind::object:
        // Doubles nested in here get Boost.JSON's notation, not that of doubleText.
        return boost::json::serialize(value);
    }
    return {};
}

QString textForm(const Value &value)
{
    if (value.is_string()) {
        const auto &text = value.get_string();
        return fromUtf8(text.data(), text.size());
    }
    return QString::fromStdString(textFormUtf8(value));
}

QString trimmedText(const Value *value)
{
    // Checked first because textForm would give "null" as text.
    if (!value || value->is_null())
        return {};
    if (value->is_string()) {
        // Most texts start and end with a visible ASCII character: nothing
        // to trim, and no second pass over the text.
        const auto &text = value->get_string();
        // Bytes of 0x80 and above fail whether char is signed or not, so Unicode blanks still
        // reach trimmed().
        const auto visibleAscii = [](char c) {
            return c > ' ' && c < 0x7f;
        };
        if (!text.empty() && visibleAscii(text.front()) && visibleAscii(text.back()))
            return fromUtf8(text.data(), text.size());
    }
    return textForm(*value).trimmed();
}

qint64 roundToInteger(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value);
    // Just below 2^63 (about 9.223e18): converting a double outside the qint64 range is undefined,
    // so values from here on saturate.
    if (rounded >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (rounded <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}

} // namespace orvex::json

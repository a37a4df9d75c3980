/*
 * Converts JSON values and doubles into text, and turns number texts in several notations back
 * into doubles. On the writing side, textForm and trimmedText build on textFormUtf8, which hands
 * doubles to doubleText. On the reading side, the separator-aware readers only rewrite the text so
 * that a point marks the decimals; parseNumber then decides whether it is a number. The functions
 * share no state and can be called in any order.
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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// QString::fromUtf8 for the usual all-ASCII text: ASCII is also Latin-1,
// which QString widens without decoding.
QString fromUtf8(const char *data, std::size_t size)
{
    // ORs all bytes together, eight at a time, so one test at the end tells whether any byte had
    // its top bit set. The tail bytes land in the lowest byte of the word, which the mask also
    // covers.
    std::uint64_t seen = 0;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        // memcpy because data need not be aligned for a 64-bit read.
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

std::string_view trimAscii(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits the shortest text that reads back as the same double into digits and exponent, then
// places the decimal point itself. Plain notation always shows a decimal point: 1500 becomes
// "1500.0".
std::string doubleText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0)
        return std::signbit(value) ? "-0.0" : "0.0";

    char buffer[64];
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
    const int k = int(digits.size());
    // For 1234.5 the scientific text is "1.2345e+03", so digits is "12345", k is 5 and n is 4: the
    // point goes after the fourth digit.
    const int n = exponent + 1; // position of the decimal point

    // Whole numbers: the missing places are filled with zeros. 1e20 has n = 21 and is still
    // written out; 1e21 has n = 22 and becomes "1e+21".
    if (n >= k && n <= 21) {
        out += digits;
        out.append(size_t(n - k), '0');
        out += ".0";
    } else if (n > 0 && n <= 21) {
        out += digits.substr(0, size_t(n));
        out.push_back('.');
        // Small fractions: 0.000001 has n = -5 and gets five zeros after the point, while 1e-7 has
        // n = -6 and keeps its exponent.
        out += digits.substr(size_t(n));
    } else if (n > -6 && n <= 0) {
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

// A string comes back as its bare content, without quotes or escapes; strings inside an array or
// object keep both, since the whole container is serialized as JSON.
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

// A missing value and a JSON null both give a null QString here, whereas textForm would give the
// text "null".
QString trimmedText(const Value *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_string()) {
        // Most texts start and end with a visible ASCII character: nothing
        // to trim, and no second pass over the text.
        const auto &text = value->get_string();
        // Bytes from 0x80 up fail this test whether char is signed or not, so a text that may
        // begin or end with a non-ASCII blank still goes through trimmed().
        const auto visibleAscii = [](char c) {
            return c > ' ' && c < 0x7f;
        };
        if (!text.empty() && visibleAscii(text.front()) && visibleAscii(text.back()))
            return fromUtf8(text.data(), text.size());
    }
    return textForm(*value).trimmed();
}

// Accepts a text only if all of it, apart from outer blanks, is one number: "12 " gives 12, while
// "12x" and an empty text give nothing.
std::optional<double> parseNumber(std::string_view text)
{
    text = trimAscii(text);
    // from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // from_chars also reads "nan", "inf" and "infinity": a number text starts
    // with a digit or a point, after its sign.
    const std::string_view digits = text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() ||
        !((digits.front() >= '0' && digits.front() <= '9') || digits.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars leaves value untouched when out of range, so the result is chosen here: "1e400"
    // gives infinity and "-1e-400" gives -0.0.
    if (result.ec == std::errc::result_out_of_range && result.ptr == text.data() + text.size()) {
        // Out of range still reads as a number: huge ones as infinity, tiny ones as zero.
        const size_t e = text.find_first_of("eE");
        const bool negative = text.front() == '-';
        const bool tiny = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        if (tiny)
            return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "1,5" and "1.5" both give 1.5. A text with two separators, such as "1.234,5", ends up with two
// points and is refused by parseNumber.
std::optional<double> parseDecimalComma(std::string_view text)
{
    std::string copy(text);
    for (char &c : copy) {
        if (c == ',')
            c = '.';
    }
    return parseNumber(copy);
}

// Every dot counts as grouping, whatever its position: "1.234,5" gives 1234.5, but "1.5" gives 15.
std::optional<double> parseThousandsDot(std::string_view text)
{
    std::string copy;
    copy.reserve(text.size());
    for (char c : text) {
        if (c == '.')
            continue;
        copy.push_back(c == ',' ? '.' : c);
    }
    return parseNumber(copy);
}

// Guesses the notation from the separators present and returns a text for parseNumber. Other
// characters are dropped first, so "12 345,60" becomes "12345.60". The result may still not be a
// number: "1,2,3" becomes "1.2.3".
std::string normalizeNumberText(std::string_view text)
{
    std::string kept;
    for (char c : trimAscii(text)) {
        if ((c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-')
            kept.push_back(c);
    }
    if (kept.empty())
        return {};
    const bool hasComma = kept.find(',') != std::string::npos;
    const bool hasDot = kept.find('.') != std::string::npos;
    // With both present, dots group thousands and the comma marks the decimals: "1.234,56" becomes
    // "1234.56".
    if (hasComma && hasDot) {
        std::string out;
        for (char c : kept) {
            if (c != '.')
                out.push_back(c == ',' ? '.' : c);
        }
        return out;
    }
    if (hasComma) {
        for (char &c : kept) {
            if (c == ',')
                c = '.';
        }
        return kept;
    }
    if (!hasDot)
        return kept;

    // The parts are views into kept, so kept must stay unchanged while they are in use.
    std::vector<std::string_view> parts;
    std::string_view rest(kept);
    for (size_t pos; (pos = rest.find('.')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, pos));
        rest.remove_prefix(pos + 1);
    }
    parts.push_back(rest);
    auto withoutDots = [&] {
        std::string out;
        for (char c : kept) {
            if (c != '.')
                out.push_back(c);
        }
        return out;
    };
    // Two or more dots can only be grouping: "1.234.567" becomes "1234567".
    if (parts.size() >= 3)
        return withoutDots();
    // A single dot is grouping only before exactly three digits: "1.234" becomes "1234", while
    // "12.50" and "0.125" keep their point.
    if (parts.front() == "0" || parts.back().size() != 3)
        return kept;
    return withoutDots();
}

std::optional<double> parseNormalized(std::string_view text)
{
    return parseNumber(normalizeNumberText(text));
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. NaN and both infinities give 0, not
// a limit.
qint64 roundToInteger(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value);
    // Converting a double outside the range of qint64 is undefined, so values are clamped from
    // 9.2e18 on, slightly before the real limit of about 9.223e18.
    if (rounded >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (rounded <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(rounded);
}

} // namespace orvex::json

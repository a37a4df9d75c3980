/*
 * Reads number texts by first rewriting commas and dots, in a copy, to the point-decimal form and
 * then handing the result to parseNumber, where the text becomes a double. The rewriting functions
 * do not check the shape of the number; a malformed result is left for parseNumber to refuse with
 * nullopt.
 */
#include "core/formatters/number_text.h"

#include <charconv>
#include <limits>
#include <vector>

namespace orvex {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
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

std::optional<double> parseNumber(std::string_view text)
{
    text = trimAscii(text);
    // from_chars accepts a leading minus but no plus.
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
    // from_chars leaves `value` untouched when out of range, so the result is chosen here: 1e400
    // gives infinity and 1e-400 gives zero.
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
    // The whole text must be consumed: "12abc" stops after 12 and is refused.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> parseDecimalComma(std::string_view text)
{
    // "1.234,56" becomes "1.234.56" here, and parseNumber refuses it at the second point.
    std::string copy(text);
    for (char &c : copy) {
        if (c == ',')
            c = '.';
    }
    return parseNumber(copy);
}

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

std::string normalizeNumberText(std::string_view text)
{
    std::string kept;
    // Currency signs, letters and inner blanks drop out before the shape is judged: "R$ 1.234,56"
    // leaves "1.234,56".
    for (char c : trimAscii(text)) {
        if ((c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-')
            kept.push_back(c);
    }
    if (kept.empty())
        return {};
    const bool hasComma = kept.find(',') != std::string::npos;
    const bool hasDot = kept.find('.') != std::string::npos;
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

    // The parts are views into `kept`, which must stay unchanged while they are in use.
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
    // Two or more dots can only be grouping: "1.234.567" gives "1234567".
    if (parts.size() >= 3)
        return withoutDots();
    // A single dot counts as grouping when three characters follow it, so "12.500" gives "12500",
    // unless the part before it is just "0".
    if (parts.front() == "0" || parts.back().size() != 3)
        return kept;
    return withoutDots();
}

// A text with nothing to keep normalizes to an empty one, which parseNumber answers with nullopt.
std::optional<double> parseNormalized(std::string_view text)
{
    return parseNumber(normalizeNumberText(text));
}

} // namespace orvex

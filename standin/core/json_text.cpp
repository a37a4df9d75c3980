/*
 * Writes JSON values as text with its own format for doubles, and prepares amounts and ratios for
 * such answers. toJsonText() walks objects and arrays itself so that doubles at any depth reach
 * appendNumber().
 */
#include "core/json_text.h"

#include <charconv>
#include <cmath>

namespace orvex::standin {
namespace {

void appendNumber(std::string &out, double number)
{
    // JSON has no NaN or infinity, so both are written as 0.
    if (!std::isfinite(number)) {
        out += '0';
        return;
    }
    // Below 1e15 a whole double is exact and fits long long, so 1234.0 becomes 1234.
    if (number == std::floor(number) && std::fabs(number) < 1e15) {
        out += std::to_string(static_cast<long long>(number));
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

void appendValue(std::string &out, const boost::json::value &value)
{
    switch (value.kind()) {
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto &entry : value.get_object()) {
            if (!first)
                out += ',';
            first = false;
            // Serialized as a JSON string to get the quotes and escapes.
            out += boost::json::serialize(boost::json::string(entry.key()));
            out += ':';
            appendValue(out, entry.value());
        }
        out += '}';
        break;
    }
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const auto &element : value.get_array()) {
            if (!first)
                out += ',';
            first = false;
            appendValue(out, element);
        }
        out += ']';
        break;
    }
    case boost::json::kind::double_:
        appendNumber(out, value.get_double());
        break;
    default:
        out += boost::json::serialize(value);
        break;
    }
}

} // namespace

std::string toJsonText(const boost::json::value &value)
{
    std::string out;
    out.reserve(4096);
    appendValue(out, value);
    return out;
}

// 12300 cents give the integer 123, and 12345 give the double 123.45.
boost::json::value money(std::int64_t cents)
{
    if (cents % 100 == 0)
        return cents / 100;
    return static_cast<double>(cents) / 100.0;
}

double rounded(double value, int decimals)
{
    if (!std::isfinite(value))
        return 0.0;
    const double scale = std::pow(10.0, decimals);
    // Halves move away from zero: 2.5 with no decimals gives 3, and -2.5 gives -3.
    return std::round(value * scale) / scale;
}

} // namespace orvex::standin

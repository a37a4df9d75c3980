/*
 * Turns doubles into Brazilian figures in two stages: the magnitude is first rounded to a plain
 * text with a point, then its integer part is grouped and the point becomes a comma. The sign is
 * read from the original value and put in front last, so rounding and grouping work on digits
 * alone.
 */
#include "core/formatters/number_formatters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace orvex {

QString fixedMagnitude(double value, int places)
{
    double magnitude = std::isfinite(value) ? std::fabs(value) : 0.0;
    places = std::clamp(places, 0, 20);

    // Every double has an exact decimal expansion of at most 1074 fraction
    // digits; with it, "first dropped digit >= 5" is exactly half away from zero.
    static thread_local std::array<char, 1500> buffer;
    // The buffer is large enough for the longest result: 309 integer digits, the point and 1074
    // fraction digits make 1384 characters.
    const auto result = std::to_chars(
        buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::fixed, 1074);
    const std::string_view exact(buffer.data(), size_t(result.ptr - buffer.data()));
    const size_t dot = exact.find('.');
    std::string integer(exact.substr(0, dot));
    std::string fraction(exact.substr(dot + 1, size_t(places)));
    // The index always exists, since `places` is at most 20 and the text has 1074 fraction digits.
    const bool roundUp = exact[dot + 1 + size_t(places)] >= '5';

    // The carry runs through integer and fraction as one row of digits. 9.999 at 2 places keeps
    // "999", which turns to "000" and gains a leading 1; splitting "1000" two digits from the
    // right gives "10" and "00".
    if (roundUp) {
        std::string digits = integer + fraction;
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits[size_t(i)] == '9') {
                digits[size_t(i)] = '0';
            } else {
                ++digits[size_t(i)];
                break;
            }
        }
        if (i < 0)
            digits.insert(digits.begin(), '1');
        integer = digits.substr(0, digits.size() - fraction.size());
        fraction = digits.substr(digits.size() - fraction.size());
    }
    std::string out = integer;
    if (places > 0)
        out += '.' + fraction;
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString detail::groupThousands(const QString &digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The digit tests keep a dot from following a sign: "-123" stays as it is.
        if (i > 0 && (n - i) % 3 == 0 && digits.at(i - 1).isDigit() && digits.at(i).isDigit())
            out.append(QLatin1Char('.'));
        out.append(digits.at(i));
    }
    return out;
}

namespace {

QString brazilianDigits(double value, int places)
{
    const QString fixed = fixedMagnitude(value, places);
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    QString out = detail::groupThousands(dot < 0 ? fixed : fixed.left(dot));
    if (dot >= 0)
        out += QLatin1Char(',') + fixed.mid(dot + 1);
    return out;
}

} // namespace

QString formatBrazilianNumber(double value, std::optional<int> decimals)
{
    const bool negative = value < 0;
    const double magnitude = std::isfinite(value) ? std::fabs(value) : 0.0;
    // Wholeness is judged before rounding, so 3 gives "3" but 2.999 gives "3,00".
    const int places = decimals.value_or(std::floor(magnitude) == magnitude ? 0 : 2);
    const QString digits = brazilianDigits(magnitude, places);
    return negative ? QLatin1Char('-') + digits : digits;
}

QString formatBrazilianCurrency(double value)
{
    const bool negative = value < 0;
    const QString digits = brazilianDigits(value, 2);
    return (negative ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + digits;
}

QString formatBrazilianPercent(double value, int decimals)
{
    return formatBrazilianNumber(value, decimals) + QLatin1Char('%');
}

} // namespace orvex

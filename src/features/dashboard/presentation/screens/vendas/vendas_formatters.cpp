/*
 * Turns amounts, percentages and dates into the sales page's texts. The number functions share
 * signedFixed, which settles the digits first and the sign last, and add only scale, unit or plus
 * sign around it; the dates go to the shared formatters.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_formatters.h"

#include "core/formatters/date_formatters.h"
#include "core/formatters/number_formatters.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

// The magnitude at `places` decimals with "," as separator and, when asked,
// the integer digits grouped with ".". A value that rounds to zero loses its
// sign, so no "-0,00" is ever shown.
QString signedFixed(double value, int places, bool grouped)
{
    const QString fixed = fixedMagnitude(value, places);
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    const QString integer = dot < 0 ? fixed : fixed.left(dot);
    QString out = grouped ? detail::groupThousands(integer) : integer;
    if (dot >= 0)
        out += QLatin1Char(',') + fixed.mid(dot + 1);
    // Tests the rounded digits, not the value: -0.004 at two places leaves only zeros and gets no
    // minus.
    const bool zero = std::all_of(fixed.cbegin(), fixed.cend(), [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('.');
    });
    if (value < 0 && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

QString vendasCurrency(double value)
{
    return QStringLiteral("R$ ") + signedFixed(value, 2, true);
}

QString vendasCompactCurrency(double value)
{
    // NaN and infinity count as 0 here and so fall through to vendasCurrency. The magnitude only
    // picks the scale; the sign stays with value, so -1234567 becomes "R$ -1,2 mi".
    const double magnitude = std::isfinite(value) ? std::fabs(value) : 0.0;
    if (magnitude >= 1'000'000)
        return QStringLiteral("R$ ") + signedFixed(value / 1'000'000, 1, false) +
               QStringLiteral(" mi");
    if (magnitude >= 1'000)
        return QStringLiteral("R$ ") + signedFixed(value / 1'000, 0, false) +
               QStringLiteral(" mil");
    return vendasCurrency(value);
}

QString vendasPercent(double value)
{
    const QString text = signedFixed(value, 2, false);
    // A gain too small to show gets no plus: 0.004 reads "0,00%", while 0.006 reads "+0,01%".
    const bool positive = value > 0 && text != QStringLiteral("0,00");
    return (positive ? QStringLiteral("+") : QString()) + text + QLatin1Char('%');
}

QString vendasShortDate(QDate date)
{
    return formatDayMonth(date);
}

QString vendasFullDate(QDate date)
{
    return formatDayMonthYear(date);
}

} // namespace orvex

/*
 * Turns amounts of money into text and back, with whole cents as the form in between. A goal comes
 * in through centsOfGoal, is shown by formatCurrencyFromCents and is read again by centsFromText,
 * which sees digits only, so a minus sign does not survive the way back.
 */
#include "features/dashboard/presentation/screens/resumo/monthly_goal_money.h"

#include <cmath>
#include <limits>

namespace orvex {

QString detail::formatThousands(quint64 value)
{
    QString digits = QString::number(value);
    // Going from the right keeps the positions still to visit valid after an insertion; at > 0
    // stops "123456" from becoming ".123.456".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char('.'));
    return digits;
}

QString detail::formatCurrencyFromCents(qint64 cents)
{
    // The magnitude as unsigned, so the smallest 64-bit value has one too.
    const quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    return (cents < 0 ? QStringLiteral("-") : QString()) + QStringLiteral("R$ ") +
           detail::formatThousands(magnitude / 100) + QLatin1Char(',') +
           QStringLiteral("%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> centsFromText(const QString &text)
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    qint64 cents = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        const int digit = c.unicode() - '0';
        // Tested before the multiplication, because signed overflow is undefined.
        if (cents > (kMax - digit) / 10)
            return std::nullopt;
        cents = cents * 10 + digit;
    }
    return cents;
}

qint64 centsOfGoal(double goal)
{
    if (!std::isfinite(goal))
        return 0;
    const double cents = std::round(goal * 100.0); // std::round: halves away from zero
    // Converting a double outside the 64-bit range is undefined, so the limit sits just under
    // 2^63, about 9.22e18.
    if (cents >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (cents <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(cents);
}

} // namespace orvex

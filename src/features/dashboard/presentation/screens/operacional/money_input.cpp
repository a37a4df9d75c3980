#include "features/dashboard/presentation/screens/operacional/money_input.h"

#include "core/formatters/number_formatters.h"
#include "core/formatters/number_text.h"

#include <cmath>
#include <limits>

namespace orvex::operacional {

namespace {

// Limited to ASCII, unlike QChar::isDigit(), so the casts to char in parseMoney() lose nothing.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A "." at `dot` groups thousands when exactly three digits follow it before
// the end, a "," or another "."; a "." after a lone "0" never does (0.125).
bool groupsThousands(const QString &text, qsizetype dot)
{
    qsizetype end = dot + 1;
    while (end < text.size() && isDigit(text.at(end)))
        ++end;
    if (end - dot - 1 != 3)
        return false;
    if (end < text.size() && text.at(end) != QLatin1Char(',') && text.at(end) != QLatin1Char('.'))
        return false;
    qsizetype start = dot;
    while (start > 0 && isDigit(text.at(start - 1)))
        --start;
    const QString before = text.mid(start, dot - start);
    return !before.isEmpty() && before != QLatin1String("0");
}

} // namespace

std::optional<double> parseMoney(const QString &text)
{
    QString body = text;
    body.remove(QStringLiteral("R$"));
    body = body.trimmed();
    if (body.isEmpty())
        return std::nullopt;

    std::string plain;
    bool decimalSeen = false;
    bool digitSeen = false;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (isDigit(c)) {
            digitSeen = true;
            plain.push_back(char(c.unicode()));
        } else if (c == QLatin1Char('-') || c == QLatin1Char('+')) {
            if (i != 0)
                return std::nullopt;
            plain.push_back(char(c.unicode()));
        } else if (c == QLatin1Char('.') && !decimalSeen && groupsThousands(body, i)) {
            continue; // a thousands group
        } else if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (decimalSeen)
                return std::nullopt;
            decimalSeen = true;
            plain.push_back('.');
        } else {
            return std::nullopt;
        }
    }
    if (!digitSeen)
        return std::nullopt;
    const std::optional<double> value = parseNumber(plain);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString moneyFieldText(double value)
{
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

double roundedToCents(double value)
{
    if (!std::isfinite(value))
        return value;
    // A typed amount is stored as the nearest double, up to an ulp or two on
    // either side of it; a few epsilons outwards put a typed half cent on the
    // half, never past it for an amount typed below.
    const double cents = value * 100.0;
    const double nudge = std::abs(cents) * 4 * std::numeric_limits<double>::epsilon();
    return std::round(cents + std::copysign(nudge, cents)) / 100.0;
}

bool priceNeedsConfirmation(double requested, double current)
{
    if (!(current > 0))
        return false;
    return requested > 3 * current || requested < current / 3;
}

QString priceConfirmationQuestion(double requested, double current)
{
    return QStringLiteral("Confirmar %1 (atual %2)?")
        .arg(formatBrazilianCurrency(requested), formatBrazilianCurrency(current));
}

} // namespace orvex::operacional

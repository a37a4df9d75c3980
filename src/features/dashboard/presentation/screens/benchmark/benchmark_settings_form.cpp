/*
 * Holds the rules behind the benchmark forms, free of widgets: which options to offer, how typed
 * text becomes a figure, which thresholds contradict each other and which profile belongs to a
 * store. The threshold functions share one fixed order, four bounds for each of three measures,
 * and rely on position alone. Text is read by parseBenchmarkNumber(), judged by
 * readBenchmarkFigure() and, for thresholds, compared within its measure by readThresholds().
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_form.h"

#include "core/formatters/number_text.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_evaluation.h"

#include <algorithm>
#include <cmath>

namespace orvex {

// The position of an entry is a contract: thresholdsOf(), withThresholds() and readThresholds()
// use the same index for the same bound. Moving a line here alone would put a label on another
// bound's figure. The table is built on the first call and lives until the program ends, so the
// reference stays valid.
const std::array<detail::ThresholdField, kThresholdCount> &benchmarkThresholdFields()
{
    static const std::array<detail::ThresholdField, kThresholdCount> fields = [] {
        const QString ruimAbaixo = QStringLiteral("Ruim abaixo de");
        const QString razoavelDe = QStringLiteral("Razoavel de");
        const QString razoavelAte = QStringLiteral("Razoavel ate");
        const QString okAcima = QStringLiteral("OK acima de");
        const QString real = QStringLiteral("R$");
        const QString cupons = QStringLiteral("cup/m2");
        const QString m2 = QStringLiteral("m2");
        return std::array<detail::ThresholdField, kThresholdCount>{{
            {QStringLiteral("ticketRuimMax"), ruimAbaixo, real},
            {QStringLiteral("ticketRazoavelMin"), razoavelDe, real},
            {QStringLiteral("ticketRazoavelMax"), razoavelAte, real},
            {QStringLiteral("ticketOkMin"), okAcima, real},
            {QStringLiteral("cuponsM2RuimMax"), ruimAbaixo, cupons},
            {QStringLiteral("cuponsM2RazoavelMin"), razoavelDe, cupons},
            {QStringLiteral("cuponsM2RazoavelMax"), razoavelAte, cupons},
            {QStringLiteral("cuponsM2OkMin"), okAcima, cupons},
            {QStringLiteral("areaFuncionarioRuimMax"), QStringLiteral("Ruim ate"), m2},
            {QStringLiteral("areaFuncionarioRazoavelMin"), razoavelDe, m2},
            {QStringLiteral("areaFuncionarioRazoavelMax"), razoavelAte, m2},
            {QStringLiteral("areaFuncionarioOkMin"), okAcima, m2},
        }};
    }();
    return fields;
}

ThresholdValues thresholdsOf(const OperationalBenchmarkItem &i)
{
    return {i.ticketRuimMax,
            i.ticketRazoavelMin,
            i.ticketRazoavelMax,
            i.ticketOkMin,
            i.cuponsM2RuimMax,
            i.cuponsM2RazoavelMin,
            i.cuponsM2RazoavelMax,
            i.cuponsM2OkMin,
            i.areaFuncionarioRuimMax,
            i.areaFuncionarioRazoavelMin,
            i.areaFuncionarioRazoavelMax,
            i.areaFuncionarioOkMin};
}

// The reverse of thresholdsOf(). The figures go to copyWith() by position and are all of one type,
// so the compiler would not notice two of them swapped.
OperationalBenchmarkItem withThresholds(const OperationalBenchmarkItem &item,
                                        const ThresholdValues &v)
{
    return item.copyWith(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
}

// Drops blank texts and exact repeats, then sorts: "SP", "", "RJ", "SP" gives "RJ", "SP". Texts
// are kept untrimmed, so " SP" and "SP" count as two. By character code "B" comes before "a".
QStringList detail::sorted(const QStringList &texts)
{
    QStringList result;
    for (const QString &text : texts) {
        if (!text.trimmed().isEmpty() && !result.contains(text))
            result.append(text);
    }
    // Character-code order, whatever the locale says.
    std::sort(result.begin(), result.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return result;
}

QStringList detail::ufOptions(const QList<OperationalBenchmarkItem> &benchmarks)
{
    QStringList ufs;
    for (const OperationalBenchmarkItem &item : benchmarks)
        ufs.append(item.uf);
    return detail::sorted(ufs);
}

// The state is compared exactly, case included; one that no benchmark has gives an empty list.
QStringList detail::segmentsForUf(const QList<OperationalBenchmarkItem> &benchmarks,
                                  const QString &uf)
{
    QStringList segments;
    for (const OperationalBenchmarkItem &item : benchmarks) {
        if (item.uf == uf)
            segments.append(item.segmento);
    }
    return detail::sorted(segments);
}

// The null string counts as empty, so callers can test the result with isEmpty().
QString detail::firstOrNull(const QStringList &list)
{
    return list.isEmpty() ? QString() : list.first();
}

// Writes at most four decimals, without trailing zeros and with a decimal comma: 12.5 goes from
// "12.5000" to "12,5". Digits beyond the fourth are rounded away.
QString detail::formatInput(double value)
{
    QString text = QString::number(value, 'f', 4);
    // The point stops this loop, so 100 goes from "100.0000" to "100." and keeps its own zeros.
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative such as -0.00001 rounds to "-0.0000" and arrives here as "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

std::optional<double> detail::parseBenchmarkNumber(const QString &text)
{
    QString body = text.trimmed();
    // Only a leading "R$" is taken off, so "R$ 12,50" is read as "12,50"; anywhere else it fails
    // the check below.
    if (body.startsWith(QStringLiteral("R$")))
        body = body.mid(2).trimmed();
    // The normalising rule keeps only digits, signs and separators; anything
    // else must not be thrown away silently.
    for (const QChar c : std::as_const(body)) {
        const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                             c == QLatin1Char(',') || c == QLatin1Char('.') ||
                             c == QLatin1Char('-');
        if (!allowed)
            return std::nullopt;
    }
    const std::optional<double> value = parseNormalized(body.toStdString());
    // A NaN would pass the test for negatives in readBenchmarkFigure(), as NaN < 0 is false, so it
    // is refused here.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// Zero is accepted. `error` may be null; otherwise it is always written, and is empty for a good
// figure, so an old reason does not linger.
std::optional<double> detail::readBenchmarkFigure(const QString &text, QString *error)
{
    const std::optional<double> value = detail::parseBenchmarkNumber(text);
    QString reason;
    if (!value)
        reason = kBenchmarkInvalidNumber;
    else if (*value < 0)
        reason = kBenchmarkNegativeNumber;
    if (error)
        *error = reason;
    return reason.isEmpty() ? value : std::nullopt;
}

bool ThresholdReading::isValid() const
{
    return std::all_of(errors.begin(), errors.end(), [](const QString &e) { return e.isEmpty(); });
}

// Reads each text by itself first and then compares the readable figures of a measure, so one pass
// can report several fields.
ThresholdReading detail::readThresholds(const std::array<QString, kThresholdCount> &texts)
{
    ThresholdReading reading;
    std::array<std::optional<double>, kThresholdCount> figures;
    for (size_t i = 0; i < texts.size(); ++i) {
        figures[i] = detail::readBenchmarkFigure(texts[i], &reading.errors[i]);
        // An unreadable field leaves 0 here, which looks like a real figure; check isValid()
        // before using the values.
        reading.values[i] = figures[i].value_or(0);
    }
    const auto &fields = benchmarkThresholdFields();
    // Steps from measure to measure, so a bound is never compared with one in another unit. The
    // inner loop needs the count to be a multiple of four.
    for (size_t measure = 0; measure < texts.size(); measure += 4) {
        std::optional<size_t> highest; // the largest readable bound so far
        for (size_t i = measure; i < measure + 4; ++i) {
            if (!figures[i])
                continue;
            // Each bound may equal but not fall below the largest before it. In 10, 30, 20, 25
            // both 20 and 25 are refused against 30, since a refused bound does not become the
            // highest. Unreadable ones are skipped: in 10, unreadable, 5 the 5 is compared with
            // 10.
            if (highest && *figures[i] < *figures[*highest])
                reading.errors[i] =
                    QStringLiteral("Nao pode ser menor que \"%1\" (%2).")
                        .arg(fields[*highest].label, detail::formatInput(*figures[*highest]));
            else
                highest = i;
        }
    }
    return reading;
}

bool detail::profileMatchesStore(const OperationalBenchmarkStoreProfile &profile,
                                 const DashboardStore &store)
{
    const QString alias = detail::storeAlias(profile.storeId);
    // Without this test a profile with an empty alias would match a store whose code or document
    // has an empty alias too.
    if (alias.isEmpty())
        return false;
    return alias == detail::storeAlias(store.id) || alias == detail::storeAlias(store.code) ||
           alias == detail::storeAlias(store.document);
}

// The first match wins, so the order of the list decides when several profiles fit one store.
std::optional<OperationalBenchmarkStoreProfile>
detail::selectedProfile(const QList<OperationalBenchmarkStoreProfile> &profiles,
                        const DashboardStore &store)
{
    for (const OperationalBenchmarkStoreProfile &profile : profiles) {
        if (detail::profileMatchesStore(profile, store))
            return profile;
    }
    return std::nullopt;
}

// Unreadable text becomes 0, which validatedAbcShares() refuses because each share has to be above
// zero.
double detail::parsePercent(const QString &text)
{
    return parseThousandsDot(text.toStdString()).value_or(0);
}

std::optional<AbcCurveSettings> detail::validatedAbcShares(const std::array<double, 5> &shares)
{
    double sum = 0;
    for (double share : shares) {
        // Written as a negated test so that NaN is refused along with zero and negatives.
        if (!(share > 0))
            return std::nullopt;
        sum += share;
    }
    // Allows for rounding in the typed shares: 50, 20, 15, 10 and 4.995 add up to 99.995 and pass,
    // while 4.98 as the last gives 99.98 and fails.
    if (!(std::abs(sum - 100) <= 0.01))
        return std::nullopt;
    return AbcCurveSettings{shares[0], shares[1], shares[2], shares[3], shares[4]};
}

} // namespace orvex

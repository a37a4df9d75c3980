/*
 * Reads the receivables, payables and profitability sections and answers whether they hold
 * anything worth showing. Reading goes down from the dashboard object to stores, series and
 * points, with the lists built through recordsOf. The hasData questions follow the same path back
 * up: a non-zero point makes its series, its store and its section count as filled.
 */
#include "features/dashboard/domain/financeiro_data.h"

#include "features/dashboard/domain/payload_readers.h"

#include <algorithm>

namespace orvex {

using payload::financeReader;

namespace {

// Kind names are compared exactly, case included.
FinanceiroSeriesKind kindNamed(const QString &name)
{
    static const std::pair<QLatin1StringView, FinanceiroSeriesKind> kKinds[] = {
        {QLatin1StringView("danger"), FinanceiroSeriesKind::danger},
        {QLatin1StringView("success"), FinanceiroSeriesKind::success},
        {QLatin1StringView("warning"), FinanceiroSeriesKind::warning},
        {QLatin1StringView("info"), FinanceiroSeriesKind::info},
    };
    for (const auto &[kindName, kind] : kKinds) {
        if (name == kindName)
            return kind;
    }
    // An unknown name falls back to neutral, and so does "Danger", because case matters.
    return FinanceiroSeriesKind::neutral;
}

} // namespace

namespace {

// One reading for an Object and for the members of a list entry.
template<typename Source> FinanceiroPoint readFinanceiroPoint(const Source &o)
{
    FinanceiroPoint p;
    // The fallback takes the current time, so two readings of the same undated point can differ in
    // date and compare unequal.
    auto date = financeReader.dateOfFirstText(o, {"date"});
    p.date = date ? std::move(*date) : QDateTime::currentDateTime();
    p.value = financeReader.number(o, {"value"});
    return p;
}

} // namespace

// Both overloads go through the same template, so a point gets the same defaults whether it comes
// from a parsed object or from a list entry's members.
FinanceiroPoint FinanceiroPoint::fromJson(const json::Object &object)
{
    return readFinanceiroPoint(object);
}

FinanceiroPoint FinanceiroPoint::fromJson(const json::FlatObject &members)
{
    return readFinanceiroPoint(members);
}

FinanceiroSeries FinanceiroSeries::fromJson(const json::Object &o)
{
    FinanceiroSeries s;
    // The member's own initial value is passed as the default, which keeps "Serie" when no label
    // is found.
    s.label = financeReader.text(o, {"label"}, s.label);
    s.points = payload::recordsOf<FinanceiroPoint>(financeReader.value(o, "points"));
    s.kind = kindNamed(financeReader.text(o, {"kind"}, QStringLiteral("neutral")));
    return s;
}

// Tests the points one by one rather than the total: values of 50 and -50 add up to 0 but still
// count as data.
bool FinanceiroSeries::hasData() const
{
    return std::any_of(
        points.begin(), points.end(), [](const auto &point) { return point.value != 0; });
}

double FinanceiroSeries::total() const
{
    double sum = 0;
    for (const FinanceiroPoint &point : points)
        sum += point.value;
    return sum;
}

FinanceiroFilialSeries FinanceiroFilialSeries::fromJson(const json::Object &o)
{
    FinanceiroFilialSeries f;
    f.nome = financeReader.text(o, {"nome", "filialNome"}, f.nome);
    f.series = payload::recordsOf<FinanceiroSeries>(financeReader.value(o, "series"));
    return f;
}

// A store whose series are all zero, or that has no series, counts as empty.
bool FinanceiroFilialSeries::hasData() const
{
    return std::any_of(
        series.begin(), series.end(), [](const auto &line) { return line.hasData(); });
}

bool ContasFiliaisData::hasData() const
{
    return std::any_of(
        filiais.begin(), filiais.end(), [](const auto &filial) { return filial.hasData(); });
}

// Receivables and payables both read their stores here, so a change to the key or the reading
// affects both sections.
QList<FinanceiroFilialSeries> ContasFiliaisData::filiaisOf(const json::Object &o)
{
    return payload::recordsOf<FinanceiroFilialSeries>(financeReader.value(o, "filiais"));
}

ContasReceberData ContasReceberData::fromJson(const json::Object &o)
{
    ContasReceberData data;
    data.filiais = filiaisOf(o);
    return data;
}

ContasPagarData ContasPagarData::fromJson(const json::Object &o)
{
    ContasPagarData data;
    data.filiais = filiaisOf(o);
    return data;
}

FinanceiroDashboardData FinanceiroDashboardData::fromJson(const json::Object &o)
{
    FinanceiroDashboardData f;
    f.contasReceber =
        ContasReceberData::fromJson(json::asObject(financeReader.value(o, "contasReceber")));
    f.contasPagar =
        ContasPagarData::fromJson(json::asObject(financeReader.value(o, "contasPagar")));
    f.rentabilidade =
        RentabilidadeData::fromJson(json::asObject(financeReader.value(o, "rentabilidade")));
    return f;
}

bool FinanceiroDashboardData::hasData() const
{
    // One filled section is enough, and the checks stop at the first one found.
    return contasReceber.hasData() || contasPagar.hasData() || rentabilidade.hasData();
}

QDebug operator<<(QDebug debug, FinanceiroSeriesKind kind)
{
    // Indexed by the enum's integer value, so the names must stay in the order of the enumerators:
    // danger is 0, neutral is 4. A new kind needs its name at the matching place.
    static const char *const kNames[] = {"danger", "success", "warning", "info", "neutral"};
    QDebugStateSaver saver(debug);
    debug.nospace() << "FinanceiroSeriesKind::" << kNames[int(kind)];
    return debug;
}

QDebug operator<<(QDebug debug, const FinanceiroPoint &p)
{
    // The saver restores the caller's stream settings on return, so nospace() does not leak into
    // what is printed next.
    QDebugStateSaver saver(debug);
    debug.nospace() << "FinanceiroPoint(" << p.date << ", " << p.value << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const FinanceiroSeries &s)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "FinanceiroSeries(" << s.label << ", " << s.kind << ", " << s.points << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const FinanceiroFilialSeries &f)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "FinanceiroFilialSeries(" << f.nome << ", " << f.series << ')';
    return debug;
}

} // namespace orvex

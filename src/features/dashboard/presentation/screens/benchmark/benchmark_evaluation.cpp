/*
 * Works out three measures for each store, rates them against a set of thresholds and words them
 * for display. buildResults drives the work: it indexes the profiles, finds the store's profile,
 * lets that choose the thresholds, then takes orders and sales from the summary and derives the
 * ratios. A result holds plain numbers; assessments() rates and formats them anew at each call,
 * and overallRating() builds on it. A measure that cannot be computed stays an empty optional and
 * ends up as pending.
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_evaluation.h"

#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"

#include <cstdlib>

namespace orvex {

using detail::BenchmarkRating;

namespace detail {

QString benchmarkRatingLabel(BenchmarkRating rating)
{
    // Without a default case, compilers can warn when a new rating is not handled; pending leaves
    // through the break to the final return.
    switch (rating) {
    case BenchmarkRating::ok:
        return QStringLiteral("OK");
    case BenchmarkRating::reasonable:
        return QStringLiteral("Razoavel");
    case BenchmarkRating::bad:
        return QStringLiteral("Ruim");
    case BenchmarkRating::pending:
        break;
    }
    return QStringLiteral("Pendente");
}

QColor benchmarkRatingColor(BenchmarkRating rating)
{
    switch (rating) {
    case BenchmarkRating::ok:
        return QColor::fromRgba(brand::green);
    case BenchmarkRating::reasonable:
        return QColor::fromRgba(brand::amber);
    case BenchmarkRating::bad:
        return QColor::fromRgba(brand::red);
    case BenchmarkRating::pending:
        break;
    }
    return QColor::fromRgba(brand::teal);
}

namespace {

// "Ruim < R$ 20,00 | OK > R$ 35,00": the bad side, then the good side.
QString referenceText(const QString &badPrefix, const QString &badMax, const QString &okMin)
{
    // The prefix brings its own comparison sign, because the area rule includes its bad limit (<=)
    // and the other two do not (<).
    return badPrefix + badMax + QStringLiteral(" | OK > ") + okMin;
}

} // namespace

std::array<MetricAssessment, 3> StoreBenchmarkResult::assessments() const
{
    const OperationalBenchmarkItem &t = benchmark;
    // The ticket has no pending state: a store without orders has an average of 0, which rates as
    // bad whenever the bad limit is above 0.
    MetricAssessment ticket{
        QStringLiteral("Ticket medio"),
        QStringLiteral("receipt_long"),
        formatBrazilianCurrency(averageTicket),
        referenceText(QStringLiteral("Ruim < "),
                      formatBrazilianCurrency(t.ticketRuimMax),
                      formatBrazilianCurrency(t.ticketOkMin)),
        detail::rateHigherIsBetter(averageTicket, t.ticketRuimMax, t.ticketOkMin)};

    // Starts as pending with a prompt in place of the value; both are replaced only when the
    // measure exists. The area measure below works the same way.
    MetricAssessment receipts{QStringLiteral("Cupons por m2"),
                              QStringLiteral("grid_view"),
                              QStringLiteral("Configurar area"),
                              referenceText(QStringLiteral("Ruim < "),
                                            formatBrazilianNumber(t.cuponsM2RuimMax, 2),
                                            formatBrazilianNumber(t.cuponsM2OkMin, 2)),
                              BenchmarkRating::pending};
    if (receiptsPerSquareMeter) {
        receipts.value = formatBrazilianNumber(*receiptsPerSquareMeter, 4);
        receipts.rating =
            detail::rateHigherIsBetter(*receiptsPerSquareMeter, t.cuponsM2RuimMax, t.cuponsM2OkMin);
    }

    MetricAssessment area{QStringLiteral("Area por funcionario"),
                          QStringLiteral("groups"),
                          QStringLiteral("Configurar equipe"),
                          referenceText(QStringLiteral("Ruim <= "),
                                        formatBrazilianNumber(t.areaFuncionarioRuimMax, 0),
                                        formatBrazilianNumber(t.areaFuncionarioOkMin, 0)),
                          BenchmarkRating::pending};
    if (areaPerEmployee) {
        area.value = formatBrazilianNumber(*areaPerEmployee, 1) + QStringLiteral(" m2");
        area.rating = detail::rateAreaPerEmployee(
            *areaPerEmployee, t.areaFuncionarioRuimMax, t.areaFuncionarioOkMin);
    }
    return {ticket, receipts, area};
}

BenchmarkRating StoreBenchmarkResult::overallRating() const
{
    // Taking the ratings from assessments() keeps the overall rating in step with the rows shown,
    // at the cost of formatting the texts too.
    const auto all = assessments();
    return detail::overallRating({all[0].rating, all[1].rating, all[2].rating});
}

} // namespace detail

BenchmarkRating detail::rateHigherIsBetter(double value, double badMax, double okMin)
{
    // Both limits are exclusive. With 20 and 35, 19.99 is bad, 20 and 35 are reasonable, and 35.01
    // is ok.
    if (value < badMax)
        return BenchmarkRating::bad;
    if (value > okMin)
        return BenchmarkRating::ok;
    return BenchmarkRating::reasonable;
}

BenchmarkRating detail::rateAreaPerEmployee(double value, double badMax, double okMin)
{
    // Only this comparison differs from rateHigherIsBetter: with limits 20 and 35, exactly 20 is
    // bad here, while 35 is still reasonable.
    if (value <= badMax)
        return BenchmarkRating::bad;
    if (value > okMin)
        return BenchmarkRating::ok;
    return BenchmarkRating::reasonable;
}

BenchmarkRating detail::overallRating(const std::array<BenchmarkRating, 3> &ratings)
{
    // This list sets the precedence, not the order of the enum. For {ok, pending, reasonable} the
    // first pass finds no bad and the second returns reasonable; ok needs all three to be ok.
    for (BenchmarkRating worst :
         {BenchmarkRating::bad, BenchmarkRating::reasonable, BenchmarkRating::pending}) {
        for (BenchmarkRating rating : ratings) {
            if (rating == worst)
                return worst;
        }
    }
    return BenchmarkRating::ok;
}

QString detail::storeAlias(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QString digits;
    for (QChar c : trimmed) {
        // Keeps ASCII digits only, so punctuation and words drop out: "Loja 007" becomes "007".
        // Leading zeros stay, so that does not match "7".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits.isEmpty() ? trimmed.toLower() : digits;
}

ProfilesByStoreAlias
detail::profilesByStoreAlias(const QList<OperationalBenchmarkStoreProfile> &profiles)
{
    ProfilesByStoreAlias index;
    for (const OperationalBenchmarkStoreProfile &profile : profiles) {
        const QString alias = detail::storeAlias(profile.storeId);
        // A blank store id identifies no store, so its profile is left out of the index.
        if (!alias.isEmpty())
            index.insert(alias, profile);
    }
    return index;
}

bool detail::profileIsConfigured(const OperationalBenchmarkStoreProfile &profile)
{
    return profile.customizado || profile.areaVendasM2 > 0 || profile.funcionariosAtivos > 0;
}

std::optional<OperationalBenchmarkStoreProfile>
detail::profileForStore(const ProfilesByStoreAlias &index, const DashboardStore &store)
{
    // Remembers the first unconfigured match as a fallback. If the id leads to an unconfigured
    // profile and the code to a configured one, the code's profile is returned; if neither is
    // configured, the id's is.
    std::optional<OperationalBenchmarkStoreProfile> firstFound;
    for (const QString &key : {store.id, store.code, store.document}) {
        const QString alias = detail::storeAlias(key);
        if (alias.isEmpty())
            continue;
        const auto found = index.constFind(alias);
        if (found == index.cend())
            continue;
        if (detail::profileIsConfigured(*found))
            return *found;
        if (!firstFound)
            firstFound = *found;
    }
    return firstFound;
}

OperationalBenchmarkItem
detail::benchmarkForProfile(const QList<OperationalBenchmarkItem> &benchmarks,
                            const std::optional<OperationalBenchmarkStoreProfile> &profile)
{
    // Keeps first() at the end from being called on an empty list; the caller gets a default-built
    // item.
    if (benchmarks.isEmpty())
        return {};
    if (profile) {
        for (const OperationalBenchmarkItem &item : benchmarks) {
            // State and segment must both match exactly. A matching state with another segment
            // does not count and goes on to the SP/Geral search.
            if (item.uf == profile->uf && item.segmento == profile->segmento)
                return item;
        }
    }
    for (const OperationalBenchmarkItem &item : benchmarks) {
        if (item.uf == QLatin1String("SP") && item.segmento == QLatin1String("Geral"))
            return item;
    }
    return benchmarks.first();
}

namespace {

// The store's hourly entry when its id is an integer that the summary knows.
const StoreHourlySales *hourlyEntryFor(const DashboardData &data, const DashboardStore &store)
{
    bool isInteger = false;
    // The whole trimmed text must be a number: "007" gives 7, but "Loja 7" fails, unlike in
    // storeAlias. The pointer returned below points into `data` and is valid only while that list
    // is unchanged.
    const qint64 id = store.id.trimmed().toLongLong(&isInteger, 10);
    if (!isInteger)
        return nullptr;
    for (const StoreHourlySales &entry : data.storeHourlySales) {
        if (entry.storeId == id)
            return &entry;
    }
    return nullptr;
}

} // namespace

double
detail::salesForStore(const DashboardData &data, const DashboardStore &store, int selectedCount)
{
    // An hourly entry settles the matter even when its slots add up to 0; the later sources are
    // tried only when the store has no entry.
    if (const StoreHourlySales *hourly = hourlyEntryFor(data, store)) {
        double total = 0;
        for (const HourlySaleSlot &slot : hourly->hourlySlots)
            total += slot.total;
        return total;
    }
    for (const StoreComparison &comparison : data.storeComparisons) {
        if (comparison.name == store.name() || comparison.name == store.tradeName ||
            comparison.name == store.legalName)
            return comparison.sales;
    }
    // The period's totals cover the whole selection, so they can stand for a store only when it is
    // the only one. A total of 0 counts as absent and gives way to the displayed sales.
    if (selectedCount == 1) {
        const double period = data.resumo.periodSales.salesTotal;
        return period != 0 ? period : data.displaySales().value;
    }
    return 0;
}

double
detail::ordersForStore(const DashboardData &data, const DashboardStore &store, int selectedCount)
{
    if (const StoreHourlySales *hourly = hourlyEntryFor(data, store)) {
        double orders = 0;
        for (const HourlySaleSlot &slot : hourly->hourlySlots)
            orders += double(slot.orders);
        return orders;
    }
    // Store comparisons are not consulted for orders, so one of several selected stores gets 0
    // here when it has no hourly entry.
    if (selectedCount == 1) {
        const double receipts = data.resumo.periodSales.customerReceipts;
        return receipts != 0 ? receipts : data.tickets.value;
    }
    return 0;
}

int detail::periodDays(QDate startDate, QDate endDate)
{
    // The absolute value accepts the dates in either order: the 1st to the 31st gives 31 both
    // ways. The result is at least 1, which lets buildResults divide by it.
    return int(std::llabs(startDate.daysTo(endDate))) + 1;
}

QList<detail::StoreBenchmarkResult> detail::buildResults(const OperationalBenchmarkCatalog &catalog,
                                                         const DashboardData &data,
                                                         QDate startDate,
                                                         QDate endDate,
                                                         const QList<DashboardStore> &stores)
{
    // The index and the day count are the same for each store, so they are made once before the
    // loop.
    const ProfilesByStoreAlias index = detail::profilesByStoreAlias(catalog.storeProfiles);
    const int days = detail::periodDays(startDate, endDate);
    const int selectedCount = int(stores.size());
    QList<detail::StoreBenchmarkResult> results;
    results.reserve(stores.size());
    for (const DashboardStore &store : stores) {
        detail::StoreBenchmarkResult result;
        result.store = store;
        result.profile = detail::profileForStore(index, store);
        // Needs the profile found just above, since its state and segment choose the thresholds.
        result.benchmark = detail::benchmarkForProfile(catalog.benchmarks, result.profile);
        result.orders = detail::ordersForStore(data, store, selectedCount);
        result.sales = detail::salesForStore(data, store, selectedCount);
        result.days = days;
        result.averageTicket = result.orders != 0 ? result.sales / result.orders : 0;
        // No profile counts as zero area and staff, which leaves both optionals empty.
        const double area = result.profile ? result.profile->areaVendasM2 : 0;
        const qint64 employees = result.profile ? result.profile->funcionariosAtivos : 0;
        if (area > 0) {
            // Receipts are taken per day before dividing by the area: 3000 orders in 30 days over
            // 200 m² give 100 / 200 = 0.5. With 8 employees, the area per employee is 200 / 8 =
            // 25.
            result.receiptsPerSquareMeter = (result.orders / days) / area;
            if (employees >= 1)
                result.areaPerEmployee = area / double(employees);
        }
        results.append(result);
    }
    return results;
}

} // namespace orvex

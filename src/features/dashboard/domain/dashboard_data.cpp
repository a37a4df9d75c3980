/*
 * Builds the dashboard model from the parsed JSON answer. DashboardData::fromJson unwraps the
 * envelope, passes the payload to one reader per section, and returns empty() when the result
 * holds nothing to show. The readers fill separate fields of the same object and do not depend on
 * each other, but the content check must come after them all. Values are looked up under several
 * alternative keys, in order of preference. streamPlan describes where the long lists sit in the
 * same payload, so its paths must change together with the readers.
 */
#include "features/dashboard/domain/dashboard_data.h"

#include "core/formatters/number_text.h"
#include "features/dashboard/domain/payload_readers.h"

#include <initializer_list>

namespace orvex {

using payload::dashboardReader;
using payload::operationalReader;
using payload::payloadReader;

namespace {

// Used by both readMetrics and empty(), so a metric missing from the payload and one on an empty
// dashboard carry the same label and unit.
const QString kSalesLabel = QStringLiteral("Vendas");
const QString kMarginLabel = QStringLiteral("Margem");
const QString kTicketLabel = QStringLiteral("Ticket medio");
const QString kTicketsLabel = QStringLiteral("Atendimentos");
const QString kCurrency = QStringLiteral("currency");
const QString kPercent = QStringLiteral("percent");
const QString kNumber = QStringLiteral("number");

// Shared by the section readers and streamPlan. Adding a spelling here reaches both; writing it at
// only one of the two places would make them look for different lists.
const json::Keys kOperacionalKeys{"operacional"};
const json::Keys kPrecosKeys{"precos"};
const json::Keys kAbcCurveKeys{"abcCurve", "AbcCurve", "curvaAbc"};
const json::Keys kFinanceiroKeys{"financeiro"};

// Holds a reference to the object, not a copy, so a Source must not outlive the call it is built
// for.
struct Source
{
    const json::Object &object;
    std::string_view key;
};

// At the top level a null counts as absent, so the next source is tried.
const json::Value *firstNonNull(std::initializer_list<Source> sources)
{
    // The first usable source wins. If metrics holds a null "sales" and the payload's own "sales"
    // is 120, the 120 is returned.
    for (const Source &source : sources) {
        if (const json::Value *value = payloadReader.firstNonNull(source.object, {source.key}))
            return value;
    }
    return nullptr;
}

// The lookup may give a null pointer, and callers chain on the result without a check, so asObject
// has to yield an object in that case too.
const json::Object &mapAt(const json::Object &object, std::initializer_list<std::string_view> keys)
{
    return json::asObject(payloadReader.firstNonNull(object, keys));
}

// Returns the raw value, null when no key matches; whether it really is a list is left to
// recordsOf.
const json::Value *listAt(const json::Object &object, std::initializer_list<std::string_view> keys)
{
    return payloadReader.firstNonNull(object, keys);
}

// The envelope: an object under the exact key "data" is the payload.
const json::Object &payloadOf(const json::Object &response)
{
    // Anything but an object under "data", such as a null or a list, is not taken as an envelope,
    // and the response itself is then read as the payload.
    const json::Value *data = json::findExact(response, "data");
    return data && data->is_object() ? data->get_object() : response;
}

void readMetrics(DashboardData &d, const json::Object &payload)
{
    // Each metric is looked for in the metrics object first and then at the top level of the
    // payload. With "grossRevenue": 500 as the only source, sales becomes 500 with the default
    // label and unit.
    const json::Object &metrics = mapAt(payload, {"metrics", "indicadores"});
    d.sales = MetricValue::fromJson(firstNonNull({{metrics, "sales"},
                                                  {metrics, "vendas"},
                                                  {payload, "sales"},
                                                  {payload, "vendas"},
                                                  {payload, "grossRevenue"},
                                                  {payload, "netRevenue"}}),
                                    kSalesLabel,
                                    kCurrency);
    d.margin = MetricValue::fromJson(
        firstNonNull(
            {{metrics, "margin"}, {metrics, "margem"}, {payload, "margin"}, {payload, "margem"}}),
        kMarginLabel,
        kPercent);
    d.averageTicket = MetricValue::fromJson(firstNonNull({{metrics, "averageTicket"},
                                                          {metrics, "ticketMedio"},
                                                          {payload, "averageTicket"},
                                                          {payload, "ticketMedio"}}),
                                            kTicketLabel,
                                            kCurrency);
    d.tickets = MetricValue::fromJson(firstNonNull({{metrics, "tickets"},
                                                    {metrics, "attendances"},
                                                    {metrics, "atendimentos"},
                                                    {payload, "tickets"},
                                                    {payload, "ordersCount"},
                                                    {payload, "customersCount"}}),
                                      kTicketsLabel,
                                      kNumber);
}

void readVendas(DashboardData &d, const json::Object &payload)
{
    const json::Object &vendas = mapAt(payload, {"vendas"});
    d.hourlySlots = payload::recordsOf<HourlySaleSlot>(listAt(vendas, {"slots"}));
    d.storeHourlySales = payload::recordsOf<StoreHourlySales>(listAt(vendas, {"storeSales"}));
    d.salesModels = OperacionalDistributionData::fromJson(mapAt(vendas, {"modelos"}));
    d.paymentMethods = OperacionalDistributionData::fromJson(
        mapAt(vendas, {"formasPagamento", "formas_pagamento"}));
    const json::Object &comparative = mapAt(vendas, {"comparative"});
    // An absent or empty section leaves comparative unset, so users of the data can tell "no
    // comparison" from a comparison made of zeros. They must test it before use.
    if (!comparative.empty())
        d.comparative = ComparativeSalesData::fromJson(comparative);
}

void readOperacional(DashboardData &d, const json::Object &payload)
{
    const json::Object &operacional = mapAt(payload, kOperacionalKeys);
    d.operacional.modalidades =
        OperacionalDistributionData::fromJson(mapAt(operacional, {"modalidades"}));
    d.operacional.secoes = OperacionalDistributionData::fromJson(mapAt(operacional, {"secoes"}));
    d.operacional.precos = PriceDashboardData::fromJson(mapAt(operacional, kPrecosKeys));
}

} // namespace

// Accepts a bare number, a text or an object with its own label, value, unit and variation. A null
// pointer, or a value that fits no branch, keeps the defaults with a value of 0.
MetricValue MetricValue::fromJson(const json::Value *raw,
                                  const QString &defaultLabel,
                                  const QString &defaultUnit)
{
    MetricValue metric{defaultLabel, 0, defaultUnit, std::nullopt};
    if (!raw)
        return metric;
    if (auto number = json::numberOf(*raw)) {
        metric.value = *number;
    } else if (raw->is_string()) {
        // Text that cannot be read as a number counts as 0 instead of failing the whole payload.
        metric.value = parseDecimalComma(raw->get_string()).value_or(0);
    } else if (raw->is_object()) {
        const json::Object &o = raw->get_object();
        metric.label = dashboardReader.text(o, {"label", "titulo"}, defaultLabel);
        metric.value = dashboardReader.firstParsableNumber(o, {"value", "valor", "total"});
        metric.unit = dashboardReader.text(o, {"unit", "unidade"}, defaultUnit);
        // Stays optional, so that a missing variation is not shown as a change of 0.
        metric.variation = dashboardReader.optionalNumber(o, {"variation", "variacao"});
    }
    return metric;
}

RankingItem RankingItem::fromJson(const json::Object &o)
{
    RankingItem item;
    // The current name is passed as the fallback, so the struct's default stays when no key gives
    // a text. The records below do the same.
    item.name = dashboardReader.text(o, {"name", "nome", "produto"}, item.name);
    item.value = dashboardReader.firstParsableNumber(o, {"value", "valor", "total"});
    return item;
}

StoreComparison StoreComparison::fromJson(const json::Object &o)
{
    StoreComparison comparison;
    comparison.name = dashboardReader.text(o, {"name", "nome", "loja"}, comparison.name);
    comparison.sales = dashboardReader.firstParsableNumber(o, {"sales", "vendas", "valor"});
    return comparison;
}

OperacionalShareItem OperacionalShareItem::fromJson(const json::Object &o)
{
    OperacionalShareItem item;
    item.label = operationalReader.text(
        o, {"label", "name", "nome", "modalidade", "secao", "descricao"}, item.label);
    item.value = operationalReader.number(o, {"value", "valor", "total", "totalVendas"});
    item.transactions =
        operationalReader.integer(o, {"transactions", "transacoes", "pedidos", "quantidade"});
    // Left unset when the payload sends no share; shareOf then works it out from the value.
    item.share = operationalReader.optionalNumber(o, {"share", "percentual", "participacao"});
    return item;
}

double OperacionalShareItem::shareOf(double total) const
{
    // A share that was sent wins, even when it is 0. Otherwise a value of 25 in a total of 200
    // gives 12.5, and a total of zero or less gives 0 rather than a division by zero.
    if (share)
        return *share;
    return total <= 0 ? 0 : value / total * 100;
}

OperacionalDistributionData OperacionalDistributionData::fromJson(const json::Object &o)
{
    OperacionalDistributionData distribution;
    distribution.items =
        payload::recordsOf<OperacionalShareItem>(operationalReader.list(o, {"items", "dados"}));
    // A total that was sent is kept even if the items add up to something else. Without one the
    // items are summed, so 30 and 50 give 80.
    if (auto total = operationalReader.optionalNumber(o, {"total", "totalVendas", "valorTotal"})) {
        distribution.total = *total;
    } else {
        // as_const keeps the loop from detaching the Qt list, which a non-const begin() could do.
        for (const OperacionalShareItem &item : std::as_const(distribution.items))
            distribution.total += item.value;
    }
    return distribution;
}

DashboardData DashboardData::fromJson(const json::Object &response)
{
    const json::Object &payload = payloadOf(response);
    if (payload.empty())
        return empty();

    DashboardData d;
    // Set before anything is read; the content check at the end decides whether it stands.
    d.hasData = true;
    readMetrics(d, payload);
    d.topProducts = payload::recordsOf<RankingItem>(
        listAt(payload, {"topProducts", "productsRanking", "rankingProdutos"}));
    d.storeComparisons = payload::recordsOf<StoreComparison>(
        listAt(payload, {"storeComparisons", "storesComparison", "comparativoLojas"}));
    d.resumo = ResumoDashboardData::fromJson(mapAt(payload, {"resumo"}));
    readVendas(d, payload);
    d.financeiro = FinanceiroDashboardData::fromJson(mapAt(payload, kFinanceiroKeys));
    readOperacional(d, payload);
    d.abcCurve = AbcCurveData::fromJson(mapAt(payload, kAbcCurveKeys));
    // Passes the raw pointer, null when the key is absent, instead of going through mapAt like the
    // other sections.
    d.comparisons =
        SalesComparisons::fromJson(payloadReader.firstNonNull(payload, {"comparacoes"}));
    // With nothing to show, the half-filled object is dropped as a whole, so callers get the same
    // empty dashboard as for an empty payload.
    if (!d._hasContent())
        return empty();
    return d;
}

const json::StreamPlan &DashboardData::streamPlan()
{
    // The same keys, and key rules, as the readers below and the price and
    // ABC records use to find these lists.
    using json::KeyMatch;
    using json::PathStep;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The optional "data" step mirrors payloadOf, which takes the payload with or
    // without its envelope. The price path runs through operacional, precos, each store and its
    // product list; the price list keys ignore case, while the ABC product list keys are matched
    // exactly.
    static const json::StreamPlan plan =
        json::StreamPlan()
            .records<StoreProductPrice>(
                {PathStep::optionalKey({"data"}),
                 PathStep::key(kOperacionalKeys),
                 PathStep::key(kPrecosKeys),
                 PathStep::key(kStorePricesListKeys, KeyMatch::CaseInsensitive),
                 PathStep::anyEntry(),
                 PathStep::key(kStoreProductListKeys, KeyMatch::CaseInsensitive)})
            .records<FinanceiroPoint>({PathStep::optionalKey({"data"}),
                                       PathStep::key(kFinanceiroKeys),
                                       PathStep::key({"contasReceber", "contasPagar"}),
                                       PathStep::key({"filiais"}),
                                       PathStep::anyEntry(),
                                       PathStep::key({"series"}),
                                       PathStep::anyEntry(),
                                       PathStep::key({"points"})})
            .records<AbcCurveProduct>({PathStep::optionalKey({"data"}),
                                       PathStep::key(kAbcCurveKeys),
                                       PathStep::key(kAbcProductListKeys)});
    return plan;
}

// Labels and units are filled in even though there are no figures, so a metric can still be shown
// with its name and a 0.
DashboardData DashboardData::empty()
{
    DashboardData d;
    d.sales = {kSalesLabel, 0, kCurrency, std::nullopt};
    d.margin = {kMarginLabel, 0, kPercent, std::nullopt};
    d.averageTicket = {kTicketLabel, 0, kCurrency, std::nullopt};
    d.tickets = {kTicketsLabel, 0, kNumber, std::nullopt};
    d.operacional = DashboardOperacionalData::empty();
    d.hasData = false;
    return d;
}

MetricValue DashboardData::displaySales() const
{
    // The period total from resumo stands in only when the metric is exactly 0, and takes over its
    // label, unit and variation. Sales of 0 with a period total of 1500 show 1500; if both are 0,
    // the metric is returned unchanged.
    if (sales.value != 0)
        return sales;
    const double periodSales = resumo.periodSales.salesTotal;
    if (periodSales == 0)
        return sales;
    return MetricValue{sales.label, periodSales, sales.unit, sales.variation};
}

bool DashboardData::_containsOnlyZeroes() const
{
    // Compares with exactly 0, so a negative margin alone already counts as content.
    return sales.value == 0 && margin.value == 0 && averageTicket.value == 0 && tickets.value == 0;
}

// Per-store hourly sales and the comparisons do not count: a payload holding
// only those has nothing the pages could show beside them.
bool DashboardData::_hasContent() const
{
    // A new section has to be added to this test if it should count by itself; otherwise a payload
    // holding only that section comes back as empty().
    return !_containsOnlyZeroes() || !topProducts.isEmpty() || !storeComparisons.isEmpty() ||
           resumo.hasData() || !hourlySlots.isEmpty() || !salesModels.isEmpty() ||
           !paymentMethods.isEmpty() || financeiro.hasData() ||
           !operacional.modalidades.isEmpty() || !operacional.secoes.isEmpty() ||
           !operacional.precos.isEmpty() || !abcCurve.products.isEmpty();
}

QDebug operator<<(QDebug debug, const MetricValue &m)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "MetricValue(" << m.label << ", " << m.value << ", " << m.unit << ", ";
    // Prints "none" for a missing variation, which keeps it apart from a real 0 in the log.
    if (m.variation)
        debug << *m.variation;
    else
        debug << "none";
    debug << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const RankingItem &item)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "RankingItem(" << item.name << ", " << item.value << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const StoreComparison &comparison)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "StoreComparison(" << comparison.name << ", " << comparison.sales << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const OperacionalShareItem &item)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "OperacionalShareItem(" << item.label << ", " << item.value << ", "
                    << item.transactions << ", ";
    if (item.share)
        debug << *item.share;
    else
        debug << "none";
    debug << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const OperacionalDistributionData &distribution)
{
    QDebugStateSaver saver(debug);
    // The list is streamed whole, and each entry goes through the OperacionalShareItem operator
    // above.
    debug.nospace() << "OperacionalDistributionData(" << distribution.total << ", "
                    << distribution.items << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const DashboardData &d)
{
    QDebugStateSaver saver(debug);
    // Long lists appear only by their size, to keep the log line short. The metrics go through
    // their own operator, whose saver restores the spacing, so nospace() still holds for the rest
    // of this line.
    debug.nospace() << "DashboardData(hasData " << d.hasData << ", " << d.sales << ", " << d.margin
                    << ", " << d.averageTicket << ", " << d.tickets << ", " << d.topProducts.size()
                    << " ranked, " << d.storeComparisons.size() << " stores, "
                    << d.hourlySlots.size() << " slots, " << d.abcCurve.products.size()
                    << " ABC products)";
    return debug;
}

} // namespace orvex

#include "features/dashboard/presentation/desktop/page_export_tables.h"

#include "features/dashboard/presentation/screens/benchmark/abc_curve_groups.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_evaluation.h"
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_data.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_formatters.h"

#include <QWidget>

namespace orvex {

namespace {

using Kind = ExportColumnKind;

ExportTable storeComparisons(const DashboardData &data)
{
    ExportTable table{
        QStringLiteral("Comparativo de filiais"),
        {{QStringLiteral("Filial"), Kind::text}, {QStringLiteral("Vendas"), Kind::money}},
        {}};
    for (const StoreComparison &store : data.storeComparisons)
        table.rows.append({store.name, store.sales});
    return table;
}

ExportTable distribution(const QString &title, const OperacionalDistributionData &data)
{
    ExportTable table{title,
                      {{QStringLiteral("Descricao"), Kind::text},
                       {QStringLiteral("Valor"), Kind::money},
                       {QStringLiteral("Participacao"), Kind::percent},
                       {QStringLiteral("Quantidade"), Kind::number, 0}},
                      {}};
    double total = data.total;
    if (total <= 0) {
        for (const OperacionalShareItem &item : data.items)
            total += item.value;
    }
    for (const OperacionalShareItem &item : data.items) {
        const double share = item.share.value_or(total > 0 ? item.value / total * 100 : 0);
        table.rows.append({item.label, item.value, share, double(item.transactions)});
    }
    return table;
}

ExportTable topProducts(const DashboardData &data)
{
    ExportTable table{
        QStringLiteral("Produtos mais vendidos"),
        {{QStringLiteral("Produto"), Kind::text}, {QStringLiteral("Vendas"), Kind::money}},
        {}};
    for (const RankingItem &item : data.topProducts)
        table.rows.append({item.name, item.value});
    return table;
}

QVariant optionalNumber(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The whole period a KPI row covers, "01/03/2026 a 30/03/2026"; a single day
// once. The page dates the row by its first day only.
QString indicadorPeriodText(QDate start, QDate end)
{
    const QString first = formatIndicadorPeriod(start, IndicadoresAggregation::day);
    if (!end.isValid() || end == start)
        return first;
    return first + QStringLiteral(" a ") + formatIndicadorPeriod(end, IndicadoresAggregation::day);
}

// The KPI page's columns, headed as the page heads them; a figure the answer
// does not give (a store's average price and products per receipt) is left
// blank.
QList<ExportColumn> indicadorFigureColumns(const QString &receipts)
{
    return {{QStringLiteral("Vendas"), Kind::money},
            {QStringLiteral("Ticket Médio"), Kind::money},
            {receipts, Kind::number, 0},
            {QStringLiteral("Preço Médio"), Kind::money},
            {QStringLiteral("Produtos por Cupom"), Kind::number, 3}};
}

QList<ExportTable> indicadores(const DashboardPageContext &context)
{
    const IndicadoresData kpis =
        _indicadoresFromResumo(*context.data, context.startDate, context.selectedStores());
    const QString period = indicadorPeriodText(context.startDate, context.endDate);
    ExportTable chain{QStringLiteral("Indicadores"),
                      QList<ExportColumn>{{QStringLiteral("Período"), Kind::text}} +
                          indicadorFigureColumns(QStringLiteral("Clientes (cupons)")),
                      {}};
    for (const IndicadorItem &item : kpis.items) {
        chain.rows.append({period,
                           item.sales,
                           item.averageTicket,
                           double(item.receipts),
                           optionalNumber(item.averagePrice),
                           optionalNumber(item.productsPerReceipt)});
    }
    // One row a store, with the totals the comparison table shows.
    ExportTable byStore{QStringLiteral("KPIs de vendas por empresa"),
                        QList<ExportColumn>{{QStringLiteral("Empresa"), Kind::text},
                                            {QStringLiteral("Período"), Kind::text}} +
                            indicadorFigureColumns(QStringLiteral("Cupons")),
                        {}};
    for (const IndicadorStoreGroup &group : kpis.storeGroups) {
        if (group.items.isEmpty())
            continue;
        const IndicadorTotals totals = group.totals();
        const bool single = group.items.size() == 1;
        byStore.rows.append(
            {group.label,
             period,
             totals.sales,
             totals.averageTicket,
             double(totals.receipts),
             single ? optionalNumber(group.items.constFirst().averagePrice) : QVariant(),
             single ? optionalNumber(group.items.constFirst().productsPerReceipt) : QVariant()});
    }
    return {chain, byStore};
}

// The month's sales and goal of each store (the sales and summary pages).
ExportTable monthlySales(const DashboardData &data)
{
    ExportTable monthly{QStringLiteral("Vendas do mes por filial"),
                        {{QStringLiteral("Filial"), Kind::text},
                         {QStringLiteral("Vendas"), Kind::money},
                         {QStringLiteral("Meta"), Kind::money}},
                        {}};
    if (data.comparative) {
        for (const MonthlyStoreSale &store : data.comparative->monthlyStoreSales)
            monthly.rows.append({store.storeName, store.total, store.goal});
    }
    return monthly;
}

QList<ExportColumn> hourlyColumns()
{
    return {{QStringLiteral("Faixa"), Kind::text},
            {QStringLiteral("Vendas"), Kind::money},
            {QStringLiteral("Participacao"), Kind::percent},
            {QStringLiteral("Cupons"), Kind::number, 0}};
}

QVariantList hourlyRow(const HourlySaleSlot &slot)
{
    return {slot.rangeLabel(), slot.total, slot.share, double(slot.orders)};
}

QList<ExportTable> vendas(const DashboardData &data)
{
    ExportTable hours{QStringLiteral("Vendas por horario"), hourlyColumns(), {}};
    for (const HourlySaleSlot &slot : data.hourlySlots)
        hours.rows.append(hourlyRow(slot));
    ExportTable byStore{QStringLiteral("Vendas por horario e filial"), hourlyColumns(), {}};
    byStore.columns.prepend({QStringLiteral("Filial"), Kind::text});
    for (const StoreHourlySales &store : data.storeHourlySales) {
        for (const HourlySaleSlot &slot : store.hourlySlots)
            byStore.rows.append(QVariantList{store.storeName} + hourlyRow(slot));
    }
    return {hours, byStore, monthlySales(data)};
}

// The summary page's gross profit by section and, under them, their products.
QList<ExportTable> rentabilidade(const RentabilidadeData &data)
{
    ExportTable sections{QStringLiteral("Rentabilidade por secao"),
                         {{QStringLiteral("Secao"), Kind::text},
                          {QStringLiteral("Venda total"), Kind::money},
                          {QStringLiteral("Ultimo custo"), Kind::money},
                          {QStringLiteral("Lucro bruto"), Kind::money},
                          {QStringLiteral("Margem bruta"), Kind::percent}},
                         {}};
    ExportTable products{QStringLiteral("Rentabilidade por produto"),
                         {{QStringLiteral("Secao"), Kind::text},
                          {QStringLiteral("Produto"), Kind::text},
                          {QStringLiteral("Quantidade"), Kind::number, 3},
                          {QStringLiteral("Venda total"), Kind::money},
                          {QStringLiteral("Lucro bruto"), Kind::money},
                          {QStringLiteral("Margem bruta"), Kind::percent}},
                         {}};
    for (const RentabilidadeSecaoData &section : data.secoes) {
        sections.rows.append({section.nome,
                              section.vendaTotal,
                              section.ultimoCusto,
                              section.lucroBruto,
                              section.margemBruta});
        for (const RentabilidadeProdutoData &product : section.produtos) {
            products.rows.append({section.nome,
                                  product.nome,
                                  product.quantidade,
                                  product.vendaTotal,
                                  product.lucroBruto,
                                  product.margemBruta});
        }
    }
    return {sections, products};
}

ExportTable contas(const QString &title, const ContasFiliaisData &contas)
{
    ExportTable table{title,
                      {{QStringLiteral("Filial"), Kind::text},
                       {QStringLiteral("Serie"), Kind::text},
                       {QStringLiteral("Data"), Kind::date},
                       {QStringLiteral("Valor"), Kind::money}},
                      {}};
    for (const FinanceiroFilialSeries &filial : contas.filiais) {
        for (const FinanceiroSeries &series : filial.series) {
            for (const FinanceiroPoint &point : series.points)
                table.rows.append({filial.nome, series.label, point.date.date(), point.value});
        }
    }
    return table;
}

QList<ExportTable> financeiro(const DashboardData &data)
{
    return {contas(QStringLiteral("Contas a receber"), data.financeiro.contasReceber),
            contas(QStringLiteral("Contas a pagar"), data.financeiro.contasPagar)};
}

ExportTable items(const DashboardData &data)
{
    ExportTable table{QStringLiteral("Itens"),
                      {{QStringLiteral("Filial"), Kind::text},
                       {QStringLiteral("Codigo"), Kind::text},
                       {QStringLiteral("Produto"), Kind::text},
                       {QStringLiteral("Preco atual"), Kind::money},
                       {QStringLiteral("Custo final"), Kind::money},
                       {QStringLiteral("Estoque"), Kind::number, 3}},
                      {}};
    for (const StorePrices &store : data.operacional.precos.storePrices) {
        for (const StoreProductPrice &product : store.products) {
            table.rows.append({store.storeName,
                               product.productCode,
                               product.productName,
                               product.currentPrice,
                               optionalNumber(product.finalCost),
                               optionalNumber(product.stockBalance)});
        }
    }
    return table;
}

const OperationalBenchmarkScreen *benchmarkScreen(const QWidget *page)
{
    if (!page)
        return nullptr;
    if (const auto *screen = qobject_cast<const OperationalBenchmarkScreen *>(page))
        return screen;
    return page->findChild<const OperationalBenchmarkScreen *>();
}

// The store comparison, then what the benchmark page shows once its catalog
// is loaded: the store ratings and the ABC classes.
QList<ExportTable> benchmark(const DashboardPageContext &context, const QWidget *page)
{
    QList<ExportTable> tables{storeComparisons(*context.data)};
    const OperationalBenchmarkScreen *screen = benchmarkScreen(page);
    if (!screen || screen->state() != OperationalBenchmarkScreen::State::Loaded ||
        !screen->catalog())
        return tables;
    const OperationalBenchmarkCatalog &catalog = *screen->catalog();
    if (!catalog.benchmarks.isEmpty())
        tables.append(operationalBenchmarkExportTable(catalog, context));
    tables.append(
        abcCurveExportTables(*context.data, catalog.abcSettings, screen->negativesOnly()));
    return tables;
}

QVariant optionalDate(const std::optional<QDateTime> &when)
{
    return when ? QVariant(when->date()) : QVariant();
}

// The promotions of the prices page, one row a product; a promotion whose
// products are not loaded yet has one row of its own.
ExportTable promotions(const DashboardData &data)
{
    ExportTable table{QStringLiteral("Promocoes"),
                      {{QStringLiteral("Filial"), Kind::text},
                       {QStringLiteral("Promocao"), Kind::text},
                       {QStringLiteral("Tipo"), Kind::text},
                       {QStringLiteral("Situacao"), Kind::text},
                       {QStringLiteral("Inicio"), Kind::date},
                       {QStringLiteral("Fim"), Kind::date},
                       {QStringLiteral("Codigo"), Kind::text},
                       {QStringLiteral("Produto"), Kind::text},
                       {QStringLiteral("Preco normal"), Kind::money},
                       {QStringLiteral("Preco promocional"), Kind::money}},
                      {}};
    for (const PricePromotion &promotion : data.operacional.precos.promotions) {
        const QVariantList head{promotion.storeName,
                                promotion.description,
                                promotion.type,
                                promotion.active ? QStringLiteral("Ativa")
                                                 : QStringLiteral("Inativa"),
                                optionalDate(promotion.startDate),
                                optionalDate(promotion.endDate)};
        if (promotion.products.isEmpty())
            table.rows.append(head);
        for (const PromotionProduct &product : promotion.products) {
            table.rows.append(head + QVariantList{product.productCode,
                                                  product.productName,
                                                  product.standardPrice,
                                                  product.promotionPrice});
        }
    }
    return table;
}

} // namespace

ExportTable operationalBenchmarkExportTable(const OperationalBenchmarkCatalog &catalog,
                                            const DashboardPageContext &context)
{
    ExportTable table{QStringLiteral("Benchmark operacional"),
                      {{QStringLiteral("Filial"), Kind::text},
                       {QStringLiteral("UF"), Kind::text},
                       {QStringLiteral("Segmento"), Kind::text},
                       {QStringLiteral("Vendas"), Kind::money},
                       {QStringLiteral("Cupons"), Kind::number, 0},
                       {QStringLiteral("Ticket medio"), Kind::money},
                       {QStringLiteral("Cupons por m2"), Kind::number, 2},
                       {QStringLiteral("Area por funcionario"), Kind::number, 2},
                       {QStringLiteral("Avaliacao"), Kind::text}},
                      {}};
    if (catalog.benchmarks.isEmpty())
        return table;
    const QList<detail::StoreBenchmarkResult> results = _buildResults(
        catalog, *context.data, context.startDate, context.endDate, context.selectedStores());
    for (const detail::StoreBenchmarkResult &result : results) {
        table.rows.append({result.store.shortLabel(),
                           result.benchmark.uf,
                           result.benchmark.segmento,
                           result.sales,
                           result.orders,
                           result.averageTicket,
                           optionalNumber(result.receiptsPerSquareMeter),
                           optionalNumber(result.areaPerEmployee),
                           detail::benchmarkRatingLabel(result.overallRating())});
    }
    return table;
}

QList<ExportTable> abcCurveExportTables(const DashboardData &data,
                                        const AbcCurveSettings &settings,
                                        bool negativesOnly)
{
    const QList<detail::AbcCurveGroup> groups =
        _abcGroups(data.abcCurve.products, settings, negativesOnly);
    ExportTable classes{QStringLiteral("Curva ABC"),
                        {{QStringLiteral("Classe"), Kind::text},
                         {QStringLiteral("Acumulado"), Kind::percent},
                         {QStringLiteral("SKUs"), Kind::number, 0},
                         {QStringLiteral("Venda"), Kind::money},
                         {QStringLiteral("CMV"), Kind::money},
                         {QStringLiteral("Lucro"), Kind::money},
                         {QStringLiteral("Margem"), Kind::percent}},
                        {}};
    QList<ExportTable> products;
    for (const detail::AbcCurveGroup &group : groups) {
        if (group.entries.isEmpty())
            continue; // the tab leaves out a class without products too
        const detail::AbcCurveSummary summary = group.summary();
        classes.rows.append({QStringLiteral("Classe ") + group.level,
                             group.cumulative,
                             double(group.entries.size()),
                             summary.sales,
                             summary.cost,
                             summary.profit,
                             summary.margin});
        ExportTable table{QStringLiteral("Curva ABC - Classe ") + group.level,
                          {{QStringLiteral("Descricao"), Kind::text},
                           {QStringLiteral("SKU"), Kind::text},
                           {QStringLiteral("Venda total"), Kind::money},
                           {QStringLiteral("Custo final"), Kind::money},
                           {QStringLiteral("Lucro bruto"), Kind::money},
                           {QStringLiteral("Margem"), Kind::percent},
                           {QStringLiteral("Markup"), Kind::percent}},
                          {}};
        table.rows.reserve(group.entries.size());
        for (const detail::AbcCurveEntry &entry : group.entries) {
            const AbcCurveProduct &p = *entry.product;
            table.rows.append({p.description,
                               p.sku,
                               p.salesTotal,
                               p.finalCost,
                               p.grossProfit,
                               p.marginPercent,
                               p.markupPercent});
        }
        products.append(table);
    }
    if (classes.rows.isEmpty())
        return {};
    return QList<ExportTable>{classes} + products;
}

QList<ExportTable> overviewExportTables(const DashboardPageContext &context, const QWidget *)
{
    const DashboardData &data = *context.data;
    return {distribution(QStringLiteral("Vendas por modelo"), data.salesModels),
            distribution(QStringLiteral("Formas de pagamento"), data.paymentMethods)};
}

QList<ExportTable> resumoExportTables(const DashboardPageContext &context, const QWidget *)
{
    const DashboardData &data = *context.data;
    return QList<ExportTable>{topProducts(data)} + rentabilidade(data.financeiro.rentabilidade) +
           QList<ExportTable>{monthlySales(data)};
}

QList<ExportTable> indicadoresExportTables(const DashboardPageContext &context, const QWidget *)
{
    return indicadores(context);
}

QList<ExportTable> vendasExportTables(const DashboardPageContext &context, const QWidget *)
{
    return vendas(*context.data);
}

QList<ExportTable> financeiroExportTables(const DashboardPageContext &context, const QWidget *)
{
    return financeiro(*context.data);
}

QList<ExportTable> operacionalExportTables(const DashboardPageContext &context, const QWidget *)
{
    return {items(*context.data), promotions(*context.data)};
}

QList<ExportTable> benchmarkExportTables(const DashboardPageContext &context, const QWidget *page)
{
    return benchmark(context, page);
}

QList<ExportTable> dashboardPageExportTables(DashboardPageId pageId,
                                             const DashboardPageContext &context,
                                             const QWidget *page)
{
    const auto exportTables = dashboardPage(pageId).exportTables;
    if (!exportTables)
        return {};
    QList<ExportTable> tables = exportTables(context, page);
    tables.removeIf([](const ExportTable &table) { return table.isEmpty(); });
    return tables;
}

} // namespace orvex

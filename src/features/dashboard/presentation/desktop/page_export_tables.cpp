/*
 * Builds the sheets of a dashboard export: each builder returns ExportTable values made of a
 * title, typed columns and rows of QVariant cells. dashboardPageExportTables looks up the page's
 * function, calls it with the context and the page widget, and drops the tables that come back
 * empty. Cells meet their columns by position alone, so a change to a column list needs the same
 * change in the rows, and a null QVariant leaves a cell blank. The prices and benchmark builders
 * also read the live page widget; the others work from the context, whose data pointer must be
 * set.
 */
#include "features/dashboard/presentation/desktop/page_export_tables.h"

#include "features/dashboard/domain/store_goal_ranking.h"
#include "features/dashboard/presentation/overview/share_donut_geometry.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_groups.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_evaluation.h"
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_data.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_formatters.h"
#include "features/dashboard/presentation/screens/operacional/item_formatters.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"
#include "features/dashboard/presentation/screens/operacional/price_items.h"
#include "features/dashboard/presentation/screens/vendas/vendas_chart_geometry.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_matching.h"

#include <QWidget>

namespace orvex {

namespace {

using Kind = ExportColumnKind;

// A donut card's legend, every item (the legend stops at eight) with the
// figures the card shows: the models card counts, the payments card does not,
// and an absent count reads as 0, which no sheet should claim.
ExportTable
distribution(const QString &title, const OperacionalDistributionData &data, bool withCount)
{
    // The number after a column's kind is its count of decimals, so this share is written with
    // one. Percent cells in these tables are on a 0 to 100 scale, not 0 to 1.
    ExportTable table{title,
                      {{QStringLiteral("Descrição"), Kind::text},
                       {QStringLiteral("Valor"), Kind::money},
                       {QStringLiteral("Participação"), Kind::percent, 1}},
                      {}};
    // The heading and the cell appended to each row below hang on the same flag; changing one
    // without the other would shift rows against their columns.
    if (withCount)
        table.columns.append({QStringLiteral("Quantidade"), Kind::number, 0});
    // This test comes after the columns are set, so an empty card still gives back a table with
    // its title and headings, just no rows.
    if (shareDonutIsEmpty(data.items, data.total))
        return table; // the card shows its empty message
    for (const OperacionalShareItem &item : data.items) {
        // The share is measured against the card's own total, the same one the empty test uses,
        // and not against a sum of the items made here.
        QVariantList row{item.label, item.value, item.shareOf(data.total)};
        if (withCount)
            row.append(double(item.transactions));
        table.rows.append(row);
    }
    return table;
}

// Every product of the ranking; the panel lists the first five.
ExportTable topProducts(const DashboardData &data)
{
    // Unlike the donut tables there is no test for empty data here: an empty ranking runs the loop
    // zero times and leaves a table of headings.
    ExportTable table{
        QStringLiteral("Produtos de Destaque"),
        {{QStringLiteral("Produto"), Kind::text}, {QStringLiteral("Venda"), Kind::money}},
        {}};
    for (const RankingItem &item : data.topProducts)
        table.rows.append({item.name, item.value});
    return table;
}

// Keeps "not known" apart from zero: an optional holding 0.0 gives a cell with 0, while an empty
// optional gives a null QVariant and so a blank cell.
QVariant optionalNumber(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// The whole period a KPI row covers, "01/03/2026 a 30/03/2026"; a single day
// once. The page dates the row by its first day only.
QString indicadorPeriodText(QDate start, QDate end)
{
    // Both ends go through the page's own formatter with the day step, so the dates read as they
    // do on the page.
    const QString first = formatIndicadorPeriod(start, IndicadoresAggregation::day);
    // A missing end date is treated like a single day: a start of 05/03/2026 gives "05/03/2026"
    // whether the end is invalid or that same day.
    if (!end.isValid() || end == start)
        return first;
    return first + QStringLiteral(" a ") + formatIndicadorPeriod(end, IndicadoresAggregation::day);
}

// The KPI page's columns, headed as the page heads them; a figure the answer
// does not give (a store's average price and products per receipt) is left
// blank.
QList<ExportColumn> indicadorFigureColumns(const QString &receipts)
{
    // The receipts heading is a parameter because the two KPI tables name that column differently.
    // Callers put their own leading columns before these five, and must append the five figures in
    // this order.
    return {{QStringLiteral("Vendas"), Kind::money},
            {QStringLiteral("Ticket Médio"), Kind::money},
            {receipts, Kind::number, 0},
            {QStringLiteral("Preço Médio"), Kind::money},
            {QStringLiteral("Produtos por Cupom"), Kind::number, 3}};
}

// Gives two tables from one set of KPI figures: the rows of the whole selection, then one row of
// totals for each store. The same period text is repeated in the rows of both.
QList<ExportTable> indicadores(const DashboardPageContext &context)
{
    // The KPI builder is handed just the first day of the period. The full range reaches the
    // sheets through the period text below, not through the items.
    const IndicadoresData kpis =
        detail::indicadoresFromResumo(*context.data, context.startDate, context.selectedStores());
    const QString period = indicadorPeriodText(context.startDate, context.endDate);
    ExportTable chain{QStringLiteral("Indicadores"),
                      QList<ExportColumn>{{QStringLiteral("Período"), Kind::text}} +
                          indicadorFigureColumns(QStringLiteral("Clientes (cupons)")),
                      {}};
    // The two optional figures go through optionalNumber, so a figure without a value stays blank
    // instead of turning into 0.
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
        // A store without items has nothing to total and gets no row. The constFirst() calls below
        // also need a list that isn't empty.
        if (group.items.isEmpty())
            continue;
        const IndicadorTotals totals = group.totals();
        // Average price and products per receipt are ratios, which can't be added up over several
        // items. They are taken from the item when the store has exactly one; with two or more,
        // both cells stay blank while sales, ticket and receipts come from the totals.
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

// Cuts the time of day off and keeps the date, as the date columns expect. An absent value and an
// invalid QDateTime both give a blank cell; validity is tested after presence, so an empty
// optional is not dereferenced.
QVariant optionalDate(const std::optional<QDateTime> &when)
{
    return when && when->isValid() ? QVariant(when->date()) : QVariant();
}

// Text made of spaces counts as no text: "  " gives a blank cell and " 12 " gives "12".
QVariant textOrBlank(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QVariant() : QVariant(trimmed);
}

// "Vendas do Mês por Filial" of the sales page, its rows as the chart lists
// them: the selected stores, by their labels, largest total first; dated by
// the calendar month of the period's last day, which the figures cover. A
// goal of 0 has no attainment to show (the strip reads 0%).
ExportTable monthlySales(const DashboardPageContext &context)
{
    ExportTable monthly{QStringLiteral("Vendas do Mês por Filial"),
                        {{QStringLiteral("Código"), Kind::text},
                         {QStringLiteral("Filial"), Kind::text},
                         {QStringLiteral("Período"), Kind::text},
                         {QStringLiteral("Vendas"), Kind::money},
                         {QStringLiteral("Meta"), Kind::money},
                         {QStringLiteral("Atingido"), Kind::percent, 0}},
                        {}};
    // Without comparative data the table goes back with headings and no rows. The test is needed
    // here although comparativos makes it too, because the summary page calls this function
    // directly.
    if (!context.data->comparative)
        return monthly;
    const QDate last = context.endDate;
    // The month is taken from the last day of the period, whatever its first day: a period ending
    // 15/02/2026 is labelled "01/02/2026 a 28/02/2026". An invalid end date leaves the text empty,
    // since no month can be worked out.
    const QString month =
        last.isValid() ? indicadorPeriodText(QDate(last.year(), last.month(), 1),
                                             QDate(last.year(), last.month(), last.daysInMonth()))
                       : QString();
    for (const MonthlyStoreSale &store :
         monthlyStoreRows(context.data->comparative->monthlyStoreSales, context.selectedStores())) {
        // Store codes are padded with zeros to two digits, so 7 becomes "07" while 123 stays
        // "123"; the column is text so the zero survives. Attainment is sales over goal times 100:
        // 50000 of 80000 gives 62.5, rounded only by the column's format. The goal must be above
        // 0, which also rules out dividing by zero.
        monthly.rows.append(
            {QStringLiteral("%1").arg(store.storeId, 2, 10, QLatin1Char('0')),
             store.storeName,
             month,
             store.total,
             store.goal,
             store.goal > 0 ? QVariant(store.total / store.goal * 100) : QVariant()});
    }
    return monthly;
}

// "Metas por filial" of the summary's goals view, in its order: the share of
// a store without a goal, and the pace of a store that needs none, are empty.
ExportTable goalRanking(const DashboardPageContext &context)
{
    ExportTable table{QStringLiteral("Metas por filial"),
                      {{QStringLiteral("Filial"), Kind::text},
                       {QStringLiteral("Vendas no mês"), Kind::money},
                       {QStringLiteral("Meta"), Kind::money},
                       {QStringLiteral("Atingido"), Kind::percent, 1},
                       {QStringLiteral("Ritmo necessário por dia"), Kind::money},
                       {QStringLiteral("Situação"), Kind::text}},
                      {}};
    if (!context.data->comparative)
        return table;
    // The pacing needs a moment in time, not just a date. When the context carries no valid now,
    // midnight at the start of its today stands in.
    const QDateTime now =
        context.now.isValid() ? context.now : QDateTime(context.today, QTime(0, 0));
    // The ranking is given the full store list plus the selected ids, where the other tables here
    // pass the already selected stores. The pacing input is worked out once from the period's end
    // and the moment above, and serves the whole ranking.
    for (const StoreGoalStanding &standing :
         storeGoalRanking(context.stores,
                          context.selectedStoreIds,
                          context.data->comparative->monthlyStoreSales,
                          summaryMonthPacingInput(*context.data, context.endDate, now))) {
        // The order of the tests decides the label. A missing goal is caught first, since reaching
        // it or lagging behind means nothing without one; a reached goal comes next, so it wins
        // over the pace test; what is left is on pace.
        const QString state = !standing.hasGoal()      ? QStringLiteral("Sem meta definida")
                              : standing.goalReached() ? QStringLiteral("Meta atingida")
                              : standing.behindPace()  ? QStringLiteral("Abaixo do ritmo")
                                                       : QStringLiteral("No ritmo");
        // Goal, share and daily pace are each blank on their own account, so a store without a
        // goal still shows its label, its sales and its state.
        table.rows.append({standing.label,
                           standing.monthToDate,
                           standing.goal ? QVariant(*standing.goal) : QVariant(),
                           optionalNumber(standing.shareReached),
                           optionalNumber(standing.pacing.requiredPerDay),
                           state});
    }
    return table;
}

// The "Comparativos" tab: the daily chart's days and the two store charts.
QList<ExportTable> comparativos(const DashboardPageContext &context)
{
    // Here the answer is no tables at all, not empty ones, so the sales page is left with its two
    // hourly tables.
    if (!context.data->comparative)
        return {};
    const ComparativeSalesData &comparative = *context.data->comparative;
    ExportTable days{
        QStringLiteral("Vendas diárias"),
        {{QStringLiteral("Data"), Kind::date}, {QStringLiteral("Vendas"), Kind::money}},
        {}};
    // The points carry a date and time; only the date goes to the sheet.
    for (const DailySalePoint &point : comparative.dailySales)
        days.rows.append({point.date.date(), point.total});
    ExportTable stores{
        QStringLiteral("Comparação de Vendas por Filial"),
        {{QStringLiteral("Filial"), Kind::text}, {QStringLiteral("Vendas"), Kind::money}},
        {}};
    // These rows come from the store series of the comparison, narrowed to the selected stores,
    // whereas the monthly table that follows reads the monthly store sales.
    for (const detail::StoreTotal &store :
         storeComparisonRows(comparative.storeSeries, context.selectedStores()))
        stores.rows.append({store.name, store.total});
    return {days, stores, monthlySales(context)};
}

// An hourly list as the page ranks it, largest first; the page shows no
// count of receipts, and a slot without one reads as 0.
void appendHourlyRows(ExportTable &table,
                      const QList<HourlySaleSlot> &hourSlots,
                      const QString &store)
{
    // The order of the rows is the one rankedSlots gives, not the order of the hours in the data.
    for (const HourlySaleSlot &slot : rankedSlots(hourSlots)) {
        QVariantList row{slot.rangeLabel(), slot.total, slot.share};
        // A null store name is the sign for a table without a store column. The test is isNull and
        // not isEmpty, so a name that is empty but not null still gets its cell and the row keeps
        // in step with the columns.
        if (!store.isNull())
            row.prepend(store);
        table.rows.append(row);
    }
}

QList<ExportColumn> hourlyColumns()
{
    // Shared by both hourly tables. The table by store puts its own column in front, which matches
    // the name that appendHourlyRows puts in front of each row.
    return {{QStringLiteral("Faixa"), Kind::text},
            {QStringLiteral("Vendas"), Kind::money},
            {QStringLiteral("Participação"), Kind::percent, 2}};
}

// Both tabs: "Detalhes por Hora" and, when the page shows its carousel (more
// than one store), each store's hours; then the comparisons.
QList<ExportTable> vendas(const DashboardPageContext &context)
{
    const DashboardData &data = *context.data;
    ExportTable hours{QStringLiteral("Detalhes por Hora"), hourlyColumns(), {}};
    // The null QString tells appendHourlyRows to leave the store cell out, because this table has
    // no such column.
    appendHourlyRows(hours, data.hourlySlots, QString());
    ExportTable byStore{QStringLiteral("Vendas por Filial"), hourlyColumns(), {}};
    byStore.columns.prepend({QStringLiteral("Filial"), Kind::text});
    // With a single store the rows would belong to that store alone, as the page shows no carousel
    // then; the table keeps its headings and stays without rows.
    if (data.storeHourlySales.size() > 1) {
        for (const StoreHourlySales &store : data.storeHourlySales)
            appendHourlyRows(byStore, store.hourlySlots, store.storeName);
    }
    // The order of this list is the order of the tables handed back: the hours, the hours by
    // store, then the comparison tables if there are any.
    return QList<ExportTable>{hours, byStore} + comparativos(context);
}

// The summary page's gross profitability: each section as its tile shows it,
// with its share of the panel's sales, and the products of each, with their
// share of their section's sales.
QList<ExportTable> rentabilidade(const RentabilidadeData &data)
{
    ExportTable sections{QStringLiteral("Rentabilidade por seção"),
                         {{QStringLiteral("Seção"), Kind::text},
                          {QStringLiteral("Venda"), Kind::money},
                          {QStringLiteral("Custo"), Kind::money},
                          {QStringLiteral("Lucro"), Kind::money},
                          {QStringLiteral("Margem"), Kind::percent, 2},
                          {QStringLiteral("Participação"), Kind::percent, 2}},
                         {}};
    // Built apart from the list because the flag set next is not among the values given in the
    // braces of a column. It has to be set before the column is copied into the table below.
    ExportColumn quantity{QStringLiteral("Qtd"), Kind::number, 2};
    quantity.wholeWithoutDecimals = true; // Qtd 3, Qtd 2,50
    ExportTable products{QStringLiteral("Rentabilidade por produto"),
                         {{QStringLiteral("Seção"), Kind::text},
                          {QStringLiteral("Produto"), Kind::text},
                          quantity,
                          {QStringLiteral("Venda"), Kind::money},
                          {QStringLiteral("Lucro bruto"), Kind::money},
                          {QStringLiteral("Margem"), Kind::percent, 2},
                          {QStringLiteral("Participação"), Kind::percent, 2}},
                         {}};
    // Both tables are already set up by now, so the caller gets the same two tables with or
    // without data, and only the rows differ.
    if (!data.hasData())
        return {sections, products}; // the panel is not shown
    // A whole of 0 gives a share of 0 and no division. A section that sold 200 of the panel's 1000
    // gets 20, and a product that sold 50 of those 200 gets 25: the two calls below use different
    // wholes.
    const auto share = [](double part, double whole) {
        return whole == 0 ? 0.0 : part / whole * 100;
    };
    for (const RentabilidadeSecaoData &section : data.secoes) {
        sections.rows.append({section.nome,
                              section.vendaTotal,
                              section.ultimoCusto,
                              section.lucroBruto,
                              section.margemBruta,
                              share(section.vendaTotal, data.vendaTotal)});
        // The section's name is repeated in each product row, so a row still tells where it
        // belongs after the sheet is sorted or filtered. A section without products keeps its row
        // in the first table and adds none here.
        for (const RentabilidadeProdutoData &product : section.produtos) {
            products.rows.append({section.nome,
                                  product.nome,
                                  product.quantidade,
                                  product.vendaTotal,
                                  product.lucroBruto,
                                  product.margemBruta,
                                  share(product.vendaTotal, section.vendaTotal)});
        }
    }
    return {sections, products};
}

// One receivables or payables panel: a row per point of each store's lines,
// the stores the panel pages through, none while it shows its empty state.
ExportTable contas(const QString &title, const ContasFiliaisData &contas)
{
    ExportTable table{title,
                      {{QStringLiteral("Loja"), Kind::text},
                       {QStringLiteral("Série"), Kind::text},
                       {QStringLiteral("Data"), Kind::date},
                       {QStringLiteral("Valor"), Kind::money}},
                      {}};
    // The panel's own test decides, so the rows and the panel's empty state can't disagree.
    if (!contas.hasData())
        return table;
    // The nested lists are laid flat, one point to a row: a store with two lines of 30 points each
    // gives 60 rows, told apart by the store and series cells.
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
    // Receivables and payables share one builder and so the same columns; the title and the source
    // are all that differ.
    return {contas(QStringLiteral("Contas a Receber por Loja"), data.financeiro.contasReceber),
            contas(QStringLiteral("Contas a Pagar por Loja"), data.financeiro.contasPagar)};
}

// The first cost the page takes as the cost of goods sold, when any is known.
std::optional<double> knownCmv(const StoreProductPrice &product)
{
    // The order of this list is the rule: the first cost that holds a value wins. With no final
    // cost, an accounting cost of 8.50 and a cost price of 9.00, the answer is 8.50.
    for (const std::optional<double> &cost : {product.finalCost,
                                              product.accountingCost,
                                              product.costPrice,
                                              product.averageCost,
                                              product.registeredPurchasePrice,
                                              product.lastPurchasePrice}) {
        // Tests whether a cost is present, not whether it is above zero, so a recorded cost of 0
        // is taken and ends the search.
        if (cost)
            return cost;
    }
    return std::nullopt;
}

QList<ExportColumn> itemColumns()
{
    // The 22 columns returned here pair by position with the 22 cells of itemRow; add, drop or
    // move a column in both.
    ExportColumn stock{QStringLiteral("Saldo"), Kind::number, 3};
    stock.wholeWithoutDecimals = true; // 12, but 12,500
    // Copied after the flag is set, so received quantities are written like the stock, with up to
    // three decimals and none for a whole number. Only the title changes.
    ExportColumn received = stock;
    received.title = QStringLiteral("Qtd. entrada");
    return {{QStringLiteral("Produto"), Kind::text},
            {QStringLiteral("Código interno"), Kind::text},
            {QStringLiteral("Barras"), Kind::text},
            {QStringLiteral("UN"), Kind::text},
            {QStringLiteral("Loja"), Kind::text},
            {QStringLiteral("Filial"), Kind::text},
            stock,
            {QStringLiteral("Custo"), Kind::money},
            {QStringLiteral("Custo médio"), Kind::money},
            {QStringLiteral("CMV"), Kind::money},
            {QStringLiteral("Preço atual"), Kind::money},
            {QStringLiteral("Alterar para"), Kind::money},
            {QStringLiteral("Últ. venda"), Kind::money},
            {QStringLiteral("Data venda"), Kind::date},
            {QStringLiteral("Lucro bruto"), Kind::money},
            {QStringLiteral("Markup"), Kind::percent, 1},
            {QStringLiteral("Margem"), Kind::percent, 1},
            {QStringLiteral("Nota entrada"), Kind::text},
            {QStringLiteral("Últ. entrada"), Kind::date},
            received,
            {QStringLiteral("Preço compra"), Kind::money},
            {QStringLiteral("Fornecedor"), Kind::text}};
}

// One row of an item as the store table shows it. A figure the answer does
// not give is blank where the table writes 0: a store without the product
// (the table says "Sem cadastro de preço"), a price of 0 ("Sem preço de
// venda"), and the profit figures of a product without any known cost.
QVariantList itemRow(const detail::ProductWithStore &row)
{
    const StoreProductPrice &p = row.product;
    // Starts without a value and is filled only for a store that has a price record with a price
    // other than 0. The price cell and the profit figures both depend on it.
    std::optional<double> price;
    if (row.hasPriceRecord && p.currentPrice != 0)
        price = p.currentPrice;
    // Costs are looked at only when the store has a price record, so a store without the product
    // gets no cost of goods sold and, through the profit test below, no profit figures.
    const std::optional<double> cmv = row.hasPriceRecord ? knownCmv(p) : std::nullopt;
    // Worked out for each row, even when price or cost is missing. The flag below decides whether
    // its figures may be written.
    const operacional::ProductProfitMetrics metrics = operacional::ProductProfitMetrics::from(p);
    // Gross profit and margin need both a price and a known cost. Markup also needs a cost other
    // than 0, because it is measured against the cost: where the metrics hold a cost of 0, profit
    // and margin are written and markup stays blank.
    const bool profit = price && cmv;
    const bool pending = row.hasPriceRecord && p.hasPendingPriceChange();
    // A lone "-" stands for no code; it is turned into an empty string, which textOrBlank then
    // makes a blank cell.
    const QString code = p.productCode.trimmed() == u"-" ? QString() : p.productCode;
    // The cells follow the order of itemColumns. The pending price is written only while a change
    // is pending, so an old requested price does not show up as a current one.
    return {p.displayDescription(),
            textOrBlank(code),
            textOrBlank(p.barcode),
            textOrBlank(p.unit),
            operacional::storeNumberLabel(row.store),
            row.store.storeName,
            optionalNumber(p.stockBalance),
            optionalNumber(p.costPrice),
            optionalNumber(p.averageCost),
            optionalNumber(cmv),
            optionalNumber(price),
            pending ? optionalNumber(p.pendingPrice) : QVariant(),
            optionalNumber(p.lastSalePrice),
            optionalDate(p.lastSaleDate),
            profit ? QVariant(metrics.grossProfit) : QVariant(),
            profit && metrics.cmv != 0 ? QVariant(metrics.markup) : QVariant(),
            profit ? QVariant(metrics.margin) : QVariant(),
            textOrBlank(p.lastPurchaseDocument),
            optionalDate(p.lastPurchaseDate),
            optionalNumber(p.lastPurchaseQuantity),
            optionalNumber(p.lastPurchasePrice),
            textOrBlank(p.lastSupplier)};
}

const PrecosOperacionalScreen *pricesScreen(const QWidget *page)
{
    // Works with no page at all, with the prices screen itself, or with a page that holds the
    // screen at any depth, as findChild searches the whole tree below. A null answer makes the
    // caller use the data in the context.
    if (!page)
        return nullptr;
    if (const auto *screen = qobject_cast<const PrecosOperacionalScreen *>(page))
        return screen;
    return page->findChild<const PrecosOperacionalScreen *>();
}

// The item view's rows, every item the filters keep (the view builds the
// first 300 tiles), one row a store of each item.
ExportTable items(const QList<detail::ItemView> &views)
{
    // An item stocked in three stores gives three rows that repeat its description and differ in
    // their store cells and figures.
    ExportTable table{QStringLiteral("Itens"), itemColumns(), {}};
    for (const detail::ItemView &view : views) {
        for (const detail::ProductWithStore &row : view.rows)
            table.rows.append(itemRow(row));
    }
    return table;
}

// The promotions view: one row a product (the tile lists the first 80); a
// promotion whose products are not loaded yet has one row of its own.
ExportTable promotions(const QList<PricePromotion> &shown)
{
    // The first eight columns describe the promotion and the last six a product in it. The rows
    // below are put together from the same two halves.
    ExportTable table{QStringLiteral("Promoções"),
                      {{QStringLiteral("Filial"), Kind::text},
                       {QStringLiteral("Descrição"), Kind::text},
                       {QStringLiteral("Produtos"), Kind::number, 0},
                       {QStringLiteral("Tipo"), Kind::text},
                       {QStringLiteral("Situação"), Kind::text},
                       {QStringLiteral("Início"), Kind::date},
                       {QStringLiteral("Fim"), Kind::date},
                       {QStringLiteral("Origem"), Kind::text},
                       {QStringLiteral("Código"), Kind::text},
                       {QStringLiteral("Produto"), Kind::text},
                       {QStringLiteral("Padrão"), Kind::money},
                       {QStringLiteral("Promoção"), Kind::money},
                       {QStringLiteral("Variação"), Kind::percent, 1},
                       {QStringLiteral("Solicitado"), Kind::money}},
                      {}};
    for (const PricePromotion &promotion : shown) {
        const bool editable = detail::isEditablePromotion(promotion);
        // Built once for each promotion and put in front of each of its products, so a promotion
        // with ten products repeats these eight cells ten times.
        const QVariantList head{
            promotion.storeName,
            promotion.description,
            double(promotion.productCount),
            promotion.type,
            promotion.active ? QStringLiteral("Ativa") : QStringLiteral("Inativa"),
            optionalDate(promotion.startDate),
            optionalDate(promotion.endDate),
            editable ? QStringLiteral("Manual editavel") : QStringLiteral("Somente consulta")};
        // This row has just the eight promotion cells, and nothing fills the six product columns.
        // The loop that follows does not run for an empty list, so the promotion is not written
        // twice.
        if (promotion.products.isEmpty())
            table.rows.append(head);
        for (const PromotionProduct &product : promotion.products) {
            // Needs both the pending status and a requested price. The second half also guards the
            // dereference in the last cell of the row.
            const bool pending = product.hasPendingStatus() && product.pendingPrice;
            // The variation is measured against the standard price, so it is left blank when that
            // price is 0.
            table.rows.append(head +
                              QVariantList{textOrBlank(product.productCode),
                                           product.productName,
                                           product.standardPrice,
                                           product.promotionPrice,
                                           product.standardPrice != 0
                                               ? QVariant(detail::promotionVariation(product))
                                               : QVariant(),
                                           pending ? QVariant(*product.pendingPrice) : QVariant()});
        }
    }
    return table;
}

// The prices page as it stands, filters included; without the page, as it
// opens (no search, every store, "Só revenda").
QList<ExportTable> precos(const DashboardPageContext &context, const QWidget *page)
{
    // An open screen comes before the context: its matching lists follow the filters the user has
    // set, which the context does not carry.
    if (const PrecosOperacionalScreen *screen = pricesScreen(page))
        return {items(screen->matchingItems()), promotions(screen->matchingPromotions())};
    const PriceDashboardData &data = context.data->operacional.precos;
    // The filter's fields are filled by position, so a new or moved field in PriceFilter has to be
    // followed here. The closing true is "Só revenda", switched on as when the page opens.
    const detail::PriceFilter opening{context.selectedStores(), QString(), QString(), true};
    return {items(detail::filteredItemViews(data.storePrices, opening)),
            promotions(detail::filteredPromotions(data.promotions, std::nullopt, QString()))};
}

const OperationalBenchmarkScreen *benchmarkScreen(const QWidget *page)
{
    // The same search as pricesScreen: the page itself first, then the widgets below it, and null
    // when neither is a benchmark screen.
    if (!page)
        return nullptr;
    if (const auto *screen = qobject_cast<const OperationalBenchmarkScreen *>(page))
        return screen;
    return page->findChild<const OperationalBenchmarkScreen *>();
}

// What the benchmark page shows once its catalog is loaded: the store
// ratings and the ABC classes.
QList<ExportTable> benchmark(const DashboardPageContext &context, const QWidget *page)
{
    // There is no fallback to the context here as there is for prices, because the catalog is read
    // from the screen. Without a screen the export has no benchmark tables.
    const OperationalBenchmarkScreen *screen = benchmarkScreen(page);
    // The order matters: the screen is tested before its state and catalog are read, and the
    // catalog before it is dereferenced below.
    if (!screen || screen->state() != OperationalBenchmarkScreen::State::Loaded ||
        !screen->catalog())
        return {};
    const OperationalBenchmarkCatalog &catalog = *screen->catalog();
    QList<ExportTable> tables;
    // The ratings need store profiles to compare with, but the ABC classes do not, so an empty
    // benchmark list drops the first table and still lets the others through.
    if (!catalog.benchmarks.isEmpty())
        tables.append(operationalBenchmarkExportTable(catalog, context));
    // The class limits come from the catalog and the negatives switch from the screen, so the
    // sheets list the same products as the tab. The whole list of tables is appended at once and
    // may be empty.
    tables.append(
        abcCurveExportTables(*context.data, catalog.abcSettings, screen->negativesOnly()));
    return tables;
}

} // namespace

// Also callable without a benchmark screen, given a catalog and a context. It therefore tests for
// an empty benchmark list itself, although the builder above already does.
ExportTable operationalBenchmarkExportTable(const OperationalBenchmarkCatalog &catalog,
                                            const DashboardPageContext &context)
{
    ExportTable table{QStringLiteral("Benchmark operacional"),
                      {{QStringLiteral("Filial"), Kind::text},
                       {QStringLiteral("UF"), Kind::text},
                       {QStringLiteral("Segmento"), Kind::text},
                       {QStringLiteral("Vendas"), Kind::money},
                       {QStringLiteral("Cupons"), Kind::number, 0},
                       {QStringLiteral("Dias"), Kind::number, 0},
                       {QStringLiteral("Ticket medio"), Kind::money},
                       {QStringLiteral("Cupons por m2"), Kind::number, 4},
                       {QStringLiteral("Area por funcionario"), Kind::number, 1},
                       {QStringLiteral("Avaliação"), Kind::text}},
                      {}};
    if (catalog.benchmarks.isEmpty())
        return table;
    // The results are worked out anew for the context's period and selected stores, not read from
    // the screen's cards.
    const QList<detail::StoreBenchmarkResult> results = detail::buildResults(
        catalog, *context.data, context.startDate, context.endDate, context.selectedStores());
    for (const detail::StoreBenchmarkResult &result : results) {
        // The card names the store's own state and segment; one without a
        // profile has none ("Perfil operacional nao configurado").
        const auto profile = [&result](QString OperationalBenchmarkStoreProfile::*field) {
            // The pointer to member lets one lambda read either the state or the segment. The
            // profile is tested before it is dereferenced, so a store without one gets two blank
            // cells and keeps its sales figures.
            return result.profile ? textOrBlank((*result.profile).*field) : QVariant();
        };
        // The two ratios by area are blank when they have no value, while the sales figures and
        // the rating label are written for each result.
        table.rows.append({result.store.name(),
                           profile(&OperationalBenchmarkStoreProfile::uf),
                           profile(&OperationalBenchmarkStoreProfile::segmento),
                           result.sales,
                           result.orders,
                           double(result.days),
                           result.averageTicket,
                           optionalNumber(result.receiptsPerSquareMeter),
                           optionalNumber(result.areaPerEmployee),
                           detail::benchmarkRatingLabel(result.overallRating())});
    }
    return table;
}

// Gives a summary table with one row for each class, followed by one table of products for each
// class. A class without products appears in neither.
QList<ExportTable> abcCurveExportTables(const DashboardData &data,
                                        const AbcCurveSettings &settings,
                                        bool negativesOnly)
{
    // The negatives switch is applied while the groups are formed, so the summaries and the
    // product lists below rest on the same choice of products.
    const QList<detail::AbcCurveGroup> groups =
        detail::abcGroups(data.abcCurve.products, settings, negativesOnly);
    ExportTable classes{QStringLiteral("Curva ABC"),
                        {{QStringLiteral("Classe"), Kind::text},
                         {QStringLiteral("Acumulado"), Kind::percent, 0},
                         {QStringLiteral("SKUs"), Kind::number, 0},
                         {QStringLiteral("Venda"), Kind::money},
                         {QStringLiteral("CMV"), Kind::money},
                         {QStringLiteral("Lucro"), Kind::money},
                         {QStringLiteral("Margem"), Kind::percent, 1}},
                        {}};
    // Collected apart from the summary, which is still gaining rows in this loop and has to come
    // first in the result.
    QList<ExportTable> products;
    for (const detail::AbcCurveGroup &group : groups) {
        if (group.entries.isEmpty())
            continue; // the tab leaves out a class without products too
        const detail::AbcCurveSummary summary = group.summary();
        // The summary row and the product table of a class are made in the same pass, so the
        // number of rows in the first equals the number of tables in the second.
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
                           {QStringLiteral("Margem"), Kind::percent, 1},
                           {QStringLiteral("Markup"), Kind::percent, 1}},
                          {}};
        // Each entry gives exactly one row, so the final size is known and the list need not grow
        // step by step.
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
    // No rows here means that no class had products, so there are no product tables either and
    // nothing is returned.
    if (classes.rows.isEmpty())
        return {};
    // With three classes of which one has no products, the result is three tables: the summary
    // with two rows, then the two product lists.
    return QList<ExportTable>{classes} + products;
}

// The widget parameter has no name because it is not used; it keeps the parameters that
// dashboardPageExportTables passes to a page's function.
QList<ExportTable> overviewExportTables(const DashboardPageContext &context, const QWidget *)
{
    const DashboardData &data = *context.data;
    // One sheet per donut card, as the overview shows them.
    return {distribution(QStringLiteral("Vendas por Modelo"), data.salesModels, true),
            distribution(QStringLiteral("Formas de pagamento"), data.paymentMethods, false)};
}

QList<ExportTable> resumoExportTables(const DashboardPageContext &context, const QWidget *)
{
    // Ties three sources into one list in a fixed order: the product ranking, the two
    // profitability tables, then the monthly sales and goals. The monthly table is the one the
    // sales page exports too.
    const DashboardData &data = *context.data;
    // The goals dialog of the month card edits the goals of these stores.
    return QList<ExportTable>{topProducts(data)} + rentabilidade(data.financeiro.rentabilidade) +
           QList<ExportTable>{monthlySales(context), goalRanking(context)};
}

QList<ExportTable> indicadoresExportTables(const DashboardPageContext &context, const QWidget *)
{
    return indicadores(context);
}

QList<ExportTable> vendasExportTables(const DashboardPageContext &context, const QWidget *)
{
    return vendas(context);
}

QList<ExportTable> financeiroExportTables(const DashboardPageContext &context, const QWidget *)
{
    return financeiro(*context.data);
}

QList<ExportTable> operacionalExportTables(const DashboardPageContext &context, const QWidget *page)
{
    // The page may be null: the prices are then built from the context with the filters the page
    // opens with.
    return precos(context, page);
}

QList<ExportTable> benchmarkExportTables(const DashboardPageContext &context, const QWidget *page)
{
    // The page matters more here than for prices: with null, or before the catalog has loaded, the
    // list is empty.
    return benchmark(context, page);
}

QList<ExportTable> dashboardPageExportTables(DashboardPageId pageId,
                                             const DashboardPageContext &context,
                                             const QWidget *page)
{
    // The page's entry holds the function to call, so a page gains an export by setting it there
    // and not by a new branch here.
    const auto exportTables = dashboardPage(pageId).exportTables;
    // A page without an export function is a normal case and gives an empty list.
    if (!exportTables)
        return {};
    QList<ExportTable> tables = exportTables(context, page);
    // Builders may return tables without data, and this one step takes them out for all pages.
    // Code that calls a page's own function directly gets its list unfiltered.
    tables.removeIf([](const ExportTable &table) { return table.isEmpty(); });
    return tables;
}

} // namespace orvex

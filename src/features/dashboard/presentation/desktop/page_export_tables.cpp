#include "features/dashboard/presentation/desktop/page_export_tables.h"

#include "features/dashboard/presentation/screens/indicadores/indicadores_data.h"

namespace orvex {

namespace {

using Kind = ExportColumnKind;

// Page indexes, in navigation order.
enum class Page { overview = 0, resumo, indicadores, vendas, financeiro, operacional, benchmark };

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

QList<ExportColumn> indicadorColumns()
{
    return {{QStringLiteral("Data"), Kind::date},
            {QStringLiteral("Vendas"), Kind::money},
            {QStringLiteral("Ticket medio"), Kind::money},
            {QStringLiteral("Clientes"), Kind::number, 0},
            {QStringLiteral("Preco medio"), Kind::money},
            {QStringLiteral("Produtos por cupom"), Kind::number, 2}};
}

QVariantList indicadorRow(const IndicadorItem &item)
{
    return {item.date,
            item.sales,
            item.averageTicket,
            double(item.receipts),
            item.averagePrice,
            item.productsPerReceipt};
}

QList<ExportTable> indicadores(const DashboardPageContext &context)
{
    const IndicadoresData kpis =
        _indicadoresFromResumo(*context.data, context.startDate, context.selectedStores());
    ExportTable period{QStringLiteral("Indicadores"), indicadorColumns(), {}};
    for (const IndicadorItem &item : kpis.items)
        period.rows.append(indicadorRow(item));
    ExportTable byStore{QStringLiteral("Indicadores por filial"), indicadorColumns(), {}};
    byStore.columns.prepend({QStringLiteral("Filial"), Kind::text});
    for (const IndicadorStoreGroup &group : kpis.storeGroups) {
        for (const IndicadorItem &item : group.items)
            byStore.rows.append(QVariantList{group.label} + indicadorRow(item));
    }
    return {period, byStore};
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
    QList<ExportTable> tables{hours, byStore};
    if (data.comparative) {
        ExportTable monthly{QStringLiteral("Vendas do mes por filial"),
                            {{QStringLiteral("Filial"), Kind::text},
                             {QStringLiteral("Vendas"), Kind::money},
                             {QStringLiteral("Meta"), Kind::money}},
                            {}};
        for (const MonthlyStoreSale &store : data.comparative->monthlyStoreSales)
            monthly.rows.append({store.storeName, store.total, store.goal});
        tables.append(monthly);
    }
    return tables;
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

QVariant optionalNumber(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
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

} // namespace

QList<ExportTable> dashboardPageExportTables(int pageIndex, const DashboardPageContext &context)
{
    const DashboardData &data = *context.data;
    QList<ExportTable> tables;
    switch (Page(pageIndex)) {
    case Page::overview:
        tables = {distribution(QStringLiteral("Vendas por modelo"), data.salesModels),
                  distribution(QStringLiteral("Formas de pagamento"), data.paymentMethods)};
        break;
    case Page::resumo:
        tables = {topProducts(data)};
        break;
    case Page::indicadores:
        tables = indicadores(context);
        break;
    case Page::vendas:
        tables = vendas(data);
        break;
    case Page::financeiro:
        tables = financeiro(data);
        break;
    case Page::operacional:
        tables = {items(data)};
        break;
    case Page::benchmark:
        tables = {storeComparisons(data)};
        break;
    }
    tables.removeIf([](const ExportTable &table) { return table.isEmpty(); });
    return tables;
}

} // namespace orvex

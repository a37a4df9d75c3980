/*
 * Reads the summary payload into ResumoDashboardData and decides whether the result holds anything
 * worth showing. The root parser picks each sub-object or list by its aliases and passes it to the
 * parser of its part, which in turn looks up single figures by their own aliases. Figures are
 * taken as delivered, so averages and margins are not derived from the totals beside them. The
 * emptiness checks treat periods and branch lists differently: periods need a figure other than
 * zero, lists only need an entry.
 */
#include "features/dashboard/domain/resumo_data.h"

#include "features/dashboard/domain/payload_readers.h"

namespace orvex {

using payload::summaryReader;

namespace {

// Label for a branch whose payload carries no name; shared by the two branch parsers below.
const QString kBranch = QStringLiteral("Filial");

} // namespace

ResumoSalesPeriod ResumoSalesPeriod::fromJson(const json::Object &o)
{
    ResumoSalesPeriod p;
    // The reader matches keys exactly, so each accepted spelling has to be listed: here camelCase,
    // PascalCase and the Portuguese name. A new spelling in the payload must be added to the list
    // of its field, or the figure is not found.
    p.salesTotal = summaryReader.number(o, {"salesTotal", "SalesTotal", "vendaTotal"});
    p.customerReceipts =
        summaryReader.number(o, {"customerReceipts", "CustomerReceipts", "clientesCupons"});
    p.averageTicket = summaryReader.number(o, {"averageTicket", "AverageTicket", "ticketMedio"});
    p.averagePrice = summaryReader.number(o, {"averagePrice", "AveragePrice", "precoMedio"});
    p.itemsQuantity = summaryReader.number(
        o, {"itemsQuantity", "ItemsQuantity", "items_quantity", "itens", "itensTotal"});
    p.skuCount = summaryReader.number(o, {"skuCount", "SkuCount", "sku_count", "skus", "skuTotal"});
    p.productsPerReceipt = summaryReader.number(
        o,
        {"productsPerReceipt", "ProductsPerReceipt", "products_per_receipt", "produtosPorCupom"});
    p.goal = summaryReader.number(o, {"goal", "Goal", "meta"});
    p.purchasesTotal = summaryReader.number(
        o, {"purchasesTotal", "PurchasesTotal", "purchases_total", "comprasTotal"});
    p.purchaseBonusTotal = summaryReader.number(
        o,
        {"purchaseBonusTotal", "PurchaseBonusTotal", "purchase_bonus_total", "bonificacoesTotal"});
    return p;
}

bool ResumoSalesPeriod::hasData() const
{
    // A figure added to the struct must also be added to this list; otherwise a period that
    // carries only that figure counts as empty.
    for (double value : {salesTotal,
                         customerReceipts,
                         averageTicket,
                         averagePrice,
                         itemsQuantity,
                         skuCount,
                         productsPerReceipt,
                         goal,
                         purchasesTotal,
                         purchaseBonusTotal}) {
        if (value != 0)
            return true;
    }
    return false;
}

ResumoSalesMonth ResumoSalesMonth::fromJson(const json::Object &o)
{
    ResumoSalesMonth m;
    m.salesTotal = summaryReader.number(o, {"salesTotal", "SalesTotal", "vendaTotal"});
    m.remainingDays = summaryReader.integer(o, {"remainingDays", "RemainingDays", "diasRestantes"});
    m.goal = summaryReader.number(o, {"goal", "Goal", "meta"});
    return m;
}

// Days left count as data on their own: a month with no sales and no goal but 12 remaining days
// gives true.
bool ResumoSalesMonth::hasData() const
{
    return salesTotal != 0 || remainingDays != 0 || goal != 0;
}

ResumoBranchAmount ResumoBranchAmount::fromJson(const json::Object &o)
{
    ResumoBranchAmount a;
    a.branchName = summaryReader.text(o, {"branchName", "BranchName", "filialNome"}, kBranch);
    a.amount = summaryReader.number(o, {"amount", "Amount", "valor"});
    return a;
}

ResumoBranchComparison ResumoBranchComparison::fromJson(const json::Object &o)
{
    ResumoBranchComparison c;
    c.branchName = summaryReader.text(o, {"branchName", "BranchName", "filialNome"}, kBranch);
    c.salesTotal = summaryReader.number(o, {"salesTotal", "SalesTotal", "vendaTotal"});
    c.marginPercent =
        summaryReader.number(o, {"marginPercent", "MarginPercent", "margemPercentual"});
    return c;
}

ResumoDashboardData ResumoDashboardData::fromJson(const json::Object &o)
{
    // Sub-objects and lists: the first alias present wins, even when null.
    const auto entries = [&o](json::Keys keys) {
        return summaryReader.firstPresent(o, keys);
    };
    // With {"periodSales": null, "PeriodSales": {...}} the null is chosen and the second object is
    // not consulted, unlike a search for the first usable value.
    ResumoDashboardData r;
    r.periodSales =
        ResumoSalesPeriod::fromJson(json::asObject(entries({"periodSales", "PeriodSales"})));
    r.monthSales =
        ResumoSalesMonth::fromJson(json::asObject(entries({"monthSales", "MonthSales"})));
    r.monthSalesByBranch = payload::recordsOf<ResumoBranchAmount>(
        entries({"monthSalesByBranch", "MonthSalesByBranch"}));
    r.branchComparisons = payload::recordsOf<ResumoBranchComparison>(
        entries({"branchComparisons", "BranchComparisons"}));
    r.accountsPayableByBranch = payload::recordsOf<ResumoBranchAmount>(
        entries({"accountsPayableByBranch", "AccountsPayableByBranch"}));
    r.accountsReceivableByBranch = payload::recordsOf<ResumoBranchAmount>(
        entries({"accountsReceivableByBranch", "AccountsReceivableByBranch"}));
    return r;
}

bool ResumoDashboardData::hasData() const
{
    // Branch lists count by length alone, so a single branch with an amount of 0 is data, while a
    // period or month made only of zeros is not.
    return periodSales.hasData() || monthSales.hasData() || !monthSalesByBranch.isEmpty() ||
           !branchComparisons.isEmpty() || !accountsPayableByBranch.isEmpty() ||
           !accountsReceivableByBranch.isEmpty();
}

QDebug operator<<(QDebug debug, const ResumoSalesPeriod &p)
{
    // The saver puts back the caller's stream settings when it goes out of scope, so nospace()
    // affects this record only.
    QDebugStateSaver saver(debug);
    debug.nospace() << "ResumoSalesPeriod(" << p.salesTotal << ", " << p.customerReceipts << ", "
                    << p.averageTicket << ", " << p.averagePrice << ", " << p.itemsQuantity << ", "
                    << p.skuCount << ", " << p.productsPerReceipt << ", " << p.goal << ", "
                    << p.purchasesTotal << ", " << p.purchaseBonusTotal << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const ResumoSalesMonth &m)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "ResumoSalesMonth(" << m.salesTotal << ", " << m.remainingDays << ", "
                    << m.goal << ')';
    return debug;
}

} // namespace orvex

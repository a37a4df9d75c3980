/*
 * Turns the payload's ABC curve object into a list of products and prints a product for logs.
 * AbcCurveData::fromJson finds the product list and has each record built by
 * AbcCurveProduct::fromJson. Both overloads of that method end in one template, so a product read
 * from a whole object and one read from an entry's flat members take the same keys and defaults.
 */
#include "features/dashboard/domain/abc_curve_data.h"

#include "features/dashboard/domain/payload_readers.h"

namespace orvex {

using payload::dashboardReader;

namespace {

// One reading for an Object and for the members of a list entry.
template<typename Source> AbcCurveProduct readAbcCurveProduct(const Source &o)
{
    const json::Reader &r = dashboardReader;
    AbcCurveProduct p;
    // The member's own initial value is the fallback, so "Produto" is spelled only in the struct
    // and an unnamed product keeps it.
    p.description =
        r.text(o, {"description", "Description", "descricao", "Descricao"}, p.description);
    p.sku = r.text(o, {"sku", "Sku", "codigoBarras", "CodigoBarras", "codigo", "Codigo"});
    p.salesTotal = r.firstParsableNumber(o, {"salesTotal", "SalesTotal", "vendaTotal"});
    p.costTotal = r.firstParsableNumber(o, {"costTotal", "CostTotal", "custoTotal"});
    p.profitTotal = r.firstParsableNumber(o, {"profitTotal", "ProfitTotal", "lucroTotal"});
    p.finalCost = r.firstParsableNumber(o, {"finalCost", "FinalCost", "custoFinal"});
    p.grossProfit = r.firstParsableNumber(o, {"grossProfit", "GrossProfit", "lucroBruto"});
    p.marginPercent =
        r.firstParsableNumber(o, {"marginPercent", "MarginPercent", "margemPercentual"});
    p.markupPercent =
        r.firstParsableNumber(o, {"markupPercent", "MarkupPercent", "markupPercentual"});
    return p;
}

} // namespace

AbcCurveProduct AbcCurveProduct::fromJson(const json::Object &object)
{
    return readAbcCurveProduct(object);
}

AbcCurveProduct AbcCurveProduct::fromJson(const json::FlatObject &members)
{
    return readAbcCurveProduct(members);
}

AbcCurveData AbcCurveData::fromJson(const json::Object &o)
{
    // Exact keys; a null list hides nothing, the next key is tried.
    AbcCurveData data;
    // The dashboard's stream plan uses the same key list to find these products, so a new spelling
    // belongs in kAbcProductListKeys and not here.
    data.products = payload::recordsOf<AbcCurveProduct>(
        payload::payloadReader.firstNonNull(o, kAbcProductListKeys));
    return data;
}

QDebug operator<<(QDebug debug, const AbcCurveProduct &p)
{
    // Restores the caller's stream settings on return, so nospace() does not spread to what is
    // logged next.
    QDebugStateSaver saver(debug);
    debug.nospace() << "AbcCurveProduct(" << p.description << ", " << p.sku << ", " << p.salesTotal
                    << ", " << p.costTotal << ", " << p.profitTotal << ", " << p.finalCost << ", "
                    << p.grossProfit << ", " << p.marginPercent << ", " << p.markupPercent << ')';
    return debug;
}

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <QDebug>
#include <QList>
#include <QString>

// The products of the period's ABC curve (the payload's "abcCurve" object).
// Products are read with the dashboard family: keys ignoring case, "," as
// decimal point.
namespace orvex {

// The keys of the ABC curve's product list, exact, tried in order.
inline const json::Keys kAbcProductListKeys{"products", "Products", "items", "Itens", "produtos"};

struct ORVEX_APP_EXPORT AbcCurveProduct
{
    QString description = QStringLiteral("Produto");
    QString sku;
    double salesTotal = 0;
    double costTotal = 0;
    double profitTotal = 0;
    double finalCost = 0;
    double grossProfit = 0;
    double marginPercent = 0;
    double markupPercent = 0;

    static AbcCurveProduct fromJson(const json::Object &object);
    // The same reading over the members of a list entry read while parsing.
    static AbcCurveProduct fromJson(const json::FlatObject &members);
    bool operator==(const AbcCurveProduct &) const = default;
};

} // namespace orvex
// A long list of them grows by moving its memory, not entry by entry.
Q_DECLARE_TYPEINFO(orvex::AbcCurveProduct, Q_RELOCATABLE_TYPE);
namespace orvex {

struct ORVEX_APP_EXPORT AbcCurveData
{
    QList<AbcCurveProduct> products;

    static AbcCurveData fromJson(const json::Object &object);
    bool operator==(const AbcCurveData &) const = default;
};

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const AbcCurveProduct &product);

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/abc_curve_data.h"
#include "features/dashboard/domain/operational_benchmark.h"

#include <QColor>
#include <QList>
#include <QString>

// The ABC (Pareto) classification of the period's products: sorted by sales,
// each product takes the class whose cumulative share the products before it
// have not yet reached. Pure; the ABC tab draws the groups it gives.
namespace orvex {

namespace detail {

// Points into the summary's product list, which outlives the tab.
struct ORVEX_APP_EXPORT AbcCurveEntry
{
    const AbcCurveProduct *product = nullptr;
};

struct ORVEX_APP_EXPORT AbcCurveSummary
{
    double sales = 0;
    double cost = 0;
    double profit = 0;
    double margin = 0; // profit over sales, in percent; 0 without sales

    bool operator==(const AbcCurveSummary &) const = default;
};

struct ORVEX_APP_EXPORT AbcCurveGroup
{
    QString level; // "A" to "E"
    double cumulative = 0;
    QList<AbcCurveEntry> entries; // in curve order

    AbcCurveSummary summary() const;
};

// Five groups, A to E, with the settings' cumulative shares. The class of a
// product does not depend on `negativesOnly`, which only keeps out of the
// lists the products whose profit is not below zero.
ORVEX_APP_EXPORT QList<detail::AbcCurveGroup> abcGroups(const QList<AbcCurveProduct> &products,
                                                        const AbcCurveSettings &settings,
                                                        bool negativesOnly);

ORVEX_APP_EXPORT QColor abcLevelColor(const QString &level);

} // namespace detail

} // namespace orvex

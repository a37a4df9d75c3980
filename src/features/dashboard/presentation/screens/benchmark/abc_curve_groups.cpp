/*
 * Ranks products by sales, walks down the ranking with a running total and files each product
 * under a level by the share sold before it. Groups hold pointers into the caller's products, and
 * their totals are summed from those pointers on demand, so the product list must stay alive and
 * unmoved for as long as a group is in use.
 */
#include "features/dashboard/presentation/screens/benchmark/abc_curve_groups.h"

#include "core/theme/app_theme.h"

#include <algorithm>
#include <vector>

namespace orvex {

namespace detail {

AbcCurveSummary AbcCurveGroup::summary() const
{
    AbcCurveSummary s;
    for (const AbcCurveEntry &entry : entries) {
        s.sales += entry.product->salesTotal;
        s.cost += entry.product->costTotal;
        s.profit += entry.product->profitTotal;
    }
    // Taken from the sums, not averaged per product: profits of 10 on 100 and 0 on 300 give 2.5,
    // not 5.
    s.margin = s.sales != 0 ? s.profit / s.sales * 100 : 0;
    return s;
}

} // namespace detail

QList<detail::AbcCurveGroup> detail::abcGroups(const QList<AbcCurveProduct> &products,
                                               const AbcCurveSettings &settings,
                                               bool negativesOnly)
{
    // Sorting pointers keeps a long product list where it is.
    std::vector<const AbcCurveProduct *> sorted;
    sorted.reserve(size_t(products.size()));
    double total = 0;
    for (const AbcCurveProduct &product : products) {
        sorted.push_back(&product);
        if (product.salesTotal > 0)
            total += product.salesTotal;
    }
    // Products with equal sales keep their incoming order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto *a, const auto *b) {
        return a->salesTotal > b->salesTotal;
    });

    QList<detail::AbcCurveGroup> groups;
    for (const AbcCurveLevelSetting &level : settings.levels())
        groups.append({level.label, level.cumulative, {}});

    double running = 0;
    for (const AbcCurveProduct *product : sorted) {
        // The share of the products before this one; its own sales do not count.
        const double share = total <= 0 ? 100 : running / total * 100;
        qsizetype target = groups.size() - 1; // "E" when no level is above the share
        // With limits of 50, 75 and 90, sales of 50, 30 and 20 meet shares of 0, 50 and 80: the
        // second product misses the first level because 50 is not above 50, and the third lands in
        // the third level.
        for (qsizetype i = 0; i < groups.size(); ++i) {
            if (groups.at(i).cumulative > share) {
                target = i;
                break;
            }
        }
        // Grows before the filter below, so a product left out of the lists still moves the later
        // ones along the curve.
        if (total > 0 && product->salesTotal > 0)
            running += product->salesTotal;
        if (!negativesOnly || product->profitTotal < 0)
            groups[target].entries.append({product});
    }
    return groups;
}

QColor detail::abcLevelColor(const QString &level)
{
    if (level == QLatin1String("A"))
        return QColor::fromRgba(0xFF16A34A);
    if (level == QLatin1String("B"))
        return QColor::fromRgba(0xFF84CC16);
    if (level == QLatin1String("C"))
        return QColor::fromRgba(0xFFEAB308);
    if (level == QLatin1String("D"))
        return QColor::fromRgba(0xFFF59E0B);
    if (level == QLatin1String("E"))
        return QColor::fromRgba(0xFFEA580C);
    return QColor::fromRgba(brand::teal);
}

} // namespace orvex

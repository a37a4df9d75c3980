/*
 * Turns the comparison block of the payload into SalesComparisons and prints the resulting types
 * for debugging. SalesComparisons::fromJson() first reads the current stretch, then the earlier
 * stretches, and last the stores, because storeOf() fits each store's figures to the stretches
 * already accepted. amountOf() is the shared gate for totals: it keeps "nothing sold" apart from
 * "cannot be read". An unreadable current total rejects the whole block, while an unreadable
 * stretch or store drops only that entry.
 */
#include "features/dashboard/domain/sales_comparisons.h"

#include "core/json/json_text.h"
#include "features/dashboard/domain/payload_readers.h"

#include <array>
#include <utility>

namespace orvex {

using payload::salesReader;

namespace {

// Read in both directions, by kindOf() for parsing and by nameOf() for store lookups and debug
// output. A new kind needs a row here or its stretches are dropped.
constexpr std::array<std::pair<std::string_view, SalesComparisonKind>, 4> kKinds{{
    {"yesterday", SalesComparisonKind::yesterday},
    {"sameWeekdayLastWeek", SalesComparisonKind::sameWeekdayLastWeek},
    {"sameDayLastYear", SalesComparisonKind::sameDayLastYear},
    {"previousPeriod", SalesComparisonKind::previousPeriod},
}};

// The match is exact and case-sensitive; a missing, non-text or unknown kind gives none.
std::optional<SalesComparisonKind> kindOf(const json::Value *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    for (const auto &[name, kind] : kKinds) {
        if (value->get_string() == name)
            return kind;
    }
    return std::nullopt;
}

// Gives an empty view for a kind that has no row in the table.
std::string_view nameOf(SalesComparisonKind kind)
{
    for (const auto &[name, each] : kKinds) {
        if (each == kind)
            return name;
    }
    return {};
}

// An amount of a stretch: a number, or a number text; null says nothing was sold.
struct Amount
{
    // False means absent or malformed; true with no value means an explicit null. Callers test
    // this flag before they look at the value.
    bool readable = false;
    std::optional<double> value;
};

// For example, 12.5 and the text "12,5" both give a readable 12.5, null gives readable without a
// value, and a missing key or a boolean gives unreadable.
Amount amountOf(const json::Value *value)
{
    if (!value)
        return {};
    if (value->is_null())
        return {true, std::nullopt};
    if (auto number = json::numberOf(*value))
        return {true, *number};
    if (value->is_string()) {
        if (auto parsed = salesReader.numberFromText(value->get_string()))
            return {true, *parsed};
    }
    return {};
}

// Drops the time of day. A missing or unreadable date becomes an invalid QDate and does not reject
// the entry around it.
QDate dateAt(const json::Object &object, std::string_view key)
{
    const auto date = salesReader.dateOfFirstText(object, {key});
    return date ? date->date() : QDate();
}

std::optional<SalesComparisonReference> referenceOf(const json::Object &object)
{
    const auto kind = kindOf(salesReader.value(object, "kind"));
    const Amount total = amountOf(salesReader.value(object, "total"));
    // Only the kind and the total are required. A null total passes, and the stretch is kept with
    // no total.
    if (!kind || !total.readable)
        return std::nullopt;
    return SalesComparisonReference{
        *kind, dateAt(object, "start"), dateAt(object, "end"), total.value};
}

// Builds one store's figures on the block's stretches. For stretches yesterday and previousPeriod,
// a store entry of {"yesterday": null} yields a single reference, yesterday with no total.
std::optional<StoreSalesComparison> storeOf(const json::Object &object,
                                            const QList<SalesComparisonReference> &stretches)
{
    const Amount current = amountOf(salesReader.value(object, "current"));
    if (!current.readable)
        return std::nullopt;
    StoreSalesComparison store;
    store.storeId = salesReader.integer(object, {"storeId"});
    store.storeName = salesReader.text(object, {"storeName"}, store.storeName);
    store.storeKey = salesReader.text(object, {"storeKey"});
    store.storeDocument = payload::onlyDigits(salesReader.text(object, {"storeDocument"}));
    // A null current total counts as 0 here, unlike in the references, where null stays "none".
    store.current = current.value.value_or(0);
    // Inside a store the references are an object keyed by kind name, whereas the block's own
    // references are a list of objects.
    const json::Object &byKind = json::asObject(salesReader.value(object, "references"));
    for (const SalesComparisonReference &stretch : stretches) {
        const Amount total = amountOf(salesReader.value(byKind, nameOf(stretch.kind)));
        if (!total.readable)
            continue;
        // Copying the stretch gives the store its kind and dates; only the total is the store's
        // own.
        SalesComparisonReference own = stretch;
        own.total = total.value;
        store.references.append(own);
    }
    return store;
}

} // namespace

std::optional<SalesComparisons> SalesComparisons::fromJson(const json::Value *block)
{
    if (!block || !block->is_object())
        return std::nullopt;
    const json::Object &object = block->get_object();
    const json::Value *currentValue = salesReader.value(object, "current");
    if (!currentValue || !currentValue->is_object())
        return std::nullopt;
    const json::Object &current = currentValue->get_object();
    const Amount currentTotal = amountOf(salesReader.value(current, "total"));
    if (!currentTotal.readable)
        return std::nullopt;

    SalesComparisons comparisons;
    comparisons.start = dateAt(current, "start");
    comparisons.end = dateAt(current, "end");
    comparisons.current = currentTotal.value.value_or(0);
    for (const json::Object *entry : json::objectsOf(salesReader.value(object, "references"))) {
        if (auto reference = referenceOf(*entry))
            comparisons.references.append(*reference);
    }
    // Checked after filtering, so a list holding nothing but unknown kinds or unreadable totals
    // also ends here.
    if (comparisons.references.isEmpty())
        return std::nullopt;
    const QString until = salesReader.text(object, {"until"});
    // "14:30" gives that time; an empty or differently formatted text gives an invalid QTime,
    // which stands for whole days.
    comparisons.until = QTime::fromString(until, QStringLiteral("HH:mm"));
    // Must follow the loop over the references, since storeOf() walks the accepted ones. An empty
    // store list does not reject the block.
    for (const json::Object *entry : json::objectsOf(salesReader.value(object, "stores"))) {
        if (auto store = storeOf(*entry, comparisons.references))
            comparisons.stores.append(*store);
    }
    return comparisons;
}

QDebug operator<<(QDebug debug, const SalesComparisonReference &r)
{
    // Restores the caller's stream settings on return, so nospace() does not leak into later
    // output.
    QDebugStateSaver saver(debug);
    const std::string_view name = nameOf(r.kind);
    // The length is passed along because a string_view does not promise a terminating zero.
    debug.nospace() << "SalesComparisonReference("
                    << QString::fromUtf8(name.data(), qsizetype(name.size())) << ", " << r.start
                    << ", " << r.end << ", ";
    // Keeps a stretch without sales distinguishable from a total of 0.
    if (r.total)
        debug << *r.total;
    else
        debug << "none";
    debug << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const StoreSalesComparison &s)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "StoreSalesComparison(" << s.storeId << ", " << s.storeName << ", "
                    << s.storeKey << ", " << s.storeDocument << ", " << s.current << ", "
                    << s.references << ')';
    return debug;
}

QDebug operator<<(QDebug debug, const SalesComparisons &c)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "SalesComparisons(" << c.until << ", " << c.start << ", " << c.end << ", "
                    << c.current << ", " << c.references << ", " << c.stores << ')';
    return debug;
}

} // namespace orvex

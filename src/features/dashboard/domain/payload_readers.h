#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_reader.h"
#include "core/json/json_stream.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The reader families of the BI API payloads. The API grew screen by screen
// and each group of records reads numbers written as text its own way (a "."
// as decimal point, as thousands separator, or told apart by its shape) and
// looks keys up exactly or ignoring case. A record's fromJson names the family
// its payload was written for; no record reads JSON any other way.
namespace orvex::payload {

using json::Keys;
using json::Object;
using json::Value;

// Headline metrics, rankings, store comparisons and ABC curve products: keys
// ignoring case, "," as decimal point ("1.234,56" does not parse).
inline constexpr json::Reader dashboardReader{
    json::ReaderRules{json::KeyMatch::CaseInsensitive, json::NumberText::DecimalComma}};

// Distributions, prices and promotions: keys ignoring case, "." always a
// thousands separator ("12.5" reads as 125).
inline constexpr json::Reader operationalReader{
    json::ReaderRules{json::KeyMatch::CaseInsensitive, json::NumberText::ThousandsDot}};

// The summary page's figures: exact keys, "." a thousands separator.
inline constexpr json::Reader summaryReader{
    json::ReaderRules{json::KeyMatch::Exact, json::NumberText::ThousandsDot}};

// Sales comparisons and hourly sales: exact keys, "," as decimal point and dots kept.
inline constexpr json::Reader salesReader{
    json::ReaderRules{json::KeyMatch::Exact, json::NumberText::DecimalComma}};

// Receivables, payables and profitability share the sales rules.
inline constexpr json::Reader financeReader = salesReader;

// Benchmark thresholds, store profiles and ABC settings: exact keys, the
// first key present wins even when null, the shape of a number text decides
// what its dots mean. Read through the benchmark* helpers below.
inline constexpr json::Reader benchmarkReader{
    json::ReaderRules{json::KeyMatch::Exact, json::NumberText::Normalized}};

// The summary's top level and the store directory: exact keys, nothing else.
inline constexpr json::Reader payloadReader{
    json::ReaderRules{json::KeyMatch::Exact, json::NumberText::DecimalComma}};

// Operational flag: the first boolean gives it; the first text ends the search
// and is true when it is "true" (any case) or "S" (any case); other kinds move
// on; nothing gives false.
ORVEX_APP_EXPORT bool operationalFlag(const Object &object, Keys keys);

// Benchmark family, applied to the first key present (see benchmarkReader).
// Text: null or absent gives empty text, anything else its text form, untrimmed.
ORVEX_APP_EXPORT QString benchmarkText(const Object &object, Keys keys);
// Number: a number as it is; anything else its text form normalised and
// parsed, 0 when that fails.
ORVEX_APP_EXPORT double benchmarkNumber(const Object &object, Keys keys);
// Flag: a boolean as it is; otherwise its text form is "true", "1" or "sim".
ORVEX_APP_EXPORT bool benchmarkFlag(const Object &object, Keys keys);

// The text with every character outside 0-9 removed.
ORVEX_APP_EXPORT QString onlyDigits(const QString &text);

// The records read from object entries, in order.
template<typename T> QList<T> recordsOf(const std::vector<const Object *> &objects)
{
    QList<T> records;
    records.reserve(qsizetype(objects.size()));
    for (const Object *object : objects)
        records.append(T::fromJson(*object));
    return records;
}

// A list the parser already read (see json::StreamPlan) gives those records.
template<typename T> QList<T> recordsOf(const Value *list)
{
    if (const QList<T> *streamed = json::StreamedLists::recordsFor<T>(list))
        return *streamed;
    QList<T> records;
    if (!list || !list->is_array())
        return records;
    records.reserve(qsizetype(list->get_array().size()));
    for (const Value &entry : list->get_array()) {
        if (entry.is_object())
            records.append(T::fromJson(entry.get_object()));
    }
    return records;
}

} // namespace orvex::payload

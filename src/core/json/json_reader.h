#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"
#include "core/json/json_text.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace orvex::json {

// How a number written as text is read.
enum class NumberText {
    DecimalComma, // "," becomes "."; dots are decimal points
    ThousandsDot, // dots are removed, then "," becomes "."
    Normalized,   // the shape decides (see normalizeNumberText)
};

struct ORVEX_APP_EXPORT ReaderRules
{
    KeyMatch keys = KeyMatch::Exact;
    NumberText numberText = NumberText::DecimalComma;
};

// Typed readers over a list of alias keys, tried in order. A reader family is
// one set of rules; record parsers pick the family their payload uses and
// never fail: wrong kinds fall back to the defaults.
class ORVEX_APP_EXPORT Reader
{
public:
    constexpr explicit Reader(ReaderRules rules)
        : m_rules(rules)
    {}

    ReaderRules rules() const { return m_rules; }

    const Value *value(const Object &object, std::string_view key) const;
    // The first key the object holds, even when its value is null.
    const Value *firstPresent(const Object &object, Keys keys) const;
    // The first key whose value is not null.
    const Value *firstNonNull(const Object &object, Keys keys) const;

    // First key whose value is not null and whose trimmed text form is not empty.
    QString text(const Object &object, Keys keys, const QString &fallback = {}) const;
    // text() for texts that repeat across the entries of a long list (units,
    // product types, suppliers): equal short texts share one copy.
    QString sharedText(const Object &object, Keys keys, const QString &fallback = {}) const;

    std::optional<double> numberFromText(std::string_view text) const;

    // A number is taken as it is; the first text ends the search (none when it
    // does not parse); other kinds move on to the next key.
    std::optional<double> optionalNumber(const Object &object, Keys keys) const;
    double number(const Object &object, Keys keys, double fallback = 0) const;
    // Like number(), but a text that does not parse moves on to the next key.
    double firstParsableNumber(const Object &object, Keys keys, double fallback = 0) const;
    // number() rounded half away from zero.
    qint64 integer(const Object &object, Keys keys) const;

    // The first key holding a list gives its object entries.
    std::vector<const Object *> list(const Object &object, Keys keys) const;
    // The first key holding a list gives that list; nullptr when none does.
    const Value *listValue(const Object &object, Keys keys) const;
    // The first key holding an object gives it; otherwise an empty object.
    const Object &object(const Object &object, Keys keys) const;
    // The first text that parses as an ISO 8601 date or date-time.
    std::optional<QDateTime> date(const Object &object, Keys keys) const;
    // Like date(), but the first text ends the search: none when it does not
    // parse. Other kinds move on to the next key.
    std::optional<QDateTime> dateOfFirstText(const Object &object, Keys keys) const;

    // The same readers over the members of an object read while parsing
    // (see FlatObject): the same results as over the Object of those members.
    const Value *value(const FlatObject &object, std::string_view key) const;
    const Value *firstPresent(const FlatObject &object, Keys keys) const;
    const Value *firstNonNull(const FlatObject &object, Keys keys) const;
    QString text(const FlatObject &object, Keys keys, const QString &fallback = {}) const;
    QString sharedText(const FlatObject &object, Keys keys, const QString &fallback = {}) const;
    std::optional<double> optionalNumber(const FlatObject &object, Keys keys) const;
    double number(const FlatObject &object, Keys keys, double fallback = 0) const;
    double firstParsableNumber(const FlatObject &object, Keys keys, double fallback = 0) const;
    qint64 integer(const FlatObject &object, Keys keys) const;
    std::vector<const Object *> list(const FlatObject &object, Keys keys) const;
    const Value *listValue(const FlatObject &object, Keys keys) const;
    const Object &object(const FlatObject &object, Keys keys) const;
    std::optional<QDateTime> date(const FlatObject &object, Keys keys) const;
    std::optional<QDateTime> dateOfFirstText(const FlatObject &object, Keys keys) const;

private:
    ReaderRules m_rules;
};

// ISO 8601 date or date-time; with a zone designator the result is UTC,
// without one it is local time.
ORVEX_APP_EXPORT std::optional<QDateTime> parseIsoDateTime(std::string_view text);

// "true", "1", "sim" (trimmed, any case) are true.
ORVEX_APP_EXPORT bool isTruthyText(std::string_view text);

} // namespace orvex::json

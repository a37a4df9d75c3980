/*
 * Reads typed fields from decoded JSON objects by trying a list of candidate keys in order. Every
 * Reader method wraps itself and its source in a Read, whose loops hold the search rules once for
 * both Object and FlatObject. The reader's own rules settle how a key matches and how a number
 * text is read. The searches differ mainly in what ends them: a key that is present, a value of
 * the right type, or a value that can really be used. Short texts and dates pass through
 * per-thread tables, so these need no locking and repeated values skip the conversion.
 */
#include "core/json/json_reader.h"

#include "core/formatters/number_text.h"
#include "core/json/json_flat_object.h"

#include <QTimeZone>

#include <functional>
#include <string>
#include <unordered_map>

namespace orvex::json {

namespace {

// With is_transparent here and std::equal_to<> in the tables, find() takes a string_view without
// building a std::string. Stored keys are hashed through the same string_view, so both forms of a
// text hash alike.
struct TextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// trimmedText() of a short JSON text, one copy per thread for each distinct
// text. The table is bounded: when full it starts again (the copies already
// handed out stay valid).
QString sharedTrimmedText(const Value &value)
{
    static constexpr size_t kLongestShared = 64;
    static constexpr size_t kTableLimit = 2048;
    thread_local std::unordered_map<std::string, QString, TextHash, std::equal_to<>> table;
    const std::string_view text = value.get_string();
    // The length is measured before trimming, and the untrimmed text is also the key, so "a" and "
    // a" have separate entries. Longer texts skip the table, which bounds its key text to 2048
    // entries of 64 bytes.
    if (text.size() > kLongestShared)
        return trimmedText(&value);
    if (auto found = table.find(text); found != table.end())
        return found->second;
    QString trimmed = trimmedText(&value);
    if (table.size() >= kTableLimit)
        table.clear();
    table.emplace(std::string(text), trimmed);
    return trimmed;
}

} // namespace

std::optional<double> Reader::numberFromText(std::string_view text) const
{
    switch (m_rules.numberText) {
    case NumberText::DecimalComma:
        return parseDecimalComma(text);
    case NumberText::ThousandsDot:
        return parseThousandsDot(text);
    case NumberText::Normalized:
        return parseNormalized(text);
    }
    // Reached only if the rule holds none of the enumerators above.
    return std::nullopt;
}

namespace {

// This overload and the next hide the one difference between the sources: a free find() for
// Object, a member find() for FlatObject.
const Value *lookup(const Object &object, std::string_view key, KeyMatch match)
{
    return find(object, key, match);
}

const Value *lookup(const FlatObject &object, std::string_view key, KeyMatch match)
{
    return object.find(key, match);
}

// The readers, written once for both kinds of source.
template<typename Source> struct Read
{
    // Both members are references, so a Read must not outlive the reader or the source; the
    // methods below use it within a single expression.
    const Reader &reader;
    const Source &source;

    const Value *value(std::string_view key) const
    {
        return lookup(source, key, reader.rules().keys);
    }

    // A stored null counts as present and ends the search: for {"a": null, "b": 1} and the keys a,
    // b the result is the null of "a".
    const Value *firstPresent(Keys keys) const
    {
        for (std::string_view key : keys) {
            if (const Value *found = value(key))
                return found;
        }
        return nullptr;
    }

    // Unlike firstPresent, this passes over nulls: {"a": null, "b": 1} gives the value of "b".
    // Null and missing both end as nullptr when nothing else is found.
    const Value *firstNonNull(Keys keys) const
    {
        for (std::string_view key : keys) {
            const Value *found = value(key);
            if (found && !found->is_null())
                return found;
        }
        return nullptr;
    }

    // A key whose text comes out empty is treated like a missing one, so a later key can still
    // supply the text. The fallback is returned as given.
    QString text(Keys keys, const QString &fallback) const
    {
        for (std::string_view key : keys) {
            const QString candidate = trimmedText(value(key));
            if (!candidate.isEmpty())
                return candidate;
        }
        return fallback;
    }

    QString sharedText(Keys keys, const QString &fallback) const
    {
        for (std::string_view key : keys) {
            const Value *found = value(key);
            // Only strings may go to sharedTrimmedText, because it calls get_string without a
            // check; other values and a missing key take the plain route.
            const QString candidate =
                found && found->is_string() ? sharedTrimmedText(*found) : trimmedText(found);
            if (!candidate.isEmpty())
                return candidate;
        }
        return fallback;
    }

    // The first value that is a number or a string decides. For {"a": "x", "b": 5} and the keys a,
    // b the unreadable "x" ends the search with nullopt, and "b" is not consulted.
    std::optional<double> optionalNumber(Keys keys) const
    {
        for (std::string_view key : keys) {
            const Value *found = value(key);
            if (!found)
                continue;
            if (auto number = numberOf(*found))
                return number;
            if (found->is_string())
                return reader.numberFromText(found->get_string());
        }
        return std::nullopt;
    }

    // Here an unreadable text does not end the search: {"a": "x", "b": 5} gives 5, where
    // optionalNumber gives nothing. The fallback is used only after every key has failed.
    double firstParsableNumber(Keys keys, double fallback) const
    {
        for (std::string_view key : keys) {
            const Value *found = value(key);
            if (!found)
                continue;
            if (auto number = numberOf(*found))
                return *number;
            if (found->is_string()) {
                if (auto parsed = reader.numberFromText(found->get_string()))
                    return *parsed;
            }
        }
        return fallback;
    }

    // An empty array is still an array and ends the search, so a filled list under a later key is
    // not reached. Values of other types are passed over.
    const Value *listValue(Keys keys) const
    {
        for (std::string_view key : keys) {
            const Value *found = value(key);
            if (found && found->is_array())
                return found;
        }
        return nullptr;
    }

    // The reference points into the source or to the shared empty object, so callers need no null
    // check but must keep the source alive while they use it.
    const Object &object(Keys keys) const
    {
        for (std::string_view key : keys) {
            const Value *found = value(key);
            if (found && found->is_object())
                return found->get_object();
        }
        return emptyObject();
    }

    // A text that does not parse as a date is skipped, and a later key may still give one.
    std::optional<QDateTime> date(Keys keys) const
    {
        for (std::string_view key : keys) {
            const Value *found = value(key);
            if (!found || !found->is_string())
                continue;
            if (auto parsed = parseIsoDateTime(found->get_string()))
                return parsed;
        }
        return std::nullopt;
    }

    // The first string decides even when it is no date: with "x" under the first key the result is
    // nullopt, whatever the later keys hold. Values that are not strings are skipped.
    std::optional<QDateTime> dateOfFirstText(Keys keys) const
    {
        for (std::string_view key : keys) {
            const Value *found = value(key);
            if (found && found->is_string())
                return parseIsoDateTime(found->get_string());
        }
        return std::nullopt;
    }
};

template<typename Source> Read<Source> read(const Reader &reader, const Source &source)
{
    return Read<Source>{reader, source};
}

} // namespace

const Value *Reader::value(const Object &object, std::string_view key) const
{
    return read(*this, object).value(key);
}

const Value *Reader::firstPresent(const Object &object, Keys keys) const
{
    return read(*this, object).firstPresent(keys);
}

const Value *Reader::firstNonNull(const Object &object, Keys keys) const
{
    return read(*this, object).firstNonNull(keys);
}

QString Reader::text(const Object &object, Keys keys, const QString &fallback) const
{
    return read(*this, object).text(keys, fallback);
}

QString Reader::sharedText(const Object &object, Keys keys, const QString &fallback) const
{
    return read(*this, object).sharedText(keys, fallback);
}

std::optional<double> Reader::optionalNumber(const Object &object, Keys keys) const
{
    return read(*this, object).optionalNumber(keys);
}

// The fallback covers missing keys and also an unreadable first text, since optionalNumber gives
// nullopt for both.
double Reader::number(const Object &object, Keys keys, double fallback) const
{
    return read(*this, object).optionalNumber(keys).value_or(fallback);
}

double Reader::firstParsableNumber(const Object &object, Keys keys, double fallback) const
{
    return read(*this, object).firstParsableNumber(keys, fallback);
}

// A number text follows the reader's text rule first and is rounded only afterwards.
qint64 Reader::integer(const Object &object, Keys keys) const
{
    return roundToInteger(number(object, keys));
}

// When no key holds an array, listValue gives nullptr, which objectsOf turns into an empty list.
std::vector<const Object *> Reader::list(const Object &object, Keys keys) const
{
    return objectsOf(read(*this, object).listValue(keys));
}

const Value *Reader::listValue(const Object &object, Keys keys) const
{
    return read(*this, object).listValue(keys);
}

const Object &Reader::object(const Object &object, Keys keys) const
{
    return read(*this, object).object(keys);
}

std::optional<QDateTime> Reader::date(const Object &object, Keys keys) const
{
    return read(*this, object).date(keys);
}

std::optional<QDateTime> Reader::dateOfFirstText(const Object &object, Keys keys) const
{
    return read(*this, object).dateOfFirstText(keys);
}

// From here on the same methods are repeated for FlatObject. They go through the same Read, so a
// change to a search rule belongs there and then holds for both sources.
const Value *Reader::value(const FlatObject &object, std::string_view key) const
{
    return read(*this, object).value(key);
}

const Value *Reader::firstPresent(const FlatObject &object, Keys keys) const
{
    return read(*this, object).firstPresent(keys);
}

const Value *Reader::firstNonNull(const FlatObject &object, Keys keys) const
{
    return read(*this, object).firstNonNull(keys);
}

QString Reader::text(const FlatObject &object, Keys keys, const QString &fallback) const
{
    return read(*this, object).text(keys, fallback);
}

QString Reader::sharedText(const FlatObject &object, Keys keys, const QString &fallback) const
{
    return read(*this, object).sharedText(keys, fallback);
}

std::optional<double> Reader::optionalNumber(const FlatObject &object, Keys keys) const
{
    return read(*this, object).optionalNumber(keys);
}

double Reader::number(const FlatObject &object, Keys keys, double fallback) const
{
    return read(*this, object).optionalNumber(keys).value_or(fallback);
}

double Reader::firstParsableNumber(const FlatObject &object, Keys keys, double fallback) const
{
    return read(*this, object).firstParsableNumber(keys, fallback);
}

qint64 Reader::integer(const FlatObject &object, Keys keys) const
{
    return roundToInteger(number(object, keys));
}

// Only the outer object is flat; the entries of its lists are ordinary Objects. The pointers hold
// only while the FlatObject keeps its values, so not past clear().
std::vector<const Object *> Reader::list(const FlatObject &object, Keys keys) const
{
    return objectsOf(read(*this, object).listValue(keys));
}

const Value *Reader::listValue(const FlatObject &object, Keys keys) const
{
    return read(*this, object).listValue(keys);
}

const Object &Reader::object(const FlatObject &object, Keys keys) const
{
    return read(*this, object).object(keys);
}

std::optional<QDateTime> Reader::date(const FlatObject &object, Keys keys) const
{
    return read(*this, object).date(keys);
}

std::optional<QDateTime> Reader::dateOfFirstText(const FlatObject &object, Keys keys) const
{
    return read(*this, object).dateOfFirstText(keys);
}

namespace {

std::optional<QDateTime> parseIsoDateTimeText(std::string_view trimmed)
{
    QString text = QString::fromUtf8(trimmed.data(), qsizetype(trimmed.size()));
    // Ten characters is the length of "2025-03-07", the shortest form accepted.
    if (text.size() < 10)
        return std::nullopt;
    if (text.size() > 10 && text.at(10) == QLatin1Char(' '))
        text[10] = QLatin1Char('T');

    // A date alone means midnight in local time, not in UTC.
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid())
            return std::nullopt;
        return QDateTime(date, QTime(0, 0));
    }

    // Qt reads at most milliseconds; drop further fraction digits.
    const qsizetype dot = text.indexOf(QLatin1Char('.'), 19);
    // The seconds of "2025-03-07T14:30:05" end at index 18, so only a dot at 19 starts their
    // fraction.
    if (dot == 19) {
        qsizetype end = dot + 1;
        while (end < text.size() && text.at(end).isDigit())
            ++end;
        // Extra digits are cut, not rounded, and a zone mark after them is kept. For ".1234567Z"
        // the digits end at 27, so four characters go from index 23 and ".123Z" remains.
        if (end - dot - 1 > 3)
            text.remove(dot + 4, end - dot - 4);
    }

    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    // A text without a zone stays local time as written. One with a zone mark is converted:
    // "2025-03-07T10:00:00-03:00" becomes 13:00 UTC.
    if (parsed.timeSpec() == Qt::LocalTime)
        return parsed;
    return parsed.toUTC();
}

} // namespace

std::optional<QDateTime> parseIsoDateTime(std::string_view raw)
{
    // Every local date-time costs the C library a check of the zone file, and
    // a large answer repeats the same few dates thousands of times.
    static constexpr size_t kCacheLimit = 4096;
    thread_local std::
        unordered_map<std::string, std::optional<QDateTime>, TextHash, std::equal_to<>>
            cache;
    // Trimming before the lookup lets texts that differ only in outer blanks share an entry.
    const std::string_view text = trimAscii(raw);
    if (auto found = cache.find(text); found != cache.end())
        return found->second;
    std::optional<QDateTime> parsed = parseIsoDateTimeText(text);
    if (cache.size() >= kCacheLimit)
        cache.clear();
    // Failures are stored too, as nullopt, so a repeated unreadable text is not parsed again.
    cache.emplace(std::string(text), parsed);
    return parsed;
}

// Every other text counts as false, including an empty one and numbers such as "2" or "01".
bool isTruthyText(std::string_view text)
{
    const std::string_view trimmed = trimAscii(text);
    return equalsIgnoringCase(trimmed, "true") || trimmed == "1" ||
           equalsIgnoringCase(trimmed, "sim");
}

} // namespace orvex::json

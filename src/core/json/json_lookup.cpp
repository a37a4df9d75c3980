/*
 * Finds the members of a parsed JSON object by key, under the matching mode the caller picks, and
 * turns missing or wrongly typed values into empty objects or lists. Exact and case-insensitive
 * searches first try the place where the same key text was last found on this thread, then search
 * and remember a new exact hit. The alias search starts with the exact one and goes on to other
 * spellings. Results point into the object that was passed in, so they hold while that object
 * lives unchanged.
 */
#include "core/json/json_lookup.h"

#include "core/json/json_place_hint.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace orvex::json {

namespace {

// ASCII letters alone are folded, whatever the locale; the bytes of UTF-8 letters pass through
// unchanged.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Keys are unique within an object, so an equal key at a hinted place is the
// one a search would find.
using detail::PlaceHint;

// Two keys can share a slot, for instance when their texts start 4096 bytes apart (512 slots of 8
// bytes). The later hit then replaces the earlier one, which costs a search but cannot give a
// wrong answer.
ORVEX_JSON_LINKED_TLS thread_local std::array<PlaceHint, 512> t_placeHints;

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

namespace {

PlaceHint &placeHintFor(std::string_view key)
{
    return detail::placeHintIn(t_placeHints, key);
}

// The hint may come from another, smaller object, so the index is checked before use. The text is
// compared too, because the same address can hold a different key later.
const Value *atPlaceHint(const Object &object, std::string_view key, const PlaceHint &hint)
{
    if (hint.key == key.data() && hint.index < object.size()) {
        const auto &entry = object.begin()[hint.index];
        if (entry.key() == key)
            return &entry.value();
    }
    return nullptr;
}

} // namespace

const Value *findExact(const Object &object, std::string_view key)
{
    PlaceHint &hint = placeHintFor(key);
    if (const Value *hinted = atPlaceHint(object, key, hint))
        return hinted;
    const auto found = object.find(key);
    if (found == object.end())
        return nullptr;
    // The iterator distance is the member's position. A miss leaves the slot as it was.
    hint = {key.data(), std::uint32_t(found - object.begin())};
    return &found->value();
}

const Value *findCaseInsensitive(const Object &object, std::string_view key)
{
    PlaceHint &hint = placeHintFor(key);
    if (const Value *hinted = atPlaceHint(object, key, hint))
        return hinted;
    // One walk finds the exact key, which wins wherever it is, or else the
    // first key equal ignoring case. Most keys differ in length; letters are
    // compared only when the lengths agree.
    const Value *caseless = nullptr;
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const std::string_view candidate = entry->key();
        if (candidate.size() != key.size())
            continue;
        if (candidate == key) {
            hint = {key.data(), std::uint32_t(entry - object.begin())};
            return &entry->value();
        }
        // The walk goes on after a caseless match, as the exact key may come later: "id" on
        // {"ID":1,"id":2} gives 2. Such a match is not remembered, because a hint demands equal
        // text.
        if (!caseless && equalsIgnoringCase(candidate, key))
            caseless = &entry->value();
    }
    return caseless;
}

std::string capitalize(std::string_view key)
{
    std::string result(key);
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z')
        result[0] = char(result[0] - 'a' + 'A');
    return result;
}

// An underscore goes in where a lower-case letter or digit meets a capital, so "page2Size" gives
// "page2_size", while a run of capitals stays together: "URLPath" gives "urlpath".
std::string toSnakeCase(std::string_view key)
{
    std::string result;
    result.reserve(key.size() + 4);
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        result.push_back(lowerAscii(c));
        const bool lowerOrDigit = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (lowerOrDigit && i + 1 < key.size() && key[i + 1] >= 'A' && key[i + 1] <= 'Z')
            result.push_back('_');
    }
    return result;
}

const Value *findWithAliases(const Object &object, std::string_view key)
{
    if (const Value *exact = findExact(object, key))
        return exact;
    const std::string capitalised = capitalize(key);
    // The built spellings are local strings whose addresses mean nothing in the next call, so they
    // are looked up without a hint.
    if (const Value *value = object.if_contains(capitalised))
        return value;
    const std::string snake = toSnakeCase(key);
    if (const Value *value = object.if_contains(snake))
        return value;
    for (const auto &entry : object) {
        // The first match in object order wins: "tenantId" finds "TENANT_ID" here.
        if (equalsIgnoringCase(entry.key(), key) || equalsIgnoringCase(entry.key(), snake))
            return &entry.value();
    }
    return nullptr;
}

const Value *find(const Object &object, std::string_view key, KeyMatch match)
{
    switch (match) {
    case KeyMatch::Exact:
        return findExact(object, key);
    case KeyMatch::CaseInsensitive:
        return findCaseInsensitive(object, key);
    case KeyMatch::Aliases:
        return findWithAliases(object, key);
    }
    return nullptr;
}

const Object &emptyObject()
{
    static const Object empty;
    return empty;
}

const Object &asObject(const Value *value)
{
    if (value && value->is_object())
        return value->get_object();
    return emptyObject();
}

// The pointers lead into the list, and skipped entries shift positions: [1, {}] gives one pointer,
// at index 0.
std::vector<const Object *> objectsOf(const Value *value)
{
    std::vector<const Object *> result;
    if (!value || !value->is_array())
        return result;
    const Array &array = value->get_array();
    result.reserve(array.size());
    for (const Value &entry : array) {
        if (entry.is_object())
            result.push_back(&entry.get_object());
    }
    return result;
}

} // namespace orvex::json

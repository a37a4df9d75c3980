/*
 * Stores the members of a JSON object in one flat list, with all key text in a single buffer, and
 * finds them by exact, case-insensitive or alias match. Adding a member appends its key text
 * first, then settles the key and assigns the value. Each key also sets one of 128 shape bits,
 * which lets most lookups of absent keys end without a scan. A table of place hints, shared by the
 * objects of a thread, remembers where a key was last found.
 */
#include "core/json/json_flat_object.h"

#include "core/json/json_place_hint.h"

#include <array>
#include <cstring>

namespace orvex::json {

namespace {

// Keys equal ignoring ASCII case have the same shape: setting bit 0x20 turns
// 'A'-'Z' into 'a'-'z' and leaves two bytes that were equal equal.
unsigned shapeOf(std::string_view key)
{
    if (key.empty())
        return 0;
    const unsigned first = static_cast<unsigned char>(key.front()) | 0x20u;
    const unsigned last = static_cast<unsigned char>(key.back()) | 0x20u;
    // "id" and "ID" both give 2 * 13 + 105 * 5 + 100 = 651, and 651 & 127 is 11. Different keys
    // may share a shape, so a set bit only means that a scan is worthwhile.
    return unsigned(key.size() * 13 + first * 5 + last) & 127u;
}

using detail::PlaceHint;

// As in the Object lookups, with a table of its own.
ORVEX_JSON_LINKED_TLS thread_local std::array<PlaceHint, 256> t_flatHints;

PlaceHint &hintFor(std::string_view key)
{
    return detail::placeHintIn(t_flatHints, key);
}

} // namespace

FlatObject::FlatObject(boost::json::storage_ptr storage)
    : m_storage(std::move(storage))
{
    m_members.reserve(32);
    m_keyText.reserve(1024);
}

void FlatObject::clear()
{
    m_members.clear();
    m_keyText.clear();
    // The start goes back together with the text, because valueOfKey takes everything from there
    // to the end as the pending key.
    m_keyStart = 0;
    m_shapes[0] = m_shapes[1] = 0;
}

bool FlatObject::mayHold(std::string_view key) const
{
    const unsigned shape = shapeOf(key);
    return (m_shapes[shape >> 6] >> (shape & 63)) & 1u;
}

const FlatObject::Member *FlatObject::exactMember(std::string_view key) const
{
    for (const Member &member : m_members) {
        if (member.keySize == key.size() && keyOf(member) == key)
            return &member;
    }
    return nullptr;
}

// Turns the pending key text into a member and returns the place for its value. Use the reference
// before adding another member, since growth can move the list.
Value &FlatObject::valueOfKey()
{
    const std::string_view key(m_keyText.data() + m_keyStart, m_keyText.size() - m_keyStart);
    const unsigned shape = shapeOf(key);
    std::uint64_t &shapes = m_shapes[shape >> 6];
    const std::uint64_t bit = std::uint64_t(1) << (shape & 63);
    // A clear bit proves the key is new, so the scan for a repeated key is needed only when the
    // bit is set.
    if (shapes & bit) {
        if (const Member *repeated = exactMember(key)) {
            // As boost::json builds an object: the first place, the last value.
            m_keyText.resize(m_keyStart);
            return const_cast<Member *>(repeated)->value;
        }
    }
    shapes |= bit;
    Member &member = m_members.emplace_back(m_storage);
    // Members hold offsets, not pointers, so their keys survive a reallocation of the text buffer.
    member.keyOffset = std::uint32_t(m_keyStart);
    member.keySize = std::uint32_t(key.size());
    m_keyStart = m_keyText.size();
    return member.value;
}

void FlatObject::add(std::string_view key, Value value)
{
    appendToKey(key);
    valueOfKey() = std::move(value);
}

const FlatObject::Member *FlatObject::atHint(std::string_view key) const
{
    const PlaceHint &hint = hintFor(key);
    // Hints compare the address of the key's characters, which is cheap but proves nothing: the
    // hint may come from another object or from memory used again. The index and the key text are
    // checked too, so a stale hint is only a miss.
    if (hint.key == key.data() && hint.index < m_members.size()) {
        const Member &member = m_members[hint.index];
        if (keyOf(member) == key)
            return &member;
    }
    return nullptr;
}

void FlatObject::rememberHint(std::string_view key, const Member &member) const
{
    hintFor(key) = {key.data(), std::uint32_t(&member - m_members.data())};
}

const Value *FlatObject::findExact(std::string_view key) const
{
    if (const Member *hinted = atHint(key))
        return &hinted->value;
    if (!mayHold(key))
        return nullptr;
    const Member *member = exactMember(key);
    if (!member)
        return nullptr;
    rememberHint(key, *member);
    return &member->value;
}

const Value *FlatObject::findCaseInsensitive(std::string_view key) const
{
    if (const Member *hinted = atHint(key))
        return &hinted->value;
    // The filter also works here, as shapes ignore ASCII case.
    if (!mayHold(key))
        return nullptr;
    // The exact key wins; otherwise the earliest member equal ignoring case.
    const Member *caseless = nullptr;
    for (const Member &member : m_members) {
        if (member.keySize != key.size())
            continue;
        const std::string_view candidate = keyOf(member);
        if (candidate == key) {
            rememberHint(key, member);
            return &member.value;
        }
        if (!caseless && equalsIgnoringCase(candidate, key))
            caseless = &member;
    }
    // This match is not remembered, because a hint is accepted only when the key text is
    // identical.
    return caseless ? &caseless->value : nullptr;
}

// Tries the key as given, then capitalised, then in snake case, so an exact spelling wins over
// member order. Only after that does the earliest member equal to the key or its snake form,
// ignoring case, count.
const Value *FlatObject::findWithAliases(std::string_view key) const
{
    if (const Value *exact = findExact(key))
        return exact;
    if (const Value *value = findExact(capitalize(key)))
        return value;
    const std::string snake = toSnakeCase(key);
    if (const Value *value = findExact(snake))
        return value;
    for (const Member &member : m_members) {
        const std::string_view candidate = keyOf(member);
        if (equalsIgnoringCase(candidate, key) || equalsIgnoringCase(candidate, snake))
            return &member.value;
    }
    return nullptr;
}

const Value *FlatObject::find(std::string_view key, KeyMatch match) const
{
    switch (match) {
    case KeyMatch::Exact:
        return findExact(key);
    case KeyMatch::CaseInsensitive:
        return findCaseInsensitive(key);
    case KeyMatch::Aliases:
        return findWithAliases(key);
    }
    return nullptr;
}

} // namespace orvex::json

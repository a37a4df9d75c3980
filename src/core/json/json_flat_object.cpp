#include "core/json/json_flat_object.h"

#include <array>
#include <cstring>

namespace orvex::json {

namespace {

// Keys equal ignoring ASCII case hash alike: setting bit 0x20 of every byte
// turns 'A'-'Z' into 'a'-'z' and leaves two bytes that were equal equal.
std::uint64_t foldedHash(std::string_view key)
{
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    constexpr std::uint64_t kFold = 0x2020202020202020ull;
    std::uint64_t hash = key.size() * kMultiplier;
    const char *at = key.data();
    std::size_t left = key.size();
    while (left >= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        hash = (hash ^ (word | kFold)) * kMultiplier;
        hash ^= hash >> 32;
        at += 8;
        left -= 8;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, left);
        word |= kFold >> (8 * (8 - left));
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 32;
    }
    return hash;
}

// As in the Object lookups: where the key (told by the address of its text)
// was found last is tried first.
struct PlaceHint
{
    const char *key = nullptr;
    std::uint32_t index = 0;
};

#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local std::array<PlaceHint, 256>
    t_flatHints;

PlaceHint &hintFor(std::string_view key)
{
    return t_flatHints[(reinterpret_cast<std::uintptr_t>(key.data()) >> 3) % t_flatHints.size()];
}

constexpr std::size_t kFirstSlotCount = 64;

} // namespace

FlatObject::FlatObject(boost::json::storage_ptr storage)
    : m_storage(std::move(storage))
    , m_slots(kFirstSlotCount, kEmpty)
{
    m_members.reserve(kFirstSlotCount / 2);
    m_keyText.reserve(1024);
}

void FlatObject::clear()
{
    // Only the slots in use are freed: an entry has far fewer members than slots.
    const std::uint64_t mask = m_slots.size() - 1;
    for (std::uint32_t index = 0; index < m_members.size(); ++index) {
        std::uint64_t slot = m_members[index].hash;
        while (m_slots[slot & mask] != index)
            ++slot;
        m_slots[slot & mask] = kEmpty;
    }
    m_members.clear();
    m_keyText.clear();
    m_keyStart = 0;
}

void FlatObject::grow()
{
    m_slots.assign(m_slots.size() * 2, kEmpty);
    const std::uint64_t mask = m_slots.size() - 1;
    for (std::uint32_t index = 0; index < m_members.size(); ++index) {
        std::uint64_t slot = m_members[index].hash;
        while (m_slots[slot & mask] != kEmpty)
            ++slot;
        m_slots[slot & mask] = index;
    }
}

Value &FlatObject::valueOfKey()
{
    const std::string_view key(m_keyText.data() + m_keyStart, m_keyText.size() - m_keyStart);
    const std::uint64_t hash = foldedHash(key);
    std::uint64_t mask = m_slots.size() - 1;
    std::uint64_t slot = hash;
    for (; m_slots[slot & mask] != kEmpty; ++slot) {
        Member &member = m_members[m_slots[slot & mask]];
        if (member.hash == hash && keyOf(member) == key) {
            // As boost::json builds an object: the first place, the last value.
            m_keyText.resize(m_keyStart);
            return member.value;
        }
    }
    if ((m_members.size() + 1) * 2 > m_slots.size()) {
        grow();
        mask = m_slots.size() - 1;
        slot = hash;
        while (m_slots[slot & mask] != kEmpty)
            ++slot;
    }
    m_slots[slot & mask] = std::uint32_t(m_members.size());
    Member &member = m_members.emplace_back(m_storage);
    member.hash = hash;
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
    const std::uint64_t hash = foldedHash(key);
    const std::uint64_t mask = m_slots.size() - 1;
    for (std::uint64_t slot = hash; m_slots[slot & mask] != kEmpty; ++slot) {
        const Member &member = m_members[m_slots[slot & mask]];
        if (member.hash == hash && keyOf(member) == key) {
            rememberHint(key, member);
            return &member.value;
        }
    }
    return nullptr;
}

const Value *FlatObject::findCaseInsensitive(std::string_view key) const
{
    if (const Member *hinted = atHint(key))
        return &hinted->value;
    // The exact key wins; otherwise the earliest member equal ignoring case.
    const std::uint64_t hash = foldedHash(key);
    const std::uint64_t mask = m_slots.size() - 1;
    std::uint32_t caseless = kEmpty;
    for (std::uint64_t slot = hash; m_slots[slot & mask] != kEmpty; ++slot) {
        const std::uint32_t index = m_slots[slot & mask];
        const Member &member = m_members[index];
        if (member.hash != hash)
            continue;
        const std::string_view candidate = keyOf(member);
        if (candidate == key) {
            rememberHint(key, member);
            return &member.value;
        }
        if (index < caseless && equalsIgnoringCase(candidate, key))
            caseless = index;
    }
    return caseless == kEmpty ? nullptr : &m_members[caseless].value;
}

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

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <boost/json/storage_ptr.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::json {

// The members of one JSON object, kept as a plain list while it is parsed,
// for the record readers of long lists. An Object costs a table and a node
// per member, and a record reader then looks up several keys per field of
// which most are absent; here the members go into one reused list, and a
// small bit set of key shapes (length, first and last letter, ignoring case)
// turns most absent keys away without a walk.
//
// Lookups give what the same lookups give on the Object that
// boost::json builds from the same members in the same order: a repeated key
// keeps the place of its first appearance and the value of its last.
class ORVEX_APP_EXPORT FlatObject
{
public:
    struct ORVEX_APP_EXPORT Member
    {
        explicit Member(boost::json::storage_ptr storage)
            : value(std::move(storage))
        {}

        Value value;
        std::uint32_t keyOffset = 0;
        std::uint32_t keySize = 0;
    };

    // Values live in `storage`; clear() before it releases them.
    explicit FlatObject(boost::json::storage_ptr storage = {});

    const boost::json::storage_ptr &storage() const { return m_storage; }

    void clear();
    // Members are added as a parser reports them: the key, in one or more
    // parts, then its value, set in place (in storage()) through the
    // reference valueOfKey() gives. A repeated key gives its member's value.
    void appendToKey(std::string_view part) { m_keyText.append(part); }
    Value &valueOfKey();
    // Both steps at once; `value` should use storage() to avoid a copy.
    void add(std::string_view key, Value value);

    std::size_t size() const { return m_members.size(); }
    bool empty() const { return m_members.empty(); }
    const std::vector<Member> &members() const { return m_members; }
    std::string_view keyOf(const Member &member) const
    {
        return std::string_view(m_keyText.data() + member.keyOffset, member.keySize);
    }

    // The counterparts of findExact, findCaseInsensitive, findWithAliases and find.
    const Value *findExact(std::string_view key) const;
    const Value *findCaseInsensitive(std::string_view key) const;
    const Value *findWithAliases(std::string_view key) const;
    const Value *find(std::string_view key, KeyMatch match) const;

private:
    const Member *atHint(std::string_view key) const;
    void rememberHint(std::string_view key, const Member &member) const;
    bool mayHold(std::string_view key) const;
    const Member *exactMember(std::string_view key) const;

    boost::json::storage_ptr m_storage;
    std::vector<Member> m_members;
    std::string m_keyText;      // every key, one after the other
    std::size_t m_keyStart = 0; // of the key being added
    // Bit i: some key has shape i (see shapeOf).
    std::uint64_t m_shapes[2] = {0, 0};
};

} // namespace orvex::json

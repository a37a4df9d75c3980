#pragma once

#include "orvex/orvex_app_export.h"

#include "core/json/json_lookup.h"

#include <boost/json/parse_options.hpp>
#include <boost/json/storage_ptr.hpp>
#include <boost/system/error_code.hpp>

#include <QList>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// Reading large lists while they are parsed. A large answer is mostly a few
// long lists of small records (a store's product prices, the ABC curve). Kept
// as a tree, each of those lists costs several times its text in memory before
// a single record is read. A StreamPlan names such lists by their path; the
// parser hands each of their entries to the record reader as soon as the entry
// is complete, in a scratch arena that is recycled, and leaves a marker in the
// tree. Record readers ask StreamedLists::recordsFor() whether a list value is
// such a marker and take the records already read; any other list is read from
// the tree as before, so the result is the same either way.
namespace orvex::json {

// One step of the path from the answer's top-level object to a list.
struct ORVEX_APP_EXPORT PathStep
{
    // The keys this step accepts, compared as `match` says; empty for "any
    // entry of a list".
    std::vector<std::string> keys;
    KeyMatch match = KeyMatch::Exact;
    // The step may be left out (an envelope that some answers have).
    bool optional = false;

    static PathStep key(std::initializer_list<std::string_view> names,
                        KeyMatch match = KeyMatch::Exact);
    static PathStep optionalKey(std::initializer_list<std::string_view> names,
                                KeyMatch match = KeyMatch::Exact);
    static PathStep anyEntry();

    bool acceptsKey(std::string_view key) const;
};

// Receives the object entries of the streamed lists of one route, list by list.
class ORVEX_APP_EXPORT ListSink
{
public:
    virtual ~ListSink() = default;
    virtual const std::type_info &recordType() const = 0;
    // A new list starts; returns its number within this sink.
    virtual std::size_t beginList() = 0;
    virtual void entry(const Object &object) = 0;
    // Whether entries come as their members (the entry overload below)
    // rather than as an Object.
    virtual bool takesMembers() const { return false; }
    virtual void entry(const FlatObject &) {}
    virtual std::size_t listCount() const = 0;
};

// Records with a fromJson over the members of an entry are read from them;
// the result is the same, without building each entry as an Object first.
template<typename T>
concept ReadsMembers = requires(const FlatObject &members)
{
    {
        T::fromJson(members)
        } -> std::same_as<T>;
};

template<typename T> class RecordSink final : public ListSink
{
public:
    const std::type_info &recordType() const override { return typeid(T); }
    std::size_t beginList() override
    {
        m_lists.emplace_back();
        return m_lists.size() - 1;
    }
    void entry(const Object &object) override { m_lists.back().append(T::fromJson(object)); }
    bool takesMembers() const override { return ReadsMembers<T>; }
    void entry(const FlatObject &members) override
    {
        if constexpr (ReadsMembers<T>)
            m_lists.back().append(T::fromJson(members));
    }

    const QList<T> &list(std::size_t index) const { return m_lists.at(index); }
    std::size_t listCount() const override { return m_lists.size(); }

private:
    std::vector<QList<T>> m_lists;
};

// Which lists of an answer are read while parsing, and into what.
class ORVEX_APP_EXPORT StreamPlan
{
public:
    struct ORVEX_APP_EXPORT Route
    {
        std::vector<PathStep> path; // ends at the key of the list
        std::function<std::unique_ptr<ListSink>()> makeSink;
    };

    // The parser keeps the state of a container in a few words: one bit per
    // step of each route.
    static constexpr std::size_t kMaxRoutes = 8;
    static constexpr std::size_t kMaxSteps = 31;

    // Entries of the lists at `path` become T::fromJson(entry); entries that
    // are not objects are left out, as a list read from the tree does.
    // Throws std::length_error past the limits above (in every build type).
    template<typename T> StreamPlan &records(std::vector<PathStep> path)
    {
        checkLimits(path);
        m_routes.push_back({std::move(path), [] {
                                return std::make_unique<RecordSink<T>>();
                            }});
        return *this;
    }

    const std::vector<Route> &routes() const { return m_routes; }

private:
    void checkLimits(const std::vector<PathStep> &path) const;

    std::vector<Route> m_routes;
};

// The records read while parsing one answer. While a Scope is alive on a
// thread, recordsFor() on that thread finds them.
class ORVEX_APP_EXPORT StreamedLists
{
public:
    explicit StreamedLists(const StreamPlan &plan);
    ~StreamedLists();
    StreamedLists(const StreamedLists &) = delete;
    StreamedLists &operator=(const StreamedLists &) = delete;

    class ORVEX_APP_EXPORT Scope
    {
    public:
        explicit Scope(const StreamedLists &lists);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        const StreamedLists *m_previous;
    };

    // The records of `list` when it marks a list of T read while parsing
    // under the current scope; nullptr for any other value.
    template<typename T> static const QList<T> *recordsFor(const Value *list)
    {
        const ListSink *sink = nullptr;
        std::size_t index = 0;
        if (!locate(list, sink, index) || sink->recordType() != typeid(T))
            return nullptr;
        return &static_cast<const RecordSink<T> *>(sink)->list(index);
    }

    const StreamPlan &plan() const { return m_plan; }
    ListSink &sink(std::size_t route) { return *m_sinks[route]; }
    // The marker left in the tree: a list of three numbers, the first a
    // random value of this parse that no answer can guess.
    std::uint64_t markerKey() const { return m_markerKey; }

private:
    static bool locate(const Value *list, const ListSink *&sink, std::size_t &index);

    const StreamPlan &m_plan;
    std::vector<std::unique_ptr<ListSink>> m_sinks;
    std::uint64_t m_markerKey;
};

// The text of one answer parsed piece by piece as it arrives. The result is
// that of parsing the whole text at once with its ASCII blanks (" \t\n\r\f\v")
// trimmed from both ends: an empty object for a blank text, and nothing for
// a text that is not one JSON object. With `lists`, the lists of its plan are
// read on the way (see StreamedLists). A piece may end anywhere, inside a
// number, a text or a UTF-8 sequence included.
class ORVEX_APP_EXPORT IncrementalParser
{
public:
    // `lists` (may be null) must outlive the parser; the object's memory
    // comes from `storage`.
    IncrementalParser(boost::json::storage_ptr storage,
                      const boost::json::parse_options &options,
                      StreamedLists *lists = nullptr);
    ~IncrementalParser();
    IncrementalParser(const IncrementalParser &) = delete;
    IncrementalParser &operator=(const IncrementalParser &) = delete;

    void write(std::string_view piece);
    // The text so far can no longer be one JSON object: further pieces are
    // not parsed and finish() gives nothing.
    bool failed() const { return m_failed; }
    // After the last piece.
    std::optional<Object> finish();

private:
    class Parser;

    void feed(std::string_view text);

    std::unique_ptr<Parser> m_parser;
    bool m_started = false; // a character other than a blank arrived
    bool m_failed = false;
    // Blanks after the last other character that a JSON parser would refuse
    // (form feed, vertical tab): fed only if something else follows them.
    std::string m_heldBlanks;
};

// boost::json::parse with the plan of `lists` applied. On failure `ec` is set
// and the result is null.
ORVEX_APP_EXPORT Value parseStreaming(std::string_view text,
                                      boost::system::error_code &ec,
                                      boost::json::storage_ptr storage,
                                      const boost::json::parse_options &options,
                                      StreamedLists &lists);

} // namespace orvex::json

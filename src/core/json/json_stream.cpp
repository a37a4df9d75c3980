/*
 * Parses JSON text into a tree while handing the object entries of planned lists to sinks one at a
 * time, so that a long list need not sit in memory whole. The plan's routes are matched against
 * the keys and arrays as they open. A list that completes a route leaves a three-number marker in
 * the tree, which StreamedLists::locate() turns back into a sink and a list index while a Scope is
 * active on the thread. Text arrives either whole, through parseStreaming(), or in pieces, through
 * IncrementalParser, which must be ended with finish() to obtain the object.
 */
#include "core/json/json_stream.h"

#include "core/json/json_flat_object.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/monotonic_resource.hpp>
#include <boost/json/stream_parser.hpp>
#include <boost/json/value_stack.hpp>

#include <QRandomGenerator>

#include <array>
#include <cstddef>
#include <stdexcept>

namespace orvex::json {

// Emitted here so that the library exports it to programs that take its address.
constexpr std::size_t StreamPlan::kMaxRoutes;

// Any one of the names satisfies the step; they are alternatives for one level of nesting, not a
// sequence.
PathStep PathStep::key(std::initializer_list<std::string_view> names, KeyMatch match)
{
    PathStep step;
    for (std::string_view name : names)
        step.keys.emplace_back(name);
    step.match = match;
    return step;
}

// The step may be passed over, so one route covers lists both with and without this wrapper object
// around them.
PathStep PathStep::optionalKey(std::initializer_list<std::string_view> names, KeyMatch match)
{
    PathStep step = key(names, match);
    step.optional = true;
    return step;
}

// An empty key list is what marks a step into an array entry; openContainer() tells the two kinds
// of step apart by it.
PathStep PathStep::anyEntry()
{
    return PathStep();
}

// Compares in the way the step's match rule asks. A step without keys accepts no key, which keeps
// array steps from matching object members.
bool PathStep::acceptsKey(std::string_view key) const
{
    for (const std::string &name : keys) {
        switch (match) {
        case KeyMatch::Exact:
            if (key == name)
                return true;
            break;
        case KeyMatch::CaseInsensitive:
            if (equalsIgnoringCase(key, name))
                return true;
            break;
        case KeyMatch::Aliases:
            // The name is tried as written and in its snake case form, both without regard to
            // case. The incoming key itself is not converted, so the names should be listed in the
            // form that toSnakeCase() expects as input.
            if (equalsIgnoringCase(key, name) || equalsIgnoringCase(key, toSnakeCase(name)))
                return true;
            break;
        }
    }
    return false;
}

namespace {

// The lists that locate() consults on this thread, null outside any Scope. A Scope opened on one
// thread has no effect on the others.
thread_local const StreamedLists *t_current = nullptr;

// Marker key, route number and list index, in that order; on_array_end() writes them and locate()
// reads them back.
constexpr std::size_t kMarkerSize = 3;

} // namespace

// To be called before the route is added: a plan that already holds kMaxRoutes routes is refused.
// An empty path is refused as well, since it names no step to follow.
void StreamPlan::checkLimits(const std::vector<PathStep> &path) const
{
    if (m_routes.size() >= kMaxRoutes)
        throw std::length_error("stream plan: too many routes");
    if (path.empty() || path.size() > kMaxSteps)
        throw std::length_error("stream plan: route length out of bounds");
}

// Sinks are made in route order, so a route number is also the index of its sink. The random key
// sets the markers of this instance apart from ordinary three-number lists in the data.
StreamedLists::StreamedLists(const StreamPlan &plan)
    : m_plan(plan)
    , m_markerKey(QRandomGenerator::global()->generate64())
{
    m_sinks.reserve(plan.routes().size());
    for (const StreamPlan::Route &route : plan.routes())
        m_sinks.push_back(route.makeSink());
}

StreamedLists::~StreamedLists() = default;

// Remembers the lists that were current before, so scopes can nest. They must end in reverse order
// and on the thread that opened them, and the lists must outlive the scope.
StreamedLists::Scope::Scope(const StreamedLists &lists)
    : m_previous(t_current)
{
    t_current = &lists;
}

StreamedLists::Scope::~Scope()
{
    t_current = m_previous;
}

// Tells whether the value is a marker left by the current lists. On false, sink and index are left
// untouched. A real list such as [1, 2, 3] has the right shape but is turned down unless its first
// number equals the marker key.
bool StreamedLists::locate(const Value *list, const ListSink *&sink, std::size_t &index)
{
    const StreamedLists *lists = t_current;
    if (!lists || !list || !list->is_array())
        return false;
    const Array &marker = list->get_array();
    if (marker.size() != kMarkerSize || !marker[0].is_uint64() || !marker[1].is_uint64() ||
        !marker[2].is_uint64() || marker[0].get_uint64() != lists->m_markerKey)
        return false;
    const std::uint64_t route = marker[1].get_uint64();
    if (route >= lists->m_sinks.size())
        return false;
    const ListSink *candidate = lists->m_sinks[route].get();
    // The key makes a forged marker unlikely; the index is checked all the same.
    if (marker[2].get_uint64() >= candidate->listCount())
        return false;
    index = std::size_t(marker[2].get_uint64());
    sink = candidate;
    return true;
}

namespace {

// Builds the tree as boost::json::parse does, except for the entries of the
// lists the plan names: each of those is built alone in a scratch arena,
// handed to its sink and dropped.
class StreamingHandler
{
public:
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();

    static constexpr std::size_t kMaxRoutes = StreamPlan::kMaxRoutes;
    static constexpr std::size_t kMaxSteps = StreamPlan::kMaxSteps;

    // The stacks start in the handler's own buffers and grow on the default storage; the finished
    // tree goes to the given storage. The lists are held by reference and must outlive the
    // handler.
    StreamingHandler(boost::json::storage_ptr storage, StreamedLists &lists)
        : m_tree(boost::json::storage_ptr(), m_treeStack, sizeof m_treeStack)
        , m_scratch(m_scratchBuffer, sizeof m_scratchBuffer)
        , m_entry(boost::json::storage_ptr(), m_entryStack, sizeof m_entryStack)
        , m_members(boost::json::storage_ptr(&m_scratch))
        , m_lists(lists)
        , m_routes(lists.plan().routes())
    {
        // StreamPlan::records() keeps to these; a plan built around it must
        // not reach the fixed-size state below.
        if (m_routes.size() > kMaxRoutes)
            throw std::length_error("stream plan: too many routes");
        for (const StreamPlan::Route &route : m_routes) {
            if (route.path.empty() || route.path.size() > kMaxSteps)
                throw std::length_error("stream plan: route length out of bounds");
        }
        m_frames.reserve(64);
        m_tree.reset(std::move(storage));
    }

    // To be called after a parse that ended without error, when the stack holds the one root
    // value.
    Value release() { return m_tree.release(); }

    bool on_document_begin(boost::system::error_code &) { return true; }
    bool on_document_end(boost::system::error_code &) { return true; }

    // Outside an entry, an object directly in a streamed list starts one, and its sink chooses
    // whether it comes as a built object or as gathered members. No frame is pushed for an entry,
    // so the streamed list stays on top of m_frames until it closes.
    bool on_object_begin(boost::system::error_code &)
    {
        if (m_mode != Mode::Tree) {
            beginNested();
        } else if (streamingHere()) {
            beginEntry(sinkHere().takesMembers() ? Mode::Members : Mode::Entry);
        } else {
            openContainer(false);
        }
        return true;
    }

    bool on_object_end(std::size_t n, boost::system::error_code &)
    {
        switch (m_mode) {
        case Mode::Entry:
            m_entry.push_object(n);
            if (--m_entryDepth == 0)
                finishEntry();
            break;
        case Mode::Members:
            // Depth 1 means that the entry itself has ended. Its members were gathered one by one,
            // so there is nothing on m_entry to turn into an object.
            if (m_entryDepth == 1) {
                finishMembers();
            } else {
                m_entry.push_object(n);
                endNested();
            }
            break;
        case Mode::Skip:
            if (--m_entryDepth == 0)
                m_mode = Mode::Tree;
            break;
        case Mode::Tree:
            m_tree.push_object(n);
            m_frames.pop_back();
            break;
        }
        return true;
    }

    bool on_array_begin(boost::system::error_code &)
    {
        if (m_mode != Mode::Tree) {
            beginNested();
        } else if (streamingHere()) {
            // A list inside a streamed list is not an object entry: left out.
            beginEntry(Mode::Skip);
        } else {
            openContainer(true);
        }
        return true;
    }

    bool on_array_end(std::size_t n, boost::system::error_code &)
    {
        switch (m_mode) {
        case Mode::Entry:
            m_entry.push_array(n);
            // The depth can't reach zero here: the entry is an object, so a list inside it is at
            // depth 2 or more.
            --m_entryDepth;
            break;
        case Mode::Members:
            m_entry.push_array(n);
            endNested();
            break;
        case Mode::Skip:
            if (--m_entryDepth == 0)
                m_mode = Mode::Tree;
            break;
        case Mode::Tree: {
            const Frame &frame = m_frames.back();
            // Nothing from a streamed list was pushed on m_tree, so the parser's count n does not
            // apply. The marker takes the place of the list, and its size counts the three numbers
            // just pushed.
            if (frame.streamRoute >= 0) {
                m_tree.push_uint64(m_lists.markerKey());
                m_tree.push_uint64(std::uint64_t(frame.streamRoute));
                m_tree.push_uint64(frame.streamList);
                m_tree.push_array(kMarkerSize);
            } else {
                m_tree.push_array(n);
            }
            m_frames.pop_back();
            break;
        }
        }
        return true;
    }

    // Long keys, or keys split between two pieces of input, come as parts followed by a last call
    // to on_key(). Each part goes wherever the whole key would go.
    bool on_key_part(std::string_view s, std::size_t, boost::system::error_code &)
    {
        if (atMember()) {
            m_members.appendToKey(s);
        } else if (building()) {
            m_entry.push_chars(s);
        } else if (m_mode == Mode::Tree) {
            m_tree.push_chars(s);
            // The key is copied only where a route may go on below this container, as
            // openContainer() needs it to match the next step. Elsewhere the copy would be wasted
            // work.
            if (!m_frames.back().settled) {
                if (!m_keyInParts)
                    m_key.clear();
                m_key.append(s);
                m_keyInParts = true;
            }
        }
        return true;
    }

    bool on_key(std::string_view s, std::size_t, boost::system::error_code &)
    {
        if (atMember()) {
            m_members.appendToKey(s);
        } else if (building()) {
            m_entry.push_key(s);
        } else if (m_mode == Mode::Tree) {
            m_tree.push_key(s);
            if (!m_frames.back().settled) {
                // Without earlier parts, m_key still holds the previous key and has to be emptied
                // first. With parts "na" and then "me", it is kept, and the result is "name".
                if (!m_keyInParts)
                    m_key.clear();
                m_key.append(s);
                m_keyInParts = false;
            }
        }
        return true;
    }

    bool on_string_part(std::string_view s, std::size_t, boost::system::error_code &)
    {
        // FlatObject gets a text in one assignment, so parts are collected in m_text until
        // on_string() brings the last one. The value stack joins parts by itself, so the other
        // branches just pass them on.
        if (atMember()) {
            if (!m_textInParts)
                m_text.clear();
            m_text.append(s);
            m_textInParts = true;
        } else if (building())
            m_entry.push_chars(s);
        else if (m_mode == Mode::Tree && !streamingHere())
            m_tree.push_chars(s);
        return true;
    }

    bool on_string(std::string_view s, std::size_t, boost::system::error_code &)
    {
        if (atMember()) {
            // A text that came in one part skips m_text and is assigned straight from the parser's
            // view.
            if (m_textInParts) {
                m_text.append(s);
                m_textInParts = false;
                s = m_text;
            }
            m_members.valueOfKey().emplace_string().assign(s.data(), s.size());
            return true;
        }
        scalar([&](boost::json::value_stack &stack) { stack.push_string(s); });
        return true;
    }

    // Digits need no collecting, as the parser keeps its own state and reports the finished number
    // through on_int64(), on_uint64() or on_double().
    bool on_number_part(std::string_view, boost::system::error_code &) { return true; }

    bool on_int64(std::int64_t i, std::string_view, boost::system::error_code &)
    {
        if (atMember()) {
            m_members.valueOfKey() = i;
            return true;
        }
        scalar([&](boost::json::value_stack &stack) { stack.push_int64(i); });
        return true;
    }

    bool on_uint64(std::uint64_t u, std::string_view, boost::system::error_code &)
    {
        if (atMember()) {
            m_members.valueOfKey() = u;
            return true;
        }
        scalar([&](boost::json::value_stack &stack) { stack.push_uint64(u); });
        return true;
    }

    bool on_double(double d, std::string_view, boost::system::error_code &)
    {
        if (atMember()) {
            m_members.valueOfKey() = d;
            return true;
        }
        scalar([&](boost::json::value_stack &stack) { stack.push_double(d); });
        return true;
    }

    bool on_bool(bool b, boost::system::error_code &)
    {
        if (atMember()) {
            m_members.valueOfKey() = b;
            return true;
        }
        scalar([&](boost::json::value_stack &stack) { stack.push_bool(b); });
        return true;
    }

    bool on_null(boost::system::error_code &)
    {
        if (atMember()) {
            m_members.valueOfKey() = nullptr;
            return true;
        }
        scalar([](boost::json::value_stack &stack) { stack.push_null(); });
        return true;
    }

    bool on_comment_part(std::string_view, boost::system::error_code &) { return true; }
    bool on_comment(std::string_view, boost::system::error_code &) { return true; }

private:
    enum class Mode {
        Tree,  // building the tree
        Entry, // building one object entry of a streamed list
        // Gathering the members of one object entry of a streamed list;
        // the values of members that are lists or objects are built in m_entry.
        Members,
        Skip, // passing over a list entry of a streamed list
    };

    // State of one open container of the tree. Containers within streamed entries have no frame;
    // m_entryDepth counts those.
    struct Frame
    {
        bool isArray = false;
        // No route goes on below this container: keys need not be kept.
        bool settled = true;
        // Also the index of the sink. A value of -1 means that the container is built in the tree
        // as usual.
        int streamRoute = -1; // the route whose list this is, if streamed
        std::uint64_t streamList = 0;
        std::array<std::uint32_t, kMaxRoutes> reached{}; // bit i: the first i steps matched
    };

    bool streamingHere() const { return !m_frames.empty() && m_frames.back().streamRoute >= 0; }

    // A value of the entry's own members, in Members mode.
    bool atMember() const { return m_mode == Mode::Members && m_entryDepth == 1; }
    // Inside a value built in m_entry.
    bool building() const
    {
        return m_mode == Mode::Entry || (m_mode == Mode::Members && m_entryDepth > 1);
    }

    ListSink &sinkHere() { return m_lists.sink(std::size_t(m_frames.back().streamRoute)); }

    // Routes a finished scalar to the stack being built. Members at the top level of an entry are
    // handled by the callers before this, since they belong to m_members.
    template<typename Push> void scalar(Push push)
    {
        if (building())
            push(m_entry);
        else if (m_mode == Mode::Tree && !streamingHere())
            push(m_tree);
        // Scalars in a streamed list, and anything skipped, are left out.
    }

    // Every optional step reached may be passed over.
    std::uint32_t closure(std::uint32_t reached, const std::vector<PathStep> &path) const
    {
        // Ascending order lets a run of optional steps be passed in one go. With the first two
        // steps optional, reached 0b001 becomes 0b011 and then 0b111.
        for (std::size_t i = 0; i < path.size(); ++i) {
            if ((reached & (1u << i)) && path[i].optional)
                reached |= 1u << (i + 1);
        }
        return reached;
    }

    // Moves each route one level down and decides whether the new container is a list to stream.
    // Take a route of optional "data", then "items". The root starts at 0b01, which closure()
    // widens to 0b11. A list under "items" in the root matches step 1 and gives 0b100, equal to 1
    // << 2, so it is streamed. Under "data" the state is 0b10 instead, and "items" inside it leads
    // to 0b100 as well.
    void openContainer(bool isArray)
    {
        Frame frame;
        frame.isArray = isArray;
        if (m_frames.empty()) {
            for (std::size_t r = 0; r < m_routes.size(); ++r)
                frame.reached[r] = closure(1u, m_routes[r].path);
        } else {
            const Frame &parent = m_frames.back();
            // A settled parent has no route left to advance, so the bits of the new frame stay
            // zero and the key, which was not kept, is not looked at.
            if (!parent.settled) {
                for (std::size_t r = 0; r < m_routes.size(); ++r) {
                    const std::vector<PathStep> &path = m_routes[r].path;
                    std::uint32_t next = 0;
                    for (std::size_t i = 0; i < path.size(); ++i) {
                        if (!(parent.reached[r] & (1u << i)))
                            continue;
                        const bool entryStep = path[i].keys.empty();
                        // A step has to fit the kind of the parent: array parents advance steps
                        // without keys, object parents advance steps whose keys accept m_key.
                        if (parent.isArray ? entryStep : (!entryStep && path[i].acceptsKey(m_key)))
                            next |= 1u << (i + 1);
                    }
                    frame.reached[r] = closure(next, path);
                }
            }
        }
        for (std::size_t r = 0; r < m_routes.size(); ++r) {
            const std::uint32_t whole = 1u << m_routes[r].path.size();
            if (frame.reached[r] & whole) {
                // When several routes end at the same list, the first in the plan takes it and the
                // others get no list from it. An object at the end of a route is built in the tree
                // as usual.
                if (isArray && frame.streamRoute < 0) {
                    frame.streamRoute = int(r);
                    frame.streamList = m_lists.sink(r).beginList();
                }
                // The end bit has no step after it. Were it left set, the frame would count as
                // unsettled for no reason.
                frame.reached[r] &= ~whole;
            }
            if (frame.reached[r])
                frame.settled = false;
        }
        // No route is followed inside a streamed list, even if another one goes deeper, because
        // its entries do not become tree containers.
        if (frame.streamRoute >= 0)
            frame.settled = true;
        m_frames.push_back(frame);
    }

    // Depth 1 stands for the entry itself. In Members mode m_entry is not reset here, since
    // beginNested() does so for each nested value.
    void beginEntry(Mode mode)
    {
        m_mode = mode;
        m_entryDepth = 1;
        if (mode == Mode::Entry)
            m_entry.reset(boost::json::storage_ptr(&m_scratch));
    }

    void beginNested()
    {
        // A member's value starts here, on the storage of the members, so that the finished value
        // can be moved into place rather than copied. Deeper containers go on with the same stack.
        if (atMember())
            m_entry.reset(m_members.storage());
        ++m_entryDepth;
    }

    // A list or object has ended in Members mode.
    void endNested()
    {
        // Back at depth 1, the value just closed is a complete member. For {"a": {"b": [1]}} the
        // depth runs 1, 2, 3, 2, 1, and "a" is set at the last step.
        if (--m_entryDepth == 1)
            m_members.valueOfKey() = m_entry.release();
    }

    // The order matters: the sink reads the members first, then they are cleared, and then the
    // arena they use is released. A sink must copy what it wants to keep.
    void finishMembers()
    {
        sinkHere().entry(m_members);
        m_members.clear();
        m_scratch.release();
        m_mode = Mode::Tree;
    }

    void finishEntry()
    {
        {
            // The inner block destroys the entry before its arena is released. What the sink was
            // given is gone after the call, so it must not keep references into it.
            const Value entry = m_entry.release();
            m_lists.sink(std::size_t(m_frames.back().streamRoute)).entry(entry.get_object());
        }
        m_scratch.release();
        m_mode = Mode::Tree;
    }

    // Buffers and arena are declared before the stacks and members that use them, so they are
    // destroyed after them. Keep this order.
    unsigned char m_treeStack[4096];
    unsigned char m_entryStack[4096];
    unsigned char m_scratchBuffer[64 * 1024];
    boost::json::value_stack m_tree;
    boost::json::monotonic_resource m_scratch;
    boost::json::value_stack m_entry;
    FlatObject m_members;
    StreamedLists &m_lists;
    const std::vector<StreamPlan::Route> &m_routes;
    std::vector<Frame> m_frames;
    std::string m_key; // the key of the member being read, where routes go on
    // True between the first part of a key and its last call; it tells on_key() whether to append
    // or to start afresh.
    bool m_keyInParts = false;
    std::string m_text; // a text of the entry's members that comes in parts
    bool m_textInParts = false;
    Mode m_mode = Mode::Tree;
    // Open containers counted from the streamed entry, which is 1 itself; 0 while building the
    // tree.
    std::size_t m_entryDepth = 0;
};

} // namespace

// The plain parser when no list is read while parsing, the planned one otherwise.
class IncrementalParser::Parser
{
public:
    Parser(boost::json::storage_ptr storage,
           const boost::json::parse_options &options,
           StreamedLists *lists)
    {
        if (lists) {
            // The handler's buffers are large: on the heap with the parser.
            m_planned = std::make_unique<boost::json::basic_parser<StreamingHandler>>(
                options, std::move(storage), *lists);
        } else {
            m_plain =
                std::make_unique<boost::json::stream_parser>(boost::json::storage_ptr(), options);
            m_plain->reset(std::move(storage));
        }
    }

    // How much of `text` belongs to the value; less than all of it when the
    // value ended before the text did.
    std::size_t write(std::string_view text, boost::system::error_code &ec)
    {
        // The true says that more text may follow, so an unfinished value is not an error yet.
        if (m_planned)
            return m_planned->write_some(true, text.data(), text.size(), ec);
        return m_plain->write_some(text.data(), text.size(), ec);
    }

    Value finish(boost::system::error_code &ec)
    {
        if (m_planned) {
            // An empty last write tells the parser that the text is over; a value still open then
            // becomes an error. The result is released only when there is none.
            m_planned->write_some(false, nullptr, 0, ec);
            return ec ? Value() : m_planned->handler().release();
        }
        m_plain->finish(ec);
        return ec ? Value() : m_plain->release();
    }

private:
    std::unique_ptr<boost::json::stream_parser> m_plain;
    std::unique_ptr<boost::json::basic_parser<StreamingHandler>> m_planned;
};

namespace {

// Wider than what JSON allows: form feed and vertical tab count too. write() accepts these around
// the value, though a parser would refuse them.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

IncrementalParser::IncrementalParser(boost::json::storage_ptr storage,
                                     const boost::json::parse_options &options,
                                     StreamedLists *lists)
    : m_parser(std::make_unique<Parser>(std::move(storage), options, lists))
{}

IncrementalParser::~IncrementalParser() = default;

// Feeds the parser piece by piece and tolerates blanks around the object that JSON does not allow.
// Trailing ones can't be told from inner ones until more text or finish() comes, so from the first
// unacceptable blank on they are held back.
void IncrementalParser::write(std::string_view piece)
{
    if (m_failed)
        return;
    if (!m_started) {
        while (!piece.empty() && isBlank(piece.front()))
            piece.remove_prefix(1);
        if (piece.empty())
            return;
        // Set before the check below, so that finish() reports a failure for a text such as [1]
        // and not the empty object it gives for blank text.
        m_started = true;
        // Only an object is a result: anything else fails now rather than
        // after the whole text.
        if (piece.front() != '{') {
            m_failed = true;
            return;
        }
    }
    std::size_t end = piece.size();
    while (end > 0 && isBlank(piece[end - 1]))
        --end;
    if (end == 0) {
        // Blanks only: they go on after the held ones, or are fed up to the
        // first one a parser would refuse.
        if (m_heldBlanks.empty()) {
            std::size_t spaces = 0;
            while (spaces < piece.size() && isJsonSpace(piece[spaces]))
                ++spaces;
            feed(piece.substr(0, spaces));
            piece.remove_prefix(spaces);
        }
        // Once something is held, later blanks wait behind it, even plain spaces, which keeps the
        // characters in their original order.
        m_heldBlanks.append(piece);
        return;
    }
    if (!m_heldBlanks.empty()) {
        // More text follows, so the held blanks were not at the end. They go to the parser first,
        // which refuses them as it would have in place.
        feed(m_heldBlanks);
        m_heldBlanks.clear();
    }
    // The blanks at the end may be the end of the text: fed up to the first
    // one a parser would refuse, the rest held.
    std::size_t spaces = end;
    while (spaces < piece.size() && isJsonSpace(piece[spaces]))
        ++spaces;
    // For "{}" followed by a space and a form feed, end is 2 and spaces becomes 3: the object and
    // the space are fed, and the form feed is held.
    feed(piece.substr(0, spaces));
    m_heldBlanks.assign(piece.substr(spaces));
}

// Taking less than the whole text means that the value ended early and something else follows it.
// A failure is final: later pieces are ignored.
void IncrementalParser::feed(std::string_view text)
{
    if (m_failed || text.empty())
        return;
    boost::system::error_code ec;
    if (m_parser->write(text, ec) < text.size() || ec)
        m_failed = true;
}

// Gives an empty object for empty or blank text and none for text that failed. Once a parse has
// started, the result can be taken one time; a second call returns none.
std::optional<Object> IncrementalParser::finish()
{
    if (!m_started)
        return Object();
    if (m_failed)
        return std::nullopt;
    // Blanks still held were the end of the text.
    m_heldBlanks.clear();
    boost::system::error_code ec;
    Value value = m_parser->finish(ec);
    m_failed = true; // nothing more to parse
    if (ec || !value.is_object())
        return std::nullopt;
    return std::move(value.get_object());
}

// Parses a complete text in one go. Unlike IncrementalParser it accepts any kind of root value and
// does not allow extra kinds of blanks. On error the result is null, but sinks may already have
// received entries, so the caller has to check ec before using them.
Value parseStreaming(std::string_view text,
                     boost::system::error_code &ec,
                     boost::json::storage_ptr storage,
                     const boost::json::parse_options &options,
                     StreamedLists &lists)
{
    // The handler's buffers are large: keep them off the caller's stack.
    auto parser = std::make_unique<boost::json::basic_parser<StreamingHandler>>(
        options, std::move(storage), lists);
    const std::size_t consumed = parser->write_some(false, text.data(), text.size(), ec);
    // The parser stops after the value without calling the rest an error, so leftover text is
    // reported here.
    if (!ec && consumed < text.size())
        ec = boost::json::error::extra_data;
    if (ec)
        return nullptr;
    return parser->handler().release();
}

} // namespace orvex::json

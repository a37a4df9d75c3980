/*
 * Checks that reading routed lists straight into typed records, while a text is parsed, gives what
 * a full tree would give. A StreamPlan names the routes, a StreamedLists built on it collects the
 * records, and the tree keeps a marker where each list stood. recordsFor leads from a marker back
 * to its records, but only while a Scope on the same StreamedLists is alive, so the tests parse
 * first, open the scope next and look up last. The same texts also go through IncrementalParser in
 * pieces, with a plain boost::json::parse as the reference.
 */
#include "core/formatters/number_text.h"
#include "core/json/json_flat_object.h"
#include "core/json/json_stream.h"
#include "core/json/json_text.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <QTest>

using namespace orvex;
using namespace orvex::json;

namespace {

// The record type that itemPlan reads. Entries without a usable name still become an Item, with a
// null name, so the number of records does not depend on the entries' contents.
struct Item
{
    QString name;

    static Item fromJson(const Object &object)
    {
        // if_contains gives null for a missing key, so the pointer is tested before is_string
        // looks at the kind; a number or null under "name" ends as a null QString too.
        const Value *name = object.if_contains("name");
        return {name && name->is_string() ? QString::fromUtf8(name->get_string().c_str())
                                          : QString()};
    }
    bool operator==(const Item &) const = default;
};

// An entry as its members say it: the object serialised, the members of a
// FlatObject in their order. Read from members while parsing.
struct Row
{
    std::string text;

    // entriesReadAsMembersMatchTheTree builds its expected rows through this overload, from a
    // plainly parsed tree.
    static Row fromJson(const Object &object) { return {boost::json::serialize(object)}; }
    static Row fromJson(const FlatObject &members)
    {
        Object object;
        // emplace leaves a key that is already there untouched, while a Boost parse lets the last
        // repeat win. The two texts therefore agree on repeated keys only if members() already
        // holds each key once, with its last value.
        for (const FlatObject::Member &member : members.members())
            object.emplace(members.keyOf(member), member.value);
        return {boost::json::serialize(object)};
    }
    bool operator==(const Row &) const = default;
};

// Rows under "rows" at the top.
const StreamPlan &rowPlan()
{
    // Built once, at the first call, and alive until the program ends, so the reference can be
    // shared by all tests and parses.
    static const StreamPlan plan = StreamPlan().records<Row>({PathStep::key({"rows"})});
    return plan;
}

// Routed by neither plan here. It serves to ask for an existing list under the wrong record type,
// which must find nothing.
struct Tag
{
    static Tag fromJson(const Object &) { return {}; }
};

// Items under data (optional) > shop > list|LISTA (ignoring case) > any entry > items.
const StreamPlan &itemPlan()
{
    // Traced on {"shop":{"LISTA":[{"items":[…]}]}}: the optional "data" is passed over, "shop"
    // matches exactly, "LISTA" matches "lista" without regard to case, entry 0 fits anyEntry, and
    // "items" is the list whose entries become records.
    static const StreamPlan plan =
        StreamPlan().records<Item>({PathStep::optionalKey({"data"}),
                                    PathStep::key({"shop"}),
                                    PathStep::key({"list", "lista"}, KeyMatch::CaseInsensitive),
                                    PathStep::anyEntry(),
                                    PathStep::key({"items"})});
    return plan;
}

Value parse(std::string_view text, StreamedLists &lists, boost::system::error_code &ec)
{
    // Depth 64 replaces Boost's default of 32 and equals the depth in answerOptions, so both ways
    // of parsing refuse nesting at the same limit.
    boost::json::parse_options options;
    options.max_depth = 64;
    return parseStreaming(text, ec, {}, options, lists);
}

// Walks down from root one step at a time: a step is a key in an object and a decimal index in an
// array, so {"shop", "list", "0", "items"} enters the first entry of the list. A missing key, or a
// step into a plain value, gives null. An index past the end throws instead, so callers name only
// entries they know exist.
const Value *at(const Value &root, std::initializer_list<std::string_view> path)
{
    const Value *value = &root;
    for (std::string_view step : path) {
        if (value->is_object())
            value = value->get_object().if_contains(step);
        else if (value->is_array())
            value = &value->get_array().at(std::size_t(std::stoi(std::string(step))));
        else
            return nullptr;
        // Leaves before the next turn would dereference the null that if_contains returned.
        if (!value)
            return nullptr;
    }
    return value;
}

// Shared by the reference parse and the incremental one, so a difference between their results
// cannot come from different limits.
boost::json::parse_options answerOptions()
{
    boost::json::parse_options options;
    options.max_depth = 64;
    return options;
}

// What a whole answer text gives: its blanks trimmed, an empty object for
// nothing, else the object it is (serialised), or nothing.
std::optional<std::string> wholeTextResult(std::string_view text)
{
    // JSON itself allows only space, tab, line feed and carriage return around a value, so other
    // blanks have to be gone before the parse sees the text.
    text = trimAscii(text);
    if (text.empty())
        return std::string("{}");
    boost::system::error_code ec;
    const Value value = boost::json::parse(text, ec, {}, answerOptions());
    // A well-formed list or number counts as a failure just as broken text does: "[1,2]" and "12"
    // both give nothing.
    if (ec || !value.is_object())
        return std::nullopt;
    return boost::json::serialize(value);
}

// The text in pieces of `size` bytes (the last one shorter), or cut once at
// `size` when `once`.
std::vector<std::string_view> piecesOf(std::string_view text, std::size_t size, bool once)
{
    // The pieces are views into text, so its bytes must outlive them. The size must be above zero,
    // or the loop below would never advance. For "abcde" and size 2 the result is "ab", "cd", "e",
    // or "ab", "cde" when cut once.
    std::vector<std::string_view> pieces;
    if (once) {
        pieces.push_back(text.substr(0, size));
        // substr throws when its start lies past the end. The bound matters for the empty text,
        // which is still tried with size 1. A cut at the full length gives an empty second piece,
        // so writing nothing is tried as well.
        pieces.push_back(text.substr(std::min(size, text.size())));
        return pieces;
    }
    // An empty text gives no pieces at all here, so the parser goes to finish without a single
    // write.
    for (std::size_t at = 0; at < text.size(); at += size)
        pieces.push_back(text.substr(at, size));
    return pieces;
}

// The object's text with the routed items list (when there is one) as null:
// a streamed list is a marker in the tree, the list itself in the tree of a
// plain parse.
std::string withoutItems(Object object)
{
    Value root(std::move(object));
    // root is a local, non-const value and only at() hands it back as const, so writing through
    // the cast is allowed. Texts without this path keep their content unchanged.
    if (Value *list = const_cast<Value *>(at(root, {"shop", "list", "0", "items"})))
        *list = nullptr;
    return boost::json::serialize(root);
}

// A null list and an empty one both give no names. Tests that must tell them apart check the
// pointer first.
QStringList namesOf(const QList<Item> *items)
{
    QStringList names;
    if (items) {
        for (const Item &item : *items)
            names << item.name;
    }
    return names;
}

} // namespace

// Qt Test runs each private slot as a test; a slot with the same name plus _data fills the table
// whose rows that test then runs through.
class TestJsonStream : public QObject
{
    Q_OBJECT
private slots:
    void routedListsAreReadWhileParsing_data();
    void routedListsAreReadWhileParsing();
    void everythingElseMatchesTheTree_data();
    void everythingElseMatchesTheTree();
    void recordsAreFoundOnlyUnderTheirScopeAndType();
    void ordinaryNumberListsAreNotMarkers();
    void markerWithAnIndexPastTheListsIsNotFollowed();
    void planLimitsHoldInEveryBuild();
    void malformedTextFails_data();
    void malformedTextFails();
    void piecesGiveWhatTheWholeTextGives_data();
    void piecesGiveWhatTheWholeTextGives();
    void textThatIsNotAnObjectFailsAtItsFirstCharacter();
    void entriesReadAsMembersMatchTheTree_data();
    void entriesReadAsMembersMatchTheTree();
};

void TestJsonStream::routedListsAreReadWhileParsing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("path"); // from the top to the list
    QTest::addColumn<QStringList>("names");

    // The optional envelope stays in the tree, so the path to the list still begins with "data".
    QTest::newRow("with envelope")
        << QByteArray(R"({"data":{"shop":{"list":[{"items":[{"name":"a"},{"name":"b"}]}]}}})")
        << QStringList{"data", "shop", "list", "0", "items"} << QStringList{"a", "b"};
    // Each entry of "list" holds its own streamed list. Looking under entry 1 must give "c" and
    // not the "a" of entry 0, which shows that markers tell the lists of one route apart.
    QTest::newRow("without envelope")
        << QByteArray(R"({"shop":{"list":[{"items":[{"name":"a"}]},{"items":[{"name":"c"}]}]}})")
        << QStringList{"shop", "list", "1", "items"} << QStringList{"c"};
    QTest::newRow("key ignoring case")
        << QByteArray(R"({"shop":{"LISTA":[{"items":[{"name":"x"}]}]}})")
        << QStringList{"shop", "LISTA", "0", "items"} << QStringList{"x"};
    // Only object entries become records, as a list read from the tree.
    QTest::newRow("other entries left out")
        << QByteArray(
               R"({"shop":{"list":[{"items":[1,"t",null,[{"name":"in"}],{"name":"kept","more":{"a":[1,{"b":2}]}},true]}]}})")
        << QStringList{"shop", "list", "0", "items"} << QStringList{"kept"};
    QTest::newRow("escaped texts")
        << QByteArray(R"({"shop":{"list":[{"it\u0065ms":[{"n\u0061me":"\u00e7\"\\"}]}]}})")
        << QStringList{"shop", "list", "0", "items"} << QStringList{QStringLiteral("ç\"\\")};
    // An empty list is still a list that was read: the lookup must give a list with no records,
    // not null.
    QTest::newRow("empty list") << QByteArray(R"({"shop":{"list":[{"items":[]}]}})")
                                << QStringList{"shop", "list", "0", "items"} << QStringList{};
}

void TestJsonStream::routedListsAreReadWhileParsing()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, path);
    QFETCH(QStringList, names);

    // lists is built on the plan before the parse, is filled by it, and must stay alive for as
    // long as its records are used.
    StreamedLists lists(itemPlan());
    boost::system::error_code ec;
    const Value root = parse(text.toStdString(), lists, ec);
    QVERIFY2(!ec, ec.message().c_str());

    // at() takes string views, so the converted steps are kept here in strings that outlive the
    // walk.
    std::vector<std::string> steps;
    for (const QString &step : path)
        steps.push_back(step.toStdString());
    const Value *list = &root;
    for (const std::string &step : steps) {
        // One step per call, so a wrong path stops at the step that is missing.
        list = at(*list, {step});
        QVERIFY(list);
    }
    const StreamedLists::Scope scope(lists);
    const QList<Item> *items = StreamedLists::recordsFor<Item>(list);
    // Checked before the names, because namesOf would show a missing list as an empty one and the
    // "empty list" row would then pass for the wrong reason.
    QVERIFY(items);
    QCOMPARE(namesOf(items), names);
}

void TestJsonStream::everythingElseMatchesTheTree_data()
{
    QTest::addColumn<QByteArray>("text");

    // No list on a route: the result is the tree boost::json::parse builds,
    // key order, duplicates, 12 against 12.0 and big numbers included.
    QTest::newRow("nothing routed") << QByteArray(
        R"({"b":1,"a":[1,2.0,-3,18446744073709551615,1e400,"x",null,true,{"k":{}}],"b":2})");
    // Here "list" is an object, so its "items" lies one level higher than the route asks; "other"
    // holds a list of the right shape under a key that is not on the route.
    QTest::newRow("route prefix only") << QByteArray(
        R"({"data":{"shop":{"list":{"items":[{"name":"a"}]},"other":[{"items":[]}]}}})");
    QTest::newRow("routed key, wrong depth")
        << QByteArray(R"({"items":[{"name":"a"}],"shop":{"items":[{"name":"b"}]}})");
    // The optional step takes up one "data" at most, so a second one leads off the route.
    QTest::newRow("envelope twice")
        << QByteArray(R"({"data":{"data":{"shop":{"list":[{"items":[{"name":"a"}]}]}}}})");
    // The keys decode to "shop" and "list", which are on the route, but "list" holds an object and
    // no list is reached.
    QTest::newRow("escaped keys off the route")
        << QByteArray(R"({"sh\u006fp":{"l\u0069st":{"items":[{"name":"q"}]}}})");
}

void TestJsonStream::everythingElseMatchesTheTree()
{
    QFETCH(QByteArray, text);
    StreamedLists lists(itemPlan());
    boost::system::error_code ec;
    const Value streamed = parse(text.toStdString(), lists, ec);
    QVERIFY2(!ec, ec.message().c_str());
    const Value tree = boost::json::parse(text.toStdString());
    // Texts are compared because Boost's equality of objects ignores the order of keys. In the
    // first row the repeated "b" must come out once, in its first place, with the value 2. A list
    // streamed by mistake would show its marker here.
    QCOMPARE(QString::fromStdString(boost::json::serialize(streamed)),
             QString::fromStdString(boost::json::serialize(tree)));
}

void TestJsonStream::recordsAreFoundOnlyUnderTheirScopeAndType()
{
    StreamedLists lists(itemPlan());
    boost::system::error_code ec;
    const Value root = parse(R"({"shop":{"list":[{"items":[{"name":"a"}]}]}})", lists, ec);
    QVERIFY(!ec);
    const Value *list = at(root, {"shop", "list", "0", "items"});
    QVERIFY(list);

    QVERIFY(!StreamedLists::recordsFor<Item>(list)); // no scope
    {
        const StreamedLists::Scope scope(lists);
        QCOMPARE(namesOf(StreamedLists::recordsFor<Item>(list)), QStringList{"a"});
        // The marker is found and the scope is right, but the route was planned for Item, so
        // asking for Tag gives null rather than records of another type.
        QVERIFY(!StreamedLists::recordsFor<Tag>(list)); // another record type
        {
            // An inner scope of another parse does not know this list.
            StreamedLists other(itemPlan());
            const StreamedLists::Scope inner(other);
            QVERIFY(!StreamedLists::recordsFor<Item>(list));
        }
        // Ending the inner scope brings the outer one back, so scopes nest.
        QVERIFY(StreamedLists::recordsFor<Item>(list));
    }
    // The tree and the lists are both still alive here; the end of the scope alone stops the
    // lookup.
    QVERIFY(!StreamedLists::recordsFor<Item>(list));
}

void TestJsonStream::ordinaryNumberListsAreNotMarkers()
{
    // A list of three numbers in an answer, even with small ones after the
    // first, is data: only the parse's own random key marks a streamed list.
    StreamedLists lists(itemPlan());
    boost::system::error_code ec;
    const Value root = parse(
        R"({"shop":{"list":[{"items":[{"name":"a"}]}]},"fake":[1,0,0],"big":[18446744073709551615,0,0]})",
        lists,
        ec);
    QVERIFY(!ec);
    const StreamedLists::Scope scope(lists);
    QVERIFY(!StreamedLists::recordsFor<Item>(at(root, {"fake"})));
    QVERIFY(!StreamedLists::recordsFor<Item>(at(root, {"big"})));
    // Null is accepted and finds nothing, so the result of at() or if_contains can be passed on
    // unchecked.
    QVERIFY(!StreamedLists::recordsFor<Item>(nullptr));
}

void TestJsonStream::markerWithAnIndexPastTheListsIsNotFollowed()
{
    StreamedLists lists(itemPlan());
    boost::system::error_code ec;
    const Value root = parse(R"({"shop":{"list":[{"items":[{"name":"a"}]}]}})", lists, ec);
    QVERIFY(!ec);
    const StreamedLists::Scope scope(lists);
    QVERIFY(StreamedLists::recordsFor<Item>(at(root, {"shop", "list", "0", "items"})));
    // The parse's own key, route 0, but a list that was never read.
    const Value forged = boost::json::array{lists.markerKey(), std::uint64_t(0), std::uint64_t(1)};
    QVERIFY(!StreamedLists::recordsFor<Item>(&forged));
    // The largest index there is: a bounds check that first added to it would wrap round to a
    // small number.
    const Value far = boost::json::array{lists.markerKey(), std::uint64_t(0), ~std::uint64_t(0)};
    QVERIFY(!StreamedLists::recordsFor<Item>(&far));
}

// The limits are reported by exceptions, not by assertions, which a release build may leave out.
// Each limit is tried at its last allowed value and one past it.
void TestJsonStream::planLimitsHoldInEveryBuild()
{
    StreamPlan plan;
    // The same path is added again and again, so it is the number of routes that counts and not
    // how many differ.
    for (std::size_t i = 0; i < StreamPlan::kMaxRoutes; ++i)
        plan.records<Item>({PathStep::key({"list"})});
    QVERIFY_THROWS_EXCEPTION(std::length_error, plan.records<Item>({PathStep::key({"list"})}));
    // The refused route leaves the plan as it was, still full with the routes accepted before.
    QCOMPARE(plan.routes().size(), StreamPlan::kMaxRoutes);

    const std::vector<PathStep> longest(StreamPlan::kMaxSteps, PathStep::anyEntry());
    QVERIFY_THROWS_NO_EXCEPTION(StreamPlan().records<Item>(longest));
    std::vector<PathStep> tooLong = longest;
    tooLong.push_back(PathStep::key({"list"}));
    QVERIFY_THROWS_EXCEPTION(std::length_error, StreamPlan().records<Item>(tooLong));
    // A route without steps is refused with the same exception as one that is too long.
    QVERIFY_THROWS_EXCEPTION(std::length_error, StreamPlan().records<Item>({}));
}

void TestJsonStream::malformedTextFails_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("cut inside a streamed list")
        << QByteArray(R"({"shop":{"list":[{"items":[{"name":"a"},{"name":)");
    // The bad token lies inside an entry that is read as a record, so the failure has to come out
    // of that reading and end the whole parse.
    QTest::newRow("bad token in a streamed entry")
        << QByteArray(R"({"shop":{"list":[{"items":[{"name":tru}]}]}})");
    QTest::newRow("trailing text") << QByteArray(R"({"a":1} {"b":2})");
    QTest::newRow("too deep") << QByteArray(200, '[') + QByteArray(200, ']');
    // The 100 lists are nested inside one entry, so the depth limit must also hold for what is
    // read into records instead of the tree.
    QTest::newRow("too deep inside a streamed entry")
        << QByteArray(R"({"shop":{"list":[{"items":[{"name":)") + QByteArray(100, '[') +
               QByteArray(100, ']') + QByteArray("}]}]}}");
    // The byte 0xFF never occurs in UTF-8.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"shop\":\"\xff\"}");
}

void TestJsonStream::malformedTextFails()
{
    QFETCH(QByteArray, text);
    StreamedLists lists(itemPlan());
    boost::system::error_code ec;
    const Value root = parse(text.toStdString(), lists, ec);
    QVERIFY(ec);
    // A failed parse hands back null, not the part of the tree built before the error.
    QVERIFY(root.is_null());
}

void TestJsonStream::piecesGiveWhatTheWholeTextGives_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("names"); // of the streamed list, when the text is an object

    QTest::newRow("streamed list among other values")
        << QByteArray(R"({"shop":{"list":[{"items":[{"name":"a\u00e7"},{"name":"b","q":[1,{}]},)"
                      R"({"name":"\"x\""}]}]},"n":[1,-2.5e3,18446744073709551615,0.1]})")
        << QStringList{QStringLiteral("aç"), "b", "\"x\""};
    // The characters take two to four bytes, so many of the cuts fall inside one.
    QTest::newRow("multi-byte characters")
        << QStringLiteral(R"({"shop":{"list":[{"items":[{"name":"São João ✓ 😀"}]}]}})").toUtf8()
        << QStringList{QStringLiteral("São João ✓ 😀")};
    QTest::newRow("blanks of every kind around")
        << QByteArray("\f\v \t\r\n{\"a\":1}\n\f \v\t") << QStringList{};
    QTest::newRow("blank text") << QByteArray(" \t\f\v\r\n") << QStringList{};
    QTest::newRow("empty text") << QByteArray() << QStringList{};
    // Form feed is not a blank in JSON: around the object it may be trimmed, between tokens it is
    // an error. Inside a text, as in the next row, a raw control character is an error too.
    QTest::newRow("form feed inside") << QByteArray("{\"a\":\f1}") << QStringList{};
    QTest::newRow("form feed inside a text") << QByteArray("{\"a\":\"x\f\"}") << QStringList{};
    QTest::newRow("text after trailing blanks") << QByteArray("{\"a\":1} \f\v x") << QStringList{};
    QTest::newRow("second object") << QByteArray(R"({"a":1}{"b":2})") << QStringList{};
    QTest::newRow("list at the top") << QByteArray("[1,2]") << QStringList{};
    QTest::newRow("number at the top") << QByteArray(" 12 ") << QStringList{};
    QTest::newRow("cut in a number") << QByteArray(R"({"a":[1,2)") << QStringList{};
    QTest::newRow("cut in a streamed entry")
        << QByteArray(R"({"shop":{"list":[{"items":[{"name":"a"},{"na)") << QStringList{};
    // 0xC3 opens a two-byte character, but 0x28 is a plain "(" and cannot continue it.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"a\":\"\xc3\x28\"}") << QStringList{};
    QTest::newRow("too deep") << "{\"a\":" + QByteArray(70, '[') + QByteArray(70, ']') + "}"
                              << QStringList{};
}

// However the text is cut into pieces, the result is that of the whole text:
// the same object (or none) and the same records.
void TestJsonStream::piecesGiveWhatTheWholeTextGives()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, names);

    const std::string_view whole(text.constData(), std::size_t(text.size()));
    const std::optional<std::string> expected = wholeTextResult(whole);
    for (const bool once : {false, true}) {
        // Tries each piece size from one byte up to the whole text, in both ways of cutting. The
        // lower bound of 1 gives the empty text its one round.
        for (std::size_t size = 1; size <= std::max<std::size_t>(whole.size(), 1); ++size) {
            const QByteArray cut =
                (once ? "cut once at " : "pieces of ") + QByteArray::number(qulonglong(size));
            // Each cut gets new lists, so records of an earlier round cannot make a later one
            // pass. They are declared before the parser, which holds their address and so must go
            // first.
            StreamedLists lists(itemPlan());
            IncrementalParser parser({}, answerOptions(), &lists);
            for (std::string_view piece : piecesOf(whole, size, once))
                parser.write(piece);
            const std::optional<Object> object = parser.finish();
            QVERIFY2(object.has_value() == expected.has_value(), cut.constData());
            if (!object)
                continue;
            // The marker and the real list are both set to null before the comparison; the records
            // themselves are checked further down.
            QVERIFY2(withoutItems(*object) ==
                         withoutItems(boost::json::parse(*expected).as_object()),
                     cut.constData());
            const StreamedLists::Scope scope(lists);
            // A copy of the object serves for the lookup, so a marker is known by its contents and
            // not by its address.
            const Value root = *object;
            const Value *list = at(root, {"shop", "list", "0", "items"});
            // Texts without the list give a null pointer at each stage and end as no names, which
            // is what their rows expect.
            QCOMPARE(namesOf(StreamedLists::recordsFor<Item>(list)), names);

            // Without a plan, the same object as the tree.
            IncrementalParser plain({}, answerOptions());
            for (std::string_view piece : piecesOf(whole, size, once))
                plain.write(piece);
            const std::optional<Object> tree = plain.finish();
            // With no plan there are no markers, so the texts are compared whole.
            QVERIFY2(tree && boost::json::serialize(*tree) == *wholeTextResult(whole),
                     cut.constData());
        }
    }
}

void TestJsonStream::textThatIsNotAnObjectFailsAtItsFirstCharacter()
{
    IncrementalParser parser({}, answerOptions());
    // Blanks alone decide nothing yet, since an object may still follow them.
    parser.write(" \n ");
    QVERIFY(!parser.failed());
    parser.write(" [");
    QVERIFY(parser.failed()); // what follows is not parsed
    // Writing after the failure is allowed and changes nothing: finish still gives no object.
    parser.write(R"(1]})");
    QVERIFY(!parser.finish());
}

void TestJsonStream::entriesReadAsMembersMatchTheTree_data()
{
    QTest::addColumn<QByteArray>("rows"); // the text of the list

    // Covers a surrogate pair written as escapes, an empty key and an escaped NUL inside a text,
    // which must not end the text early.
    QTest::newRow("texts with escapes and beyond ASCII")
        << QStringLiteral(R"([{"n\u0061me":"a\"b\\c\/\n","t":"São ✓ 😀 \ud83d\ude00"},)"
                          R"({"":"","k":"\u0000x"}])")
               .toUtf8();
    // Numbers must keep their kind and sign, and texts that look like numbers must stay texts.
    QTest::newRow("numbers and numbers as texts")
        << QByteArray(R"([{"i":-12,"u":18446744073709551615,"d":1.5e-7,"z":-0.0,"big":1e300,)"
                      R"("t":"1.234,56","e":"12.5","x":" 7 "}])");
    QTest::newRow("nulls, flags, empty entries")
        << QByteArray(R"([{"a":null,"b":true,"c":false},{},{"only":null}])");
    // The last value wins but keeps the first one's place, and letter case separates keys. The
    // entry should read as {"k":3,"K":[4],"x":{"a":2}}.
    QTest::newRow("repeated keys and letter case")
        << QByteArray(R"([{"k":1,"K":2,"k":3,"x":{"a":1,"a":2},"K":[4]}])");
    QTest::newRow("lists and objects as members")
        << QByteArray(R"([{"l":[1,[2,[3,{"d":[]}]],{"o":{"p":null}}],"o":{"q":[{"r":"s"}]},"n":1},)"
                      R"({"deep":[[[[[[[[1]]]]]]]]}])");
    // Two rows are expected, the two "kept" objects. The object inside the inner list is not an
    // entry of this list and is left out with it.
    QTest::newRow("entries that are not objects")
        << QByteArray(R"([1,"t",null,[{"a":1}],{"kept":1},true,[],{"kept":2}])");
    QTest::newRow("long texts and keys") << R"([{")" + QByteArray(300, 'k') + R"(":")" +
                                                QByteArray(200 * 1024, 'v') + R"(","b":")" +
                                                QByteArray(70 * 1024, 'w') + R"("},{"c":1}])";
    QByteArray many = "[{";
    // Keys run from 0 to 149 and then from 0 to 49 again, so 200 members become 150. Key "0" ends
    // with 150 and key "49" with 199, while key "50" keeps its 50.
    for (int i = 0; i < 200; ++i)
        many +=
            (i ? R"(,")" : R"(")") + QByteArray::number(i % 150) + R"(":)" + QByteArray::number(i);
    QTest::newRow("many members, some repeated") << many + "}]";
}

// Entries read from their members while parsing are those of the tree,
// however the text is cut.
void TestJsonStream::entriesReadAsMembersMatchTheTree()
{
    QFETCH(QByteArray, rows);

    // The list stands between two neighbours, so reading it must neither disturb what came before
    // nor lose what follows. The second "rows" is not at the top and must stay in the tree.
    const QByteArray text = R"({"before":[{"a":1}],"rows":)" + rows + R"(,"after":{"rows":[]}})";
    const std::string_view whole(text.constData(), std::size_t(text.size()));
    const Value tree = boost::json::parse(whole, {}, answerOptions());
    QList<Row> expected;
    for (const Value &entry : tree.at("rows").as_array()) {
        if (entry.is_object())
            expected.append(Row::fromJson(entry.get_object()));
    }

    // Single bytes cut every token and character, 7 makes the cuts drift across them, and the full
    // size gives one piece.
    for (const std::size_t size : {std::size_t(1), std::size_t(7), whole.size()}) {
        StreamedLists lists(rowPlan());
        IncrementalParser parser({}, answerOptions(), &lists);
        for (std::string_view piece : piecesOf(whole, size, false))
            parser.write(piece);
        const std::optional<Object> object = parser.finish();
        QVERIFY(object);
        const StreamedLists::Scope scope(lists);
        const QList<Row> *read = StreamedLists::recordsFor<Row>(object->if_contains("rows"));
        QVERIFY(read);
        // Compared first, so that the indexes below are valid in both lists.
        QCOMPARE(read->size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(QString::fromStdString(read->at(i).text),
                     QString::fromStdString(expected.at(i).text));
        // The nested list is still an ordinary empty list, not a marker.
        QCOMPARE(boost::json::serialize(object->at("after")), R"({"rows":[]})");
    }
}

// Starts a QCoreApplication, so no display is needed. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestJsonStream)
#include "tst_json_stream.moc"

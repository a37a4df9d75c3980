/*
 * Holds FlatObject to the lookup behaviour of an ordinary Boost.JSON object. The same members are
 * added one by one to a FlatObject and also written out as JSON text and parsed, and then each key
 * is looked up in both under three match modes. The expected result is therefore whatever find
 * gives on the parsed object, not a literal in the row. A second check clears a FlatObject and
 * fills it again in another order.
 */
#include "core/json/json_flat_object.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <QTest>

#include <string>
#include <utility>
#include <vector>

using namespace orvex::json;

namespace {

using Members = std::vector<std::pair<std::string, std::string>>; // key, value as JSON text

// The JSON text of an object with these members, repeated keys included.
std::string objectText(const Members &members)
{
    // The text starts as one brace, so a length above 1 means a member is already written and a
    // comma is due.
    std::string text = "{";
    for (const auto &[key, value] : members) {
        if (text.size() > 1)
            text += ',';
        // Serialising the key quotes and escapes it; the value is appended as it stands because it
        // is JSON text already.
        text += boost::json::serialize(Value(key));
        text += ':';
        text += value;
    }
    return text + "}";
}

void fill(FlatObject &flat, const Members &members)
{
    // Values are parsed into the FlatObject's own storage, so they live in the same arena as the
    // object.
    for (const auto &[key, value] : members)
        flat.add(key, boost::json::parse(value, flat.storage()));
}

QString found(const Value *value)
{
    // A missing member gives "none" and a JSON null gives "null", so the two cannot be confused in
    // a comparison.
    return value ? QString::fromStdString(boost::json::serialize(*value)) : QStringLiteral("none");
}

} // namespace

Q_DECLARE_METATYPE(Members)

class TestJsonFlatObject : public QObject
{
    Q_OBJECT
private slots:
    void lookupsMatchTheObject_data();
    void lookupsMatchTheObject();
    void clearedObjectIsReused();
};

void TestJsonFlatObject::lookupsMatchTheObject_data()
{
    QTest::addColumn<Members>("members");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("plain members")
        << Members{{"name", "\"Cafe\""}, {"price", "12.5"}, {"stock", "null"}}
        << QStringList{"name", "price", "stock", "Name", "missing", ""};
    QTest::newRow("letter case: exact wins, else the earliest")
        << Members{{"NAME", "1"}, {"Name", "2"}, {"name", "3"}, {"nAmE", "4"}}
        << QStringList{"name", "NAME", "NaMe", "nAmE", "naME"};
    // Five adds leave three members: Code is 3, code is 5 and CODE is 4. The size comparison
    // catches a repeated key that is counted twice.
    QTest::newRow("repeated key: first place, last value")
        << Members{{"Code", "1"}, {"code", "2"}, {"Code", "3"}, {"CODE", "4"}, {"code", "5"}}
        << QStringList{"code", "Code", "CODE", "cOdE"};
    QTest::newRow("aliases: capitalised, snake case")
        << Members{{"TenantId", "\"a\""}, {"store_name", "\"b\""}, {"STORE_CODE", "\"c\""}}
        << QStringList{"tenantId", "storeName", "storeCode", "tenant_id"};
    // The last bytes of the two c-cedilla forms, A7 and 87, differ by 0x20, as do @ (40) and `
    // (60). Folding case by that bit alone would mix them up, although they are not ASCII letters.
    QTest::newRow("keys beyond ASCII and alike in the hash")
        << Members{{"pre\xc3\xa7o", "1"}, {"PRE\xc3\xa7O", "2"}, {"@a", "3"}, {"`A", "4"}}
        << QStringList{"pre\xc3\xa7o", "Pre\xc3\xa7o", "PRE\xc3\x87O", "@a", "`a", "@A"};
    QTest::newRow("nested values")
        << Members{{"list", "[1,{\"a\":2}]"}, {"object", "{\"b\":[]}"}, {"text", "\"x\\u00e9\""}}
        << QStringList{"list", "object", "text", "LIST"};

    Members many;
    QStringList manyKeys;
    // Numbers come in pairs: i = 0 gives key0, i = 1 gives Key0, and i = 149 gives Key74. The
    // upper-case form KEY0 matches neither exactly, and key75 is absent.
    for (int i = 0; i < 150; ++i) {
        const std::string key = (i % 2 ? "Key" : "key") + std::to_string(i / 2);
        many.push_back({key, std::to_string(i)});
        manyKeys << QString::fromStdString(key) << QString::fromStdString(key).toUpper();
    }
    manyKeys << QStringLiteral("key75");
    QTest::newRow("more members than the first table holds") << many << manyKeys;
}

void TestJsonFlatObject::lookupsMatchTheObject()
{
    QFETCH(Members, members);
    QFETCH(QStringList, keys);

    boost::json::monotonic_resource arena;
    FlatObject flat(&arena);
    fill(flat, members);
    const Value parsed = boost::json::parse(objectText(members));
    const Object &object = parsed.get_object();
    QCOMPARE(flat.size(), object.size());
    for (const QString &text : std::as_const(keys)) {
        const std::string key = text.toStdString();
        for (const KeyMatch match :
             {KeyMatch::Exact, KeyMatch::CaseInsensitive, KeyMatch::Aliases}) {
            // Twice: the second lookup goes through the place remembered by the first.
            for (int round = 0; round < 2; ++round) {
                QCOMPARE(found(flat.find(key, match)), found(find(object, key, match)));
            }
        }
    }
}

void TestJsonFlatObject::clearedObjectIsReused()
{
    boost::json::monotonic_resource arena;
    // The arena is declared first so that it outlives the FlatObject that uses it.
    FlatObject flat(&arena);
    fill(flat, {{"a", "1"}, {"B", "2"}});
    const std::string_view a = "a";
    QCOMPARE(found(flat.findExact(a)), QStringLiteral("1"));
    flat.clear();
    QVERIFY(flat.empty());
    QCOMPARE(found(flat.findExact(a)), QStringLiteral("none"));
    QCOMPARE(found(flat.findCaseInsensitive("b")), QStringLiteral("none"));
    // The order is swapped on purpose: "a" was first before the clear and is now second, so a
    // place remembered from the earlier lookup holds "b".
    fill(flat, {{"b", "3"}, {"a", "4"}});
    QCOMPARE(found(flat.findExact(a)), QStringLiteral("4"));
    QCOMPARE(found(flat.findCaseInsensitive("B")), QStringLiteral("3"));
}

QTEST_GUILESS_MAIN(TestJsonFlatObject)
#include "tst_json_flat_object.moc"

/*
 * Checks the JSON helpers: key lookups, text forms, the Reader that tries several keys in turn,
 * ISO dates, the arena and the writer. Most tests parse a short literal with Boost.JSON and
 * compare results as text, where an absent value has its own marker and cannot be taken for a JSON
 * null or a zero. The arena tests use it as the memory resource of a parse, or ask it for blocks
 * directly.
 */
#include "core/json/json_arena.h"
#include "core/json/json_reader.h"
#include "core/json/json_text.h"
#include "core/json/json_writer.h"

#include <boost/json/parse.hpp>

#include <QTest>

using namespace orvex::json;

namespace {

Object parseObject(const QString &text)
{
    // Malformed text makes parse throw, so a mistyped row fails loudly. The object is returned by
    // value and so outlives the parsed temporary it is taken from.
    return boost::json::parse(text.toStdString()).as_object();
}

QString found(const Value *value)
{
    // A null pointer means the key was not found, while a found JSON null gives the text "null".
    // The lookup rows depend on that difference.
    return value ? textForm(*value) : QStringLiteral("<absent>");
}

QString optionalText(std::optional<double> number)
{
    return number ? QString::fromStdString(doubleText(*number)) : QStringLiteral("none");
}

} // namespace

class TestJsonLayer : public QObject
{
    Q_OBJECT
private slots:
    void keyLookups_data();
    void keyLookups();
    void keyForms();
    void textForms_data();
    void textForms();
    void readerNumbers_data();
    void readerNumbers();
    void readerTextListsAndObjects();
    void isoDates_data();
    void isoDates();
    void readerDates_data();
    void readerDates();
    void arenaHoldsALargeDocument();
    void arenaRefusesSizesThatWouldWrap_data();
    void arenaRefusesSizesThatWouldWrap();
    void writerKeepsOrderAndPlainDecimals();
    void lookupsFollowEachObjectsLayout();
};

void TestJsonLayer::keyLookups_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("exact");
    QTest::addColumn<QString>("caseInsensitive");
    QTest::addColumn<QString>("aliases");

    // The wanted key is always "tenantId".
    QTest::newRow("exact wins even when null") << R"({"TENANTID":"x","tenantId":null})"
                                               << "null"
                                               << "null"
                                               << "null";
    // Neither entry is spelled exactly. The case-insensitive walk takes the first, "TENANTID", but
    // the alias lookup prefers the capitalized form "TenantId" and so finds the second.
    QTest::newRow("case walk takes the first entry") << R"({"TENANTID":"a","TenantId":"b"})"
                                                     << "<absent>"
                                                     << "a"
                                                     << "b";
    QTest::newRow("snake form") << R"({"tenant_id":"s"})"
                                << "<absent>"
                                << "<absent>"
                                << "s";
    // The snake form is matched without regard to case as well, but only by the alias lookup.
    QTest::newRow("snake form in other case") << R"({"TENANT_ID":7})"
                                              << "<absent>"
                                              << "<absent>"
                                              << "7";
    // A key that is merely the start of the wanted one is no match.
    QTest::newRow("missing") << R"({"tenant":1})"
                             << "<absent>"
                             << "<absent>"
                             << "<absent>";
}

void TestJsonLayer::keyLookups()
{
    QFETCH(QString, json);
    QFETCH(QString, exact);
    QFETCH(QString, caseInsensitive);
    QFETCH(QString, aliases);
    const Object object = parseObject(json);
    QCOMPARE(found(findExact(object, "tenantId")), exact);
    QCOMPARE(found(findCaseInsensitive(object, "tenantId")), caseInsensitive);
    QCOMPARE(found(findWithAliases(object, "tenantId")), aliases);
}

void TestJsonLayer::lookupsFollowEachObjectsLayout()
{
    // The same key literal over objects that hold it at other places, in
    // other letter case, or not at all: where it was found last is only a
    // first guess.
    const char *objects[] = {R"({"a":1,"tenantId":2})",
                             R"({"tenantId":3,"a":1})",
                             R"({"a":1,"b":2})",
                             R"({"a":1,"TENANTID":4})",
                             R"({"a":1,"tenantI":5,"tenantId":6})"};
    // In the fifth object the second entry is "tenantI", at the position where the first object
    // has the real key. A remembered position must therefore be checked against the whole key
    // before it is used.
    const QStringList exact{"2", "3", "<absent>", "<absent>", "6"};
    const QStringList caseInsensitive{"2", "3", "<absent>", "4", "6"};
    // The second round begins with whatever the fifth object left behind, so the first object too
    // is searched after a different layout.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5; ++i) {
            const Object object = parseObject(QString::fromLatin1(objects[i]));
            QCOMPARE(found(findExact(object, "tenantId")), exact[i]);
            QCOMPARE(found(findCaseInsensitive(object, "tenantId")), caseInsensitive[i]);
        }
    }
}

void TestJsonLayer::keyForms()
{
    QCOMPARE(toSnakeCase("accessToken"), std::string("access_token"));
    QCOMPARE(toSnakeCase("quovaTenantId"), std::string("quova_tenant_id"));
    // A digit starts no new word; the underscore comes only before the capital after it.
    QCOMPARE(toSnakeCase("store2Id"), std::string("store2_id"));
    // A run of capitals is lowered as one word, not split into u_r_l.
    QCOMPARE(toSnakeCase("URL"), std::string("url"));
    QCOMPARE(capitalize("tenantId"), std::string("TenantId"));
    // Empty input has no first letter to change and must come back empty.
    QCOMPARE(capitalize(""), std::string());
}

void TestJsonLayer::textForms_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("text");

    QTest::newRow("integer") << "12"
                             << "12";
    // The decimal keeps its .0, so its text still differs from that of the integer 12.
    QTest::newRow("integral decimal keeps .0") << "12.0"
                                               << "12.0";
    QTest::newRow("decimal") << "0.1"
                             << "0.1";
    QTest::newRow("negative decimal") << "-1234.5"
                                      << "-1234.5";
    // Exponent form starts at 1e21; 1e20 in the next row is still written out in full.
    QTest::newRow("big decimal") << "1e21"
                                 << "1e+21";
    QTest::newRow("below 1e21 stays plain") << "1e20"
                                            << "100000000000000000000.0";
    // At the small end 0.0000015 stays plain, while 1.5e-7 below switches to an exponent.
    QTest::newRow("small decimal") << "0.0000015"
                                   << "0.0000015";
    QTest::newRow("tiny decimal") << "1.5e-7"
                                  << "1.5e-7";
    QTest::newRow("text as is") << R"(" ab ")"
                                << " ab ";
    // In UTF-8 this text has 19 bytes, and the last accented letter takes bytes 17 and 18, in the
    // remainder after two groups of eight.
    QTest::newRow("accents, one in the last byte group")
        << QStringLiteral("\"A\u00e7ougue S\u00e3o Jo\u00e3o\"")
        << QStringLiteral("A\u00e7ougue S\u00e3o Jo\u00e3o");
    // Seventeen plain ASCII bytes come before the only accent, so decoding that starts out with
    // ASCII must still notice the change near the end.
    QTest::newRow("ASCII past a word, then an accent")
        << QStringLiteral("\"Distribuidora Sul\u00e9\"")
        << QStringLiteral("Distribuidora Sul\u00e9");
    // The NUL is a character like the others and must not cut the text short; the x after it
    // proves that it does not.
    QTest::newRow("escaped accent and NUL")
        << R"("caf\u00e9\u0000x")" << QStringLiteral("caf\u00e9") + QChar(0) + u'x';
    QTest::newRow("true") << "true"
                          << "true";
    QTest::newRow("null") << "null"
                          << "null";
    QTest::newRow("object as JSON") << R"({"a":1})"
                                    << R"({"a":1})";
}

void TestJsonLayer::textForms()
{
    QFETCH(QString, json);
    QFETCH(QString, text);
    QCOMPARE(textForm(boost::json::parse(json.toStdString())), text);
}

void TestJsonLayer::readerNumbers_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("optionalNumber");
    QTest::addColumn<double>("firstParsable");
    QTest::addColumn<qint64>("integer");

    // Keys tried: "value", then "valor".
    QTest::newRow("number") << R"({"value":2.5})"
                            << "2.5" << 2.5 << qint64(3);
    // Halves go away from zero on both sides: -2.5 becomes -3, as 2.5 becomes 3.
    QTest::newRow("negative half rounds away") << R"({"value":-2.5})"
                                               << "-2.5" << -2.5 << qint64(-3);
    // Unreadable text under the first key stops optionalNumber, and integer then gives 0, whereas
    // firstParsableNumber goes on to the second key and finds 4.
    QTest::newRow("bad text ends or is skipped") << R"({"value":"x","valor":4})"
                                                 << "none" << 4.0 << qint64(0);
    // Null does not end the search. The text "1,5" is read with a decimal comma as 1.5, which
    // integer rounds to 2.
    QTest::newRow("null moves on") << R"({"value":null,"valor":"1,5"})"
                                   << "1.5" << 1.5 << qint64(2);
    // A boolean is passed over, not counted as 1.
    QTest::newRow("flag moves on") << R"({"value":true,"valor":8})"
                                   << "8.0" << 8.0 << qint64(8);
    // Only optionalNumber can tell a missing number from a real zero; the other two return 0 for
    // both.
    QTest::newRow("nothing") << R"({"x":1})"
                             << "none" << 0.0 << qint64(0);
    QTest::newRow("case-insensitive key") << R"({"VALOR":3})"
                                          << "3.0" << 3.0 << qint64(3);
}

void TestJsonLayer::readerNumbers()
{
    QFETCH(QString, json);
    QFETCH(QString, optionalNumber);
    QFETCH(double, firstParsable);
    QFETCH(qint64, integer);
    const Object object = parseObject(json);
    const Reader reader({KeyMatch::CaseInsensitive, NumberText::DecimalComma});
    QCOMPARE(optionalText(reader.optionalNumber(object, {"value", "valor"})), optionalNumber);
    QCOMPARE(reader.firstParsableNumber(object, {"value", "valor"}), firstParsable);
    QCOMPARE(reader.integer(object, {"value", "valor"}), integer);
}

void TestJsonLayer::readerTextListsAndObjects()
{
    const Object object = parseObject(
        R"({"a":null,"b":"  ","c":12.0,"items":{"x":1},"dados":[1,{"k":1},"t",{"k":2}],"m":[],"o":{"z":true}})");
    const Reader exact({KeyMatch::Exact, NumberText::DecimalComma});
    // Null and blank texts are skipped, and a number is taken in its text form, hence "12.0".
    QCOMPARE(exact.text(object, {"a", "b", "c"}), QStringLiteral("12.0"));
    QCOMPARE(exact.text(object, {"a", "b"}, QStringLiteral("Sem descricao")),
             QStringLiteral("Sem descricao"));
    // The first key holding a list wins; its non-object entries are dropped.
    const auto list = exact.list(object, {"items", "dados", "m"});
    // "items" holds an object, so it is passed over. Of the four entries in "dados" the number 1
    // and the text "t" are dropped.
    QCOMPARE(list.size(), size_t(2));
    QCOMPARE(list[1]->at("k").as_int64(), 2);
    // An empty list still counts as a list, so "m" ends the search and "dados" is not tried.
    QVERIFY(exact.list(object, {"m", "dados"}).empty());
    QVERIFY(exact.object(object, {"items"}).contains("x"));
    // A value of the wrong kind and a missing key both give an empty object, so callers need no
    // check before reading from it.
    QVERIFY(exact.object(object, {"dados", "missing"}).empty());
    QVERIFY(asObject(exact.value(object, "dados")).empty());
}

void TestJsonLayer::isoDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("utc");

    QTest::newRow("date only") << "2026-03-05" << true << QDate(2026, 3, 5) << false;
    QTest::newRow("local date-time") << "2026-03-05T23:30:00" << true << QDate(2026, 3, 5) << false;
    // 23:30 at three hours behind UTC is 02:30 UTC on the next day, so the date moves to 6 March.
    // The row above has no zone and keeps its day.
    QTest::newRow("zone kept as UTC")
        << "2026-03-05T23:30:00-03:00" << true << QDate(2026, 3, 6) << true;
    QTest::newRow("Z with micros")
        << "2026-03-05T10:00:00.123456Z" << true << QDate(2026, 3, 5) << true;
    QTest::newRow("space separator") << "2026-03-05 10:00:00" << true << QDate(2026, 3, 5) << false;
    QTest::newRow("not a date") << "05/03/2026" << false << QDate() << false;
    // A day that does not exist is refused, not rolled over into March.
    QTest::newRow("impossible day") << "2026-02-30" << false << QDate() << false;
}

void TestJsonLayer::isoDates()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QDate, date);
    QFETCH(bool, utc);
    const auto parsed = parseIsoDateTime(text.toStdString());
    QCOMPARE(parsed.has_value(), valid);
    // A refused text leaves the optional empty, so the checks below would have nothing to read.
    if (!valid)
        return;
    QCOMPARE(parsed->date(), date);
    QCOMPARE(parsed->timeSpec() == Qt::UTC, utc);
}

void TestJsonLayer::readerDates_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QDate>("firstParsable");
    QTest::addColumn<QDate>("firstText");

    // Keys tried: "date", then "data".
    QTest::newRow("first key parses")
        << R"({"date":"2025-03-07","data":"2025-01-01"})" << QDate(2025, 3, 7) << QDate(2025, 3, 7);
    // The two methods differ here: date skips the unreadable text and takes "data", while
    // dateOfFirstText stops at it and returns nothing.
    QTest::newRow("bad text ends or is skipped")
        << R"({"date":"07/03/2025","data":"2025-01-01"})" << QDate(2025, 1, 1) << QDate();
    // A number is not text, so both methods move on instead of reading 20250307 as a date.
    QTest::newRow("other kinds move on")
        << R"({"date":20250307,"data":"2025-01-01"})" << QDate(2025, 1, 1) << QDate(2025, 1, 1);
    QTest::newRow("null moves on") << R"({"date":null,"data":"2025-01-01T10:00:00"})"
                                   << QDate(2025, 1, 1) << QDate(2025, 1, 1);
    QTest::newRow("nothing") << R"({"x":"2025-01-01"})" << QDate() << QDate();
}

void TestJsonLayer::readerDates()
{
    QFETCH(QString, json);
    QFETCH(QDate, firstParsable);
    QFETCH(QDate, firstText);
    const Object object = parseObject(json);
    const Reader reader({KeyMatch::Exact, NumberText::DecimalComma});
    // No date becomes an invalid QDate, which is what the table holds for "nothing".
    const auto dateOf = [](const std::optional<QDateTime> &value) {
        return value ? value->date() : QDate();
    };
    QCOMPARE(dateOf(reader.date(object, {"date", "data"})), firstParsable);
    QCOMPARE(dateOf(reader.dateOfFirstText(object, {"date", "data"})), firstText);
}

void TestJsonLayer::arenaHoldsALargeDocument()
{
    // Many small values across several chunks, and one text bigger than a chunk.
    std::string text =
        R"({"big":")" + std::string(JsonArena::kChunkSize + 10, 'x') + R"(","items":[)";
    for (int i = 0; i < 50000; ++i)
        text += (i ? ",{\"k\":" : "{\"k\":") + std::to_string(i) + ",\"d\":0.5}";
    text += "]}";
    // The arena must be declared before the value and outlive it, because the value only points
    // into the arena's memory and does not own it.
    JsonArena arena;
    const Value value = boost::json::parse(text, &arena);
    // This trait tells Boost.JSON that it may skip freeing each node, leaving the memory to be
    // released with the arena.
    QVERIFY(value.storage().is_deallocate_trivial());
    const Object &object = value.as_object();
    // The text alone is 10 bytes longer than a chunk, so it cannot fit into one of the usual size.
    QCOMPARE(object.at("big").as_string().size(), JsonArena::kChunkSize + 10);
    const Array &items = object.at("items").as_array();
    QCOMPARE(items.size(), size_t(50000));
    QCOMPARE(items[49999].as_object().at("k").as_int64(), 49999);
    QCOMPARE(items[123].as_object().at("d").as_double(), 0.5);
    qint64 sum = 0;
    for (const Value &item : items)
        sum += item.as_object().at("k").as_int64();
    // The keys run from 0 to 49999 and add up to 1249975000. The cast is needed because the
    // product before halving, 2499950000, does not fit a 32-bit int.
    QCOMPARE(sum, qint64(49999) * 50000 / 2);
}

void TestJsonLayer::writerKeepsOrderAndPlainDecimals()
{
    Object body;
    body["zeta"] = "Pão & \"queijo\"\n";
    body["alpha"] = 12.9;
    // A whole decimal must be written as 150000.0, while the integer 3 below stays 3.
    body["goal"] = 150000.0;
    body["count"] = 3;
    body["list"] = {1, 2.5, nullptr, false};
    // Members come out in the order they were added, so "zeta" precedes "alpha". Accents stay as
    // raw UTF-8 bytes; only the quotes and the line break are escaped.
    QCOMPARE(
        toJsonText(body),
        QByteArray("{\"zeta\":\"P\xc3\xa3o & \\\"queijo\\\"\\n\",\"alpha\":12.9,\"goal\":150000.0,"
                   "\"count\":3,\"list\":[1,2.5,null,false]}"));
}

void TestJsonLayer::arenaRefusesSizesThatWouldWrap_data()
{
    QTest::addColumn<bool>("afterASmallBlock"); // with a chunk already in use
    QTest::newRow("fresh arena") << false;
    QTest::newRow("chunk in use") << true;
}

// A size near the top of size_t must fail cleanly, not wrap around into a
// small block.
void TestJsonLayer::arenaRefusesSizesThatWouldWrap()
{
    QFETCH(bool, afterASmallBlock);
    JsonArena arena;
    // Blocks are requested through the base interface, as Boost.JSON does it.
    boost::json::memory_resource &resource = arena;
    // The small block leaves a chunk partly used, so the large requests also meet the check for
    // remaining room.
    if (afterASmallBlock)
        QVERIFY(resource.allocate(16, 8));
    constexpr std::size_t top = std::numeric_limits<std::size_t>::max();
    // Rounded up to a multiple of 8, top and top - 4 would wrap to 0. top - 16 rounds to top - 15,
    // which still fits but would wrap once 16 or more were added to it.
    for (const std::size_t size : {top, top - 4, top - 16})
        QVERIFY_THROWS_EXCEPTION(std::bad_alloc, resource.allocate(size, 8));
    // The refused requests must leave the arena usable for ordinary ones.
    QVERIFY(resource.allocate(64, 16));
}

QTEST_GUILESS_MAIN(TestJsonLayer)
#include "tst_json_layer.moc"

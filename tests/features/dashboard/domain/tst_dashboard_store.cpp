/*
 * Checks how store records are read, labelled and combined. fromJson and fromAccess each build a
 * DashboardStore from one source, and mergeStoreDirectory joins the two: API entries come first,
 * filled in from a matching session store, and unmatched session stores follow. In the merged rows
 * the API's id stays, as do its document and legal name when present, while code and trade name
 * come from the session. Whole lists are compared, so order matters as much as content.
 */
#include "features/dashboard/domain/dashboard_store.h"

#include <boost/json/parse.hpp>

#include <QTest>

using namespace orvex;

namespace {

// as_array needs a JSON array at the top level, so each merge row must pass one, even if it is
// empty.
json::Array parseArray(const char *text)
{
    return boost::json::parse(text).as_array();
}

// The name is the second argument here, while store() below takes the code second. All arguments
// are plain strings, so a wrong order would still compile.
StoreAccess access(const char *id, const char *name, const char *code, const char *document)
{
    return {QString::fromUtf8(id),
            QString::fromUtf8(name),
            QString::fromUtf8(code),
            QString::fromUtf8(document)};
}

DashboardStore store(const char *id,
                     const char *code,
                     const char *document,
                     const char *tradeName,
                     const char *legalName)
{
    return {QString::fromUtf8(id),
            QString::fromUtf8(code),
            QString::fromUtf8(document),
            QString::fromUtf8(tradeName),
            QString::fromUtf8(legalName)};
}

} // namespace

class TestDashboardStore : public QObject
{
    Q_OBJECT
private slots:
    void fromJson_data();
    void fromJson();
    void labels_data();
    void labels();
    void fromAccess();
    void merge_data();
    void merge();
};

void TestDashboardStore::fromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<DashboardStore>("expected");

    QTest::newRow("main keys")
        << QByteArray(
               R"({"id":"1","code":"01","document":"12.345.678/0001-90","tradeName":"Centro","legalName":"Centro Ltda"})")
        << store("1", "01", "12.345.678/0001-90", "Centro", "Centro Ltda");
    // The numeric id 12 becomes the text "12", and " 7 " loses its blanks.
    QTest::newRow("aliases, numbers and trimming")
        << QByteArray(
               R"({"storeId":12,"storeCode":" 7 ","cnpj":"x","nomeFantasia":"A","razaoSocial":"B"})")
        << store("12", "7", "x", "A", "B");
    // A key counts only if it yields text: id is null, so storeId supplies "3", and the blank code
    // gives way to storeCode.
    QTest::newRow("null and blank fall to the next key")
        << QByteArray(R"({"id":null,"storeId":"3","code":"  ","storeCode":"c"})")
        << store("3", "c", "", "", "");
    QTest::newRow("keys are exact")
        << QByteArray(R"({"ID":"1","Code":"2"})") << store("", "", "", "", "");
}

void TestDashboardStore::fromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(DashboardStore, expected);
    QCOMPARE(DashboardStore::fromJson(boost::json::parse(json.toStdString()).as_object()),
             expected);
}

void TestDashboardStore::labels_data()
{
    QTest::addColumn<DashboardStore>("store");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortLabel");
    QTest::addColumn<QString>("detailLabel");
    QTest::addColumn<QString>("queryId");

    // The trade name wins over the legal name. The short label leads with the code and the detail
    // label with the trimmed document, punctuation kept, while queryId reduces that document to
    // its digits.
    QTest::newRow("code and trade name")
        << store("9", "01", " 12.345.678/0001-90 ", " Centro ", "Legal") << "Centro"
        << "01 - Centro"
        << "12.345.678/0001-90 - Centro"
        << "12345678000190";
    QTest::newRow("blank code uses the id") << store("9", "  ", "", "", "Legal") << "Legal"
                                            << "9 - Legal"
                                            << "Legal"
                                            << "";
    // With both names blank, the name becomes "Filial " plus the id, and the short label repeats
    // the id in front of it. Without a document the detail label is the name alone, with no
    // leading dash.
    QTest::newRow("no names") << store("9", "", "", " ", " ") << "Filial 9"
                              << "9 - Filial 9"
                              << "Filial 9"
                              << "";
    // This document has 11 digits against 14 in the first row. It still shows in the detail label,
    // but queryId stays empty.
    QTest::newRow("CPF is no query id") << store("1", "", "123.456.789-01", "A", "") << "A"
                                        << "1 - A"
                                        << "123.456.789-01 - A"
                                        << "";
}

void TestDashboardStore::labels()
{
    QFETCH(DashboardStore, store);
    QFETCH(QString, name);
    QFETCH(QString, shortLabel);
    QFETCH(QString, detailLabel);
    QFETCH(QString, queryId);
    QCOMPARE(store.name(), name);
    QCOMPARE(store.shortLabel(), shortLabel);
    QCOMPARE(store.detailLabel(), detailLabel);
    QCOMPARE(store.queryId(), queryId);
}

void TestDashboardStore::fromAccess()
{
    // The session name lands in legalName and tradeName stays empty, so name() reaches it through
    // its fallback. Session stores appended by the merge have this same shape.
    QCOMPARE(DashboardStore::fromAccess(access("1", "Centro", "01", "doc")),
             store("1", "01", "doc", "", "Centro"));
    QCOMPARE(DashboardStore::fromAccess(access("4", "", "", "")).name(),
             QStringLiteral("Filial 4"));
}

void TestDashboardStore::merge_data()
{
    QTest::addColumn<QByteArray>("apiStores");
    QTest::addColumn<QList<StoreAccess>>("session");
    QTest::addColumn<QList<DashboardStore>>("expected");

    const StoreAccess centro = access("10", "Centro Sessao", "C01", "12345678000190");
    const StoreAccess bairro = access("20", "Bairro Sessao", "B02", "98765432000110");

    // The second entry rules out the lone-store pairing, so only the document digits can join a1
    // to the session. "Api Ltda" survives because the API sent a legal name, while the trade name
    // "Api" is replaced by the session's.
    QTest::newRow("document with punctuation matches the session's digits")
        << QByteArray(
               R"([{"id":"a1","document":"12.345.678/0001-90","tradeName":"Api","legalName":"Api Ltda"},
                         {"id":"x"}])")
        << QList<StoreAccess>{centro}
        << QList<DashboardStore>{
               store("a1", "C01", "12.345.678/0001-90", "Centro Sessao", "Api Ltda"),
               store("x", "", "", "", "")};
    // Id 10 and code C01 both equal the session's, yet the different document prevents a match.
    // The result therefore holds two stores with id 10, so an id alone does not identify an entry
    // in it.
    QTest::newRow("unknown document is not matched by id, session store appended")
        << QByteArray(R"([{"id":"10","code":"C01","document":"11.111.111/0001-11"},{"id":"z"}])")
        << QList<StoreAccess>{centro}
        << QList<DashboardStore>{store("10", "C01", "11.111.111/0001-11", "", ""),
                                 store("z", "", "", "", ""),
                                 store("10", "C01", "12345678000190", "", "Centro Sessao")};
    // " 7 " is trimmed to "7"; no session id equals it, so the code of "Um" matches. The missing
    // legal name is filled with the session name, which is why "Um" appears twice.
    QTest::newRow("id with blanks matches a session code when no id does")
        << QByteArray(R"([{"id":" 7 "},{"id":"y"}])")
        << QList<StoreAccess>{access("1", "Um", "7", ""), access("2", "Dois", "8", "")}
        << QList<DashboardStore>{store("7", "7", "", "Um", "Um"),
                                 store("y", "", "", "", ""),
                                 store("2", "8", "", "", "Dois")};
    // With exactly one store on each side they are paired although id and code differ. B02
    // replaces the API's Z, and the missing document and legal name come from the session.
    QTest::newRow("lone stores merge without a shared key")
        << QByteArray(R"([{"id":"api","code":"Z","tradeName":"Api"}])")
        << QList<StoreAccess>{bairro}
        << QList<DashboardStore>{
               store("api", "B02", "98765432000110", "Bairro Sessao", "Bairro Sessao")};
    // The 3 produces no store, but the array still has two entries, so "api" and "20" stay
    // separate.
    QTest::newRow("a non-object entry still counts against the lone-store rule")
        << QByteArray(R"([{"id":"api"},3])") << QList<StoreAccess>{bairro}
        << QList<DashboardStore>{store("api", "", "", "", ""),
                                 store("20", "B02", "98765432000110", "", "Bairro Sessao")};
    // The session id stands in for its blank code, and even that replaces the API's own "K".
    QTest::newRow("session store without name or code")
        << QByteArray(R"([{"id":"5","code":"K"}])") << QList<StoreAccess>{access("5", "", "", "")}
        << QList<DashboardStore>{store("5", "5", "", "", "")};
    // Codes match regardless of case, so both session stores could claim "dup" and the first one
    // gets it. The merged id stays empty: the session id is not copied into it.
    QTest::newRow("first session store keeps a shared key")
        << QByteArray(R"([{"code":"dup"},{"id":"q"}])")
        << QList<StoreAccess>{access("1", "Primeira", "DUP", ""), access("2", "Segunda", "dup", "")}
        << QList<DashboardStore>{store("", "DUP", "", "Primeira", "Primeira"),
                                 store("q", "", "", "", ""),
                                 store("2", "dup", "", "", "Segunda")};
    // For documents the later session store takes the key, the reverse of the code rule above. The
    // merged code "2" is Nova's id, whereas the appended Antiga keeps its empty code because
    // fromAccess makes no such substitution.
    QTest::newRow("later session store with the same digits wins")
        << QByteArray(R"([{"id":"a","cnpj":"12345678000190"},{"id":"b"}])")
        << QList<StoreAccess>{access("1", "Antiga", "", "12345678000190"),
                              access("2", "Nova", "", "12.345.678/0001-90")}
        << QList<DashboardStore>{store("a", "2", "12345678000190", "Nova", "Nova"),
                                 store("b", "", "", "", ""),
                                 store("1", "", "12345678000190", "", "Antiga")};
    QTest::newRow("no API stores") << QByteArray("[]") << QList<StoreAccess>{centro}
                                   << QList<DashboardStore>{DashboardStore::fromAccess(centro)};
}

void TestDashboardStore::merge()
{
    QFETCH(QByteArray, apiStores);
    QFETCH(QList<StoreAccess>, session);
    QFETCH(QList<DashboardStore>, expected);
    QCOMPARE(mergeStoreDirectory(parseArray(apiStores.constData()), session), expected);
}

QTEST_GUILESS_MAIN(TestDashboardStore)
#include "tst_dashboard_store.moc"

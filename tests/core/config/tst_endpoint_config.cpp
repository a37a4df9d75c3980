/*
 * Checks how the two API base URLs are cleaned, defaulted, stored and read back. Each _data slot
 * fills a table whose rows Qt Test feeds one at a time to the slot of the same name, and
 * placeholders in those rows turn into real hosts when the test slot calls expand. The storage
 * tests run the repository over an in-memory store, so they can compare the raw keys with what a
 * load returns. Repository calls answer through futures, which are waited for before a result or
 * an effect is checked.
 */
#include "core/config/app_config.h"
#include "core/config/endpoint_config.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "support/future_wait.h"

#include <QTest>

using namespace orvex;
using orvex::test::failureOf;
using orvex::test::waitFor;

namespace {

// Rows name the build's defaults by placeholder so the table holds for any preset.
QString expand(QString text)
{
    // The text comes in by value, so replacing in place leaves the caller's row alone. Text
    // without a placeholder passes through unchanged, which lets rows mix literal addresses with
    // the build's own.
    text.replace(QStringLiteral("{quovaHost}"), AppConfig::defaultQuovaHost());
    text.replace(QStringLiteral("{quovaLegacy}"), AppConfig::quovaLegacyHost());
    text.replace(QStringLiteral("{orvexLegacy}"), AppConfig::orvexLegacyHost());
    text.replace(QStringLiteral("{quovaDefault}"), AppConfig::defaultQuovaApiBaseUrl());
    text.replace(QStringLiteral("{orvexDefault}"), AppConfig::defaultOrvexApiBaseUrl());
    return text;
}

} // namespace

class TestEndpointConfig : public QObject
{
    Q_OBJECT
private slots:
    void normalizeBaseUrl_data();
    void normalizeBaseUrl();
    void normalizeUrls_data();
    void normalizeUrls();
    void defaultsAreCanonical();
    void load_data();
    void load();
    void saveWritesTrimmedOrDeletes();
    void saveFailureReachesCaller();
    void lastEmailBesideTheEndpoints();
};

void TestEndpointConfig::normalizeBaseUrl_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("slash only") << "/"
                                << "";
    QTest::newRow("blanks and slash") << "  https://a.example/api/ "
                                      << "https://a.example/api";
    // One trailing slash is removed per call, not the whole run, so a second pass over this result
    // would still change it.
    QTest::newRow("two slashes keep one") << "https://a.example//"
                                          << "https://a.example/";
    QTest::newRow("nothing to do") << "http://127.0.0.1:8080"
                                   << "http://127.0.0.1:8080";
}

void TestEndpointConfig::normalizeBaseUrl()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    QCOMPARE(AppConfig::normalizeBaseUrl(text), normalized);
}

void TestEndpointConfig::normalizeUrls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quova");
    QTest::addColumn<QString>("orvex");

    // Blank input is where the two normalizers part: the platform address stays empty, meaning
    // none is set, while the BI address falls back to its default.
    QTest::newRow("empty") << ""
                           << ""
                           << "{orvexDefault}";
    QTest::newRow("blanks") << "   "
                            << ""
                            << "{orvexDefault}";
    // The host alone decides here. Scheme, path and slash of the input are thrown away and the
    // complete default takes their place, in both normalizers.
    QTest::newRow("platform host over http with path") << "http://{quovaHost}/v1/"
                                                       << "{quovaDefault}"
                                                       << "{orvexDefault}";
    // Only the scheme is in upper case; the host is filled in as the build spells it. The outer
    // blanks must go before the address can be recognised.
    QTest::newRow("platform host upper case") << " HTTPS://{quovaHost}/ "
                                              << "{quovaDefault}"
                                              << "{orvexDefault}";
    QTest::newRow("platform legacy address") << "http://{quovaLegacy}:8080"
                                             << "{quovaDefault}"
                                             << "{orvexDefault}";
    // The platform normalizer does not know the BI legacy host, so it only drops the slash and
    // keeps scheme and port. The BI normalizer replaces the address with its default.
    QTest::newRow("BI legacy address only rewrites BI") << "http://{orvexLegacy}:5000/"
                                                        << "http://{orvexLegacy}:5000"
                                                        << "{orvexDefault}";
    QTest::newRow("other host kept") << "https://bi.loja.example/"
                                     << "https://bi.loja.example"
                                     << "https://bi.loja.example";
    // Without a scheme the name is not parsed as a host, so there is nothing to match and even the
    // platform's own name comes back as it went in.
    QTest::newRow("bare host has no host") << "{quovaHost}"
                                           << "{quovaHost}"
                                           << "{quovaHost}";
}

void TestEndpointConfig::normalizeUrls()
{
    QFETCH(QString, text);
    QFETCH(QString, quova);
    QFETCH(QString, orvex);
    QCOMPARE(AppConfig::normalizeQuovaApiBaseUrl(expand(text)), expand(quova));
    QCOMPARE(AppConfig::normalizeOrvexApiBaseUrl(expand(text)), expand(orvex));
}

void TestEndpointConfig::defaultsAreCanonical()
{
    const EndpointConfig defaults = EndpointConfig::fromEnvironment();
    QVERIFY(defaults.hasQuovaApi());
    QVERIFY(!defaults.orvexApiBaseUrl.isEmpty());
    QVERIFY(!defaults.quovaApiBaseUrl.endsWith(QLatin1Char('/')));
    // The defaults must survive their own normalization unchanged, or a configuration still on its
    // defaults would stop comparing equal to them after being cleaned.
    QCOMPARE(defaults.normalized(), defaults);
    // Blanks count as no address. The extra parentheses keep the comma inside the braces from
    // splitting the macro argument in two.
    QVERIFY(!(EndpointConfig{QStringLiteral("  "), QString()}.hasQuovaApi()));
}

void TestEndpointConfig::load_data()
{
    QTest::addColumn<QString>("storedQuova"); // "<none>": nothing stored
    QTest::addColumn<QString>("storedOrvex");
    QTest::addColumn<QString>("quova");
    QTest::addColumn<QString>("orvex");

    QTest::newRow("nothing stored") << "<none>"
                                    << "<none>"
                                    << "{quovaDefault}"
                                    << "{orvexDefault}";
    QTest::newRow("blanks and one slash") << "  https://quova.loja.example/ "
                                          << "<none>"
                                          << "https://quova.loja.example"
                                          << "{orvexDefault}";
    QTest::newRow("platform host over http") << "http://{quovaHost}/"
                                             << "<none>"
                                             << "{quovaDefault}"
                                             << "{orvexDefault}";
    // The platform's host under the BI key is not taken as a custom BI address; it leads to the BI
    // default, just as an absent key does.
    QTest::newRow("BI value naming the platform") << "<none>"
                                                  << "https://{quovaHost}"
                                                  << "{quovaDefault}"
                                                  << "{orvexDefault}";
    // Here the key exists but holds only blanks, a different path from a missing key that has to
    // end at the same default.
    QTest::newRow("BI value of blanks") << "<none>"
                                        << "   "
                                        << "{quovaDefault}"
                                        << "{orvexDefault}";
    QTest::newRow("both custom") << "http://127.0.0.1:9000"
                                 << "http://127.0.0.1:9001/"
                                 << "http://127.0.0.1:9000"
                                 << "http://127.0.0.1:9001";
}

void TestEndpointConfig::load()
{
    QFETCH(QString, storedQuova);
    QFETCH(QString, storedOrvex);
    QFETCH(QString, quova);
    QFETCH(QString, orvex);
    // The test and the repository share this store. Writing to it directly bypasses save, so
    // values that were never cleaned reach load, which must do the cleaning itself.
    auto store = std::make_shared<InMemorySecureStore>();
    if (storedQuova != QLatin1String("<none>"))
        store->write(EndpointConfigRepository::kQuovaKey, expand(storedQuova));
    if (storedOrvex != QLatin1String("<none>"))
        store->write(EndpointConfigRepository::kOrvexKey, expand(storedOrvex));

    const EndpointConfigRepository repository(store);
    auto future = repository.load();
    // The result is read only after the wait has succeeded.
    QVERIFY(waitFor(future));
    QCOMPARE(future.result(), (EndpointConfig{expand(quova), expand(orvex)}));
}

void TestEndpointConfig::saveWritesTrimmedOrDeletes()
{
    auto store = std::make_shared<InMemorySecureStore>();
    const EndpointConfigRepository repository(store);

    QVERIFY(waitFor(repository.save({QStringLiteral(" https://quova.loja.example/ "),
                                     QStringLiteral(" https://bi.loja.example ")})));
    // Reading the store itself shows that the cleaning happens on the way in; a load alone could
    // hide a raw value by cleaning it again.
    QCOMPARE(store->values().value(EndpointConfigRepository::kQuovaKey),
             QStringLiteral("https://quova.loja.example"));
    QCOMPARE(store->values().value(EndpointConfigRepository::kOrvexKey),
             QStringLiteral("https://bi.loja.example"));

    // An empty platform URL removes the key; the next load is back on the default.
    QVERIFY(waitFor(repository.save({QString(), QStringLiteral("https://bi.loja.example")})));
    // The key must be gone, not left behind with an empty text.
    QVERIFY(!store->values().contains(EndpointConfigRepository::kQuovaKey));
    auto loaded = repository.load();
    QVERIFY(waitFor(loaded));
    QCOMPARE(loaded.result().quovaApiBaseUrl, AppConfig::defaultQuovaApiBaseUrl());
}

void TestEndpointConfig::saveFailureReachesCaller()
{
    auto store = std::make_shared<InMemorySecureStore>();
    // Set before the save, so that its write is the one that fails.
    store->setFailWrites(true);
    const EndpointConfigRepository repository(store);
    // The error has to travel through the returned future. failureOf hands back the exception as
    // an optional, which is empty if the save did not fail with this type.
    const auto failure = failureOf<SecureStoreException>(
        repository.save({QStringLiteral("https://quova.loja.example"), QString()}));
    QVERIFY(failure.has_value());
    QVERIFY(!failure->message().isEmpty());
}

void TestEndpointConfig::lastEmailBesideTheEndpoints()
{
    auto store = std::make_shared<InMemorySecureStore>();
    const EndpointConfigRepository repository(store);
    // A wait that fails gives a marker text instead of an empty string, so a missing answer cannot
    // pass for "no address remembered" in the comparisons below.
    const auto lastEmail = [&] {
        auto loaded = repository.loadLastEmail();
        return waitFor(loaded) ? loaded.result() : QStringLiteral("(no answer)");
    };
    QCOMPARE(lastEmail(), QString());

    QVERIFY(waitFor(repository.saveLastEmail(QStringLiteral(" ana@mercado.example "))));
    QCOMPARE(store->values().value(EndpointConfigRepository::kLastEmailKey),
             QStringLiteral("ana@mercado.example"));
    QCOMPARE(lastEmail(), QStringLiteral("ana@mercado.example"));

    // Saving the endpoints leaves it alone, and it leaves them alone.
    QVERIFY(waitFor(repository.save({QString(), QString()})));
    QCOMPARE(lastEmail(), QStringLiteral("ana@mercado.example"));
    QVERIFY(waitFor(repository.forgetLastEmail()));
    // The save with two empty addresses left one key: the empty platform address removed its own,
    // while the empty BI address was turned into the default and written. After forgetLastEmail
    // nothing else may remain.
    QCOMPARE(store->values().keys(), QStringList{EndpointConfigRepository::kOrvexKey});
    QCOMPARE(lastEmail(), QString());

    // Blanks are nothing to remember.
    QVERIFY(waitFor(repository.saveLastEmail(QStringLiteral("ana@mercado.example"))));
    // Blanks must erase the address saved just before, not merely skip the write and leave the old
    // one in place.
    QVERIFY(waitFor(repository.saveLastEmail(QStringLiteral("   "))));
    QVERIFY(!store->values().contains(EndpointConfigRepository::kLastEmailKey));
}

// Runs with a core application and no GUI. The moc include below is needed because the Q_OBJECT
// class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestEndpointConfig)
#include "tst_endpoint_config.moc"

#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "support/future_wait.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QUuid>

#ifdef Q_OS_WIN
#include <windows.h>

#include <wincred.h>
#endif

using namespace orvex;
using orvex::test::waitFor;

namespace {

#ifdef Q_OS_WIN
// The generic credential Windows' Credential Manager holds under the key.
std::optional<QByteArray> credential(const QString &key)
{
    PCREDENTIALW found = nullptr;
    if (!CredReadW(reinterpret_cast<LPCWSTR>(key.utf16()), CRED_TYPE_GENERIC, 0, &found))
        return std::nullopt;
    QByteArray blob(reinterpret_cast<const char *>(found->CredentialBlob),
                    qsizetype(found->CredentialBlobSize));
    CredFree(found);
    return blob;
}
#endif

} // namespace

// Runs against the real system keychain: Credential Manager on Windows; on
// Linux the Secret Service, inside a private D-Bus session with an unlocked
// keyring when started by ctest.
class TestKeychainStore : public QObject
{
    Q_OBJECT
private slots:
    void writeReadDelete();
    void missingKeyReadsAsNothing();
    void rememberedEmailIsNotOnDiskInTheClear();
};

void TestKeychainStore::writeReadDelete()
{
    KeychainSecureStore store(QStringLiteral("orvex_bi_test"));
    const QString key =
        QStringLiteral("orvex_bi.test.") + QUuid::createUuid().toString(QUuid::WithoutBraces);

    auto written = store.write(key, QStringLiteral("https://quova.loja.example"));
    QVERIFY(waitFor(written));
    QVERIFY_THROWS_NO_EXCEPTION(written.waitForFinished()); // rethrows a failed write

    auto read = store.read(key);
    QVERIFY(waitFor(read));
    QCOMPARE(read.result(), std::optional<QString>(QStringLiteral("https://quova.loja.example")));
#ifdef Q_OS_WIN
    QCOMPARE(credential(key), std::optional<QByteArray>("https://quova.loja.example"));
#endif

    auto removed = store.remove(key);
    QVERIFY(waitFor(removed));
    QVERIFY_THROWS_NO_EXCEPTION(removed.waitForFinished());

    auto again = store.read(key);
    QVERIFY(waitFor(again));
    QCOMPARE(again.result(), std::optional<QString>());
#ifdef Q_OS_WIN
    QCOMPARE(credential(key), std::optional<QByteArray>());
#endif

    // Deleting what is not there is not an error.
    auto removedTwice = store.remove(key);
    QVERIFY(waitFor(removedTwice));
    QVERIFY_THROWS_NO_EXCEPTION(removedTwice.waitForFinished());
}

void TestKeychainStore::missingKeyReadsAsNothing()
{
    KeychainSecureStore store(QStringLiteral("orvex_bi_test"));
    auto read = store.read(QStringLiteral("orvex_bi.test.never-written"));
    QVERIFY(waitFor(read));
    QVERIFY(!read.result().has_value());
}

// The login page's remembered e-mail goes to the keychain, which keeps it
// encrypted: no file of the user's (a throw-away home under ctest) holds it
// as text.
void TestKeychainStore::rememberedEmailIsNotOnDiskInTheClear()
{
    const EndpointConfigRepository repository(
        std::make_shared<KeychainSecureStore>(QStringLiteral("orvex_bi_test")));
    auto before = repository.loadLastEmail();
    QVERIFY(waitFor(before));
    const QString email = QStringLiteral("teste.%1@mercado.example")
                              .arg(QUuid::createUuid().toString(QUuid::Id128).left(12).toLower());

    auto saved = repository.saveLastEmail(email);
    QVERIFY(waitFor(saved));
    QVERIFY_THROWS_NO_EXCEPTION(saved.waitForFinished());
    auto read = repository.loadLastEmail();
    QVERIFY(waitFor(read));
    QCOMPARE(read.result(), email);

#ifndef Q_OS_WIN
    qsizetype files = 0;
    QDirIterator walk(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        QFile file(walk.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ++files;
        const QByteArray content = file.readAll();
        QVERIFY2(!content.contains(email.toUtf8()), qPrintable(file.fileName()));
        QVERIFY2(!content.contains(
                     QByteArray(reinterpret_cast<const char *>(email.utf16()), email.size() * 2)),
                 qPrintable(file.fileName()));
    }
    qInfo("%lld files looked at under %s", qlonglong(files), qPrintable(QDir::homePath()));
#endif

    // The user's own e-mail, when this runs outside a throw-away keychain, comes back.
    auto restored = before.result().isEmpty() ? repository.forgetLastEmail()
                                              : repository.saveLastEmail(before.result());
    QVERIFY(waitFor(restored));
    QVERIFY_THROWS_NO_EXCEPTION(restored.waitForFinished());
}

QTEST_GUILESS_MAIN(TestKeychainStore)
#include "tst_keychain_store.moc"

#include "core/config/app_config.h"
#include "core/config/endpoint_config_repository.h"
#include "core/platform/secure_store.h"
#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "features/settings/presentation/endpoint_settings_dialog.h"
#include "support/future_wait.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

struct Fixture
{
    std::shared_ptr<InMemorySecureStore> store = std::make_shared<InMemorySecureStore>();
    QWidget window;
    QFuture<std::optional<EndpointConfig>> answer;

    explicit Fixture(const QString &quova = QStringLiteral("https://api.antiga.example"))
    {
        window.resize(1280, 720);
        window.show();
        answer = EndpointSettingsDialog::ask(
            [repository = EndpointConfigRepository(store)](const EndpointConfig &config) {
                return repository.save(config);
            },
            EndpointConfig{quova, QStringLiteral("https://bi.grupo.example/")},
            &window,
            window);
    }
    QLineEdit *field() const
    {
        return window.findChild<QLineEdit *>(QStringLiteral("quovaUrlField"));
    }
    QWidget *save() const { return window.findChild<QWidget *>(QStringLiteral("settingsSave")); }
    QString error() const
    {
        return window.findChild<QLabel *>(QStringLiteral("quovaUrlError"))->text();
    }
    void type(const QString &text)
    {
        field()->clear();
        QTest::keyClicks(field(), text);
    }
};

} // namespace

class TestEndpointSettingsDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void validation_data();
    void validation();
    void refusedEntriesKeepTheDialogOpen_data();
    void refusedEntriesKeepTheDialogOpen();
    void savesPlatformUrlAndKeepsTheBiUrl_data();
    void savesPlatformUrlAndKeepsTheBiUrl();
    void failingWriteIsReportedAndNothingIsLost();
    void cancelAndOutsideClickGiveNothing_data();
    void cancelAndOutsideClickGiveNothing();
};

void TestEndpointSettingsDialog::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestEndpointSettingsDialog::validation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // empty: valid
    QTest::newRow("empty") << "   "
                           << "";
    QTest::newRow("https") << " https://api.exemplo.example/ "
                           << "";
    QTest::newRow("HTTPS in upper case") << "HTTPS://api.exemplo.example"
                                         << "";
    QTest::newRow("bare host") << "api.exemplo.example"
                               << "Informe uma URL valida.";
    QTest::newRow("scheme without host") << "https://"
                                         << "Informe uma URL valida.";
    QTest::newRow("not a URI") << "http://exa mple .com"
                               << "Informe uma URL valida.";
    QTest::newRow("ftp") << "ftp://arquivos.example"
                         << "Use http ou https.";
    const QString clearText = QStringLiteral("Use https para enderecos fora deste computador.");
    QTest::newRow("http to a LAN address") << "http://10.0.0.5:8080" << clearText;
    QTest::newRow("http to a named host") << "http://api.exemplo.example" << clearText;
    QTest::newRow("http to this computer") << "http://127.0.0.1:18080"
                                           << "";
    QTest::newRow("http to localhost") << "http://localhost:18080"
                                       << "";
    QTest::newRow("http to IPv6 loopback") << "http://[::1]:18080"
                                           << "";
    QTest::newRow("user and password") << "https://ana:s3nha@api.exemplo.example"
                                       << "Informe a URL sem usuario e senha.";
    QTest::newRow("query") << "https://api.exemplo.example/?tenant=1"
                           << "Informe a URL sem parametros (?) nem fragmento (#).";
    QTest::newRow("fragment") << "https://api.exemplo.example/#x"
                              << "Informe a URL sem parametros (?) nem fragmento (#).";
    QTest::newRow("http spelling of the platform host becomes https")
        << "http://" + AppConfig::defaultQuovaHost() << "";
}

void TestEndpointSettingsDialog::validation()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    // No error comes back as an empty optional; value_or turns it into the empty text that marks a
    // valid row.
    QCOMPARE(EndpointSettingsDialog::_validateOptionalUrl(text).value_or(QString()), error);
}

void TestEndpointSettingsDialog::refusedEntriesKeepTheDialogOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");
    QTest::newRow("ftp") << "ftp://arquivos.example"
                         << "Use http ou https.";
    QTest::newRow("http to a LAN address") << "http://192.168.0.20:8080"
                                           << "Use https para enderecos fora deste computador.";
}

void TestEndpointSettingsDialog::refusedEntriesKeepTheDialogOpen()
{
    QFETCH(QString, typed);
    QFETCH(QString, error);
    Fixture f;
    QCOMPARE(f.field()->text(), QStringLiteral("https://api.antiga.example"));
    f.type(typed);
    QTest::mouseClick(f.save(), Qt::LeftButton);
    QCOMPARE(f.error(), error);
    QVERIFY(f.field()->property("error").toBool());
    saveScreenshot(&f.window,
                   QStringLiteral("settings-dialog-%1-1280")
                       .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));
    QVERIFY(!f.answer.isFinished());
    QVERIFY(f.store->values().isEmpty());
}

void TestEndpointSettingsDialog::savesPlatformUrlAndKeepsTheBiUrl_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("new address") << " https://10.0.0.5:8443/ "
                                 << "https://10.0.0.5:8443";
    QTest::newRow("local stand-in over http") << "http://127.0.0.1:18080/"
                                              << "http://127.0.0.1:18080";
    QTest::newRow("default host over http") << "http://" + AppConfig::defaultQuovaHost() + "/api"
                                            << AppConfig::defaultQuovaApiBaseUrl();
    QTest::newRow("empty deletes the stored address") << ""
                                                      << "";
}

void TestEndpointSettingsDialog::savesPlatformUrlAndKeepsTheBiUrl()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    Fixture f;
    // An older address is stored first, so the empty row proves that saving deletes the key.
    f.store->write(EndpointConfigRepository::kQuovaKey, QStringLiteral("https://velha.example"));
    f.type(typed);
    QTest::keyClick(f.field(), Qt::Key_Return);
    QVERIFY(waitFor(f.answer));
    const std::optional<EndpointConfig> result = f.answer.result();
    QVERIFY(result);
    QCOMPARE(result->quovaApiBaseUrl, saved);
    // The test never types the BI address. It comes from the configuration given to the dialog,
    // and loses its trailing slash on the way.
    QCOMPARE(result->orvexApiBaseUrl, QStringLiteral("https://bi.grupo.example"));
    QCOMPARE(f.store->values().value(EndpointConfigRepository::kQuovaKey), saved);
    // value() gives an empty string for a missing key too; contains() tells a deleted address from
    // one stored as empty.
    QCOMPARE(f.store->values().contains(EndpointConfigRepository::kQuovaKey), !saved.isEmpty());
    QCOMPARE(f.store->values().value(EndpointConfigRepository::kOrvexKey),
             QStringLiteral("https://bi.grupo.example"));
    // The future may finish before the dialog is deleted, so its removal is polled.
    QTRY_VERIFY(!f.window.findChild<EndpointSettingsDialog *>());
}

void TestEndpointSettingsDialog::failingWriteIsReportedAndNothingIsLost()
{
    Fixture f;
    f.store->setFailWrites(true);
    f.type(QStringLiteral("https://nova.example"));
    QTest::mouseClick(f.save(), Qt::LeftButton);
    QTRY_COMPARE(f.error(), EndpointSettingsDialog::kSaveFailed);
    QVERIFY(f.save()->isEnabled());
    QVERIFY(f.window.findChild<QPushButton *>(QStringLiteral("settingsCancel"))->isEnabled());
    QVERIFY(f.field()->isEnabled());
    QCOMPARE(f.field()->text(), QStringLiteral("https://nova.example"));
    QVERIFY(!f.answer.isFinished());
    auto *error = f.window.findChild<QLabel *>(QStringLiteral("quovaUrlError"));
    // Layouts are recalculated in the event loop, so the label may reach its place under the field
    // a little later.
    QTRY_VERIFY(error->geometry().top() >= f.field()->geometry().bottom());
    saveScreenshot(&f.window, QStringLiteral("settings-dialog-error-1280"));

    f.store->setFailWrites(false);
    QTest::mouseClick(f.save(), Qt::LeftButton);
    QVERIFY(waitFor(f.answer));
    QCOMPARE(f.answer.result()->quovaApiBaseUrl, QStringLiteral("https://nova.example"));
}

void TestEndpointSettingsDialog::cancelAndOutsideClickGiveNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancelar") << "cancel";
    QTest::newRow("click outside") << "outside";
    QTest::newRow("Esc") << "escape";
}

void TestEndpointSettingsDialog::cancelAndOutsideClickGiveNothing()
{
    QFETCH(QString, how);
    Fixture f;
    f.type(QStringLiteral("https://nova.example"));
    // The outside click goes to the dialog widget itself at (3, 3), near its corner, so that spot
    // has to count as outside. Esc is sent to the text field and has to close the dialog from
    // there.
    if (how == QLatin1String("cancel"))
        QTest::mouseClick(f.window.findChild<QPushButton *>(QStringLiteral("settingsCancel")),
                          Qt::LeftButton);
    else if (how == QLatin1String("outside"))
        QTest::mouseClick(
            f.window.findChild<EndpointSettingsDialog *>(), Qt::LeftButton, {}, QPoint(3, 3));
    else
        QTest::keyClick(f.field(), Qt::Key_Escape);
    QVERIFY(waitFor(f.answer));
    // Cancelling finishes the future with an empty optional; it does not leave it pending.
    QVERIFY(!f.answer.result());
    QVERIFY(f.store->values().isEmpty());
}

QTEST_MAIN(TestEndpointSettingsDialog)
#include "tst_endpoint_settings_dialog.moc"

/*
 * Checks the update dialog from the outside: the title and body it derives from a decision, and
 * the answer its future gives for different user responses. The text cases call the static
 * functions directly and need no window. The other cases show a real window, start
 * UpdateDialog::ask on it, find the buttons by object name and send them mouse and key events. A
 * recording opener is passed to ask, so a test can compare which addresses were opened and no
 * browser is needed.
 */
#include "core/theme/app_theme.h"
#include "core/ui/update_dialog.h"
#include "support/future_wait.h"
#include "support/recording_url_opener.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

// Builds a decision that always announces version 2.4.0, so a test varies only what it is about.
// Passing nullopt for the build or the notes leaves that part out of the package; leaving the
// argument off gives build 12 and a sample note. The message is set in both cases.
AppUpdateDecision
decision(bool force,
         const QString &url,
         std::optional<qint64> build = 12,
         std::optional<QString> notes = QStringLiteral("Melhorias de desempenho."))
{
    AppUpdateDecision d;
    d.status = QStringLiteral("ok");
    d.updateAvailable = true;
    d.forceUpdate = force;
    d.message = QStringLiteral("Atualize o aplicativo.");
    d.latest = AppUpdatePackage{QStringLiteral("2.4.0"), url, build, std::move(notes)};
    return d;
}

// Gives null when the window has no button of that name. The tests use this both to reach a button
// and to prove that one was not created.
QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row, so
// columns and QFETCH names must match.
class TestUpdateDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void texts_data();
    void texts();
    void outcomes_data();
    void outcomes();
    void mandatoryWithoutUsableAddressOffersClose_data();
    void mandatoryWithoutUsableAddressOffersClose();
    void mandatoryIgnoresOutsideClick();
};

// Runs once before the other slots, so the windows and the saved screenshots have the program's
// fonts and light theme.
void TestUpdateDialog::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestUpdateDialog::texts_data()
{
    QTest::addColumn<AppUpdateDecision>("input");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("body");

    // Build 12 is appended to the version as "2.4.0 build 12" and the notes form the second
    // paragraph. The notes win over the decision's message, which is also set here but is not
    // expected in the body.
    QTest::newRow("optional with notes")
        << decision(false, {}) << "Atualizacao disponivel"
        << "Existe uma nova versao do Orvex BI: 2.4.0 build 12.\n\nMelhorias de desempenho.";
    // With no build the version stands alone, and with no notes the decision's message takes over
    // the second paragraph.
    QTest::newRow("mandatory without build or notes")
        << decision(true, {}, std::nullopt, std::nullopt) << "Atualizacao obrigatoria"
        << "Existe uma nova versao do Orvex BI: 2.4.0.\n\nAtualize o aplicativo.";
    // Without a package there is no version to name, so the body is expected to be the bare
    // message. The title still follows the force flag.
    AppUpdateDecision noPackage = decision(false, {});
    noPackage.latest.reset();
    QTest::newRow("no package shows the message") << noPackage << "Atualizacao disponivel"
                                                  << "Atualize o aplicativo.";
}

void TestUpdateDialog::texts()
{
    QFETCH(AppUpdateDecision, input);
    QFETCH(QString, title);
    QFETCH(QString, body);
    QCOMPARE(UpdateDialog::titleFor(input), title);
    QCOMPARE(UpdateDialog::bodyFor(input), body);
}

void TestUpdateDialog::outcomes_data()
{
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("action"); // continue, download, outside, escape
    QTest::addColumn<bool>("proceed");
    QTest::addColumn<bool>("opened");

    QTest::newRow("optional: Continuar lets the user in") << false << "continue" << true << false;
    QTest::newRow("optional: Baixar opens the link and lets in")
        << false << "download" << true << true;
    QTest::newRow("optional: click outside stops") << false << "outside" << false << false;
    QTest::newRow("optional: Esc stops") << false << "escape" << false << false;
    // The only mandatory row: the link opens, yet the answer is false, unlike the optional
    // download. There is no "continue" row because that button does not exist then, and clicks
    // outside and Esc have their own test below.
    QTest::newRow("mandatory: Baixar opens the link and stops")
        << true << "download" << false << true;
}

void TestUpdateDialog::outcomes()
{
    QFETCH(bool, force);
    QFETCH(QString, action);
    QFETCH(bool, proceed);
    QFETCH(bool, opened);

    QWidget window;
    window.resize(1280, 720);
    window.show();
    RecordingUrlOpener opener;
    // The address has a space at both ends on purpose. The opener is later expected to hold it
    // without them, so the dialog has to trim before it opens the link.
    const auto answer = UpdateDialog::ask(
        decision(force, QStringLiteral(" https://d.example/orvex.msi ")), opener, &window, window);
    // Searched without a wait, so ask must have created and shown the dialog under the window by
    // the time it returns.
    auto *dialog = window.findChild<UpdateDialog *>();
    QVERIFY(dialog && dialog->isVisible());
    // The continue button must exist exactly when the update is optional. The close button must be
    // absent in these rows because the address is usable.
    QCOMPARE(button(&window, "updateContinueButton") != nullptr, !force);
    QVERIFY(!button(&window, "updateCloseButton"));
    // The "outside" click goes to the dialog widget itself, 5 pixels from its top left corner, so
    // the dialog has to receive clicks beyond its panel. Whatever string is not one of the three
    // named actions ends up as Esc.
    if (action == QLatin1String("continue"))
        QTest::mouseClick(button(&window, "updateContinueButton"), Qt::LeftButton);
    else if (action == QLatin1String("download"))
        QTest::mouseClick(button(&window, "updateDownloadButton"), Qt::LeftButton);
    else if (action == QLatin1String("outside"))
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    else
        QTest::keyClick(button(&window, "updateDownloadButton"), Qt::Key_Escape);
    // The result is read only once the future has finished; the wait gives the dialog time to
    // deliver it.
    QVERIFY(waitFor(answer));
    QCOMPARE(answer.result(), proceed);
    // Comparing the whole list also catches a link opened twice, or one opened by a row that
    // should open none.
    QCOMPARE(opener.opened,
             opened ? QList<QUrl>{QUrl(QStringLiteral("https://d.example/orvex.msi"))}
                    : QList<QUrl>{});
    // The dialog may go away later than its answer arrives, so its removal is polled for.
    QTRY_VERIFY(!window.findChild<UpdateDialog *>());
}

void TestUpdateDialog::mandatoryWithoutUsableAddressOffersClose_data()
{
    QTest::addColumn<QString>("url");
    // None of the three can be downloaded from: one is empty, and the other two are well-formed
    // but are not web addresses.
    QTest::newRow("no address") << "";
    QTest::newRow("local file") << "file:///tmp/setup.exe";
    QTest::newRow("custom scheme") << "ms-appinstaller:?source=x";
}

void TestUpdateDialog::mandatoryWithoutUsableAddressOffersClose()
{
    QFETCH(QString, url);
    QWidget window;
    window.resize(1280, 720);
    window.show();
    RecordingUrlOpener opener;
    const auto answer = UpdateDialog::ask(decision(true, url), opener, &window, window);
    // The download button stays in place but disabled, and the close button takes the role of the
    // way out.
    QVERIFY(!button(&window, "updateDownloadButton")->isEnabled());
    QVERIFY(!button(&window, "updateContinueButton"));
    QPushButton *close = button(&window, "updateCloseButton");
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Fechar"));
    saveScreenshot(&window, QStringLiteral("update-dialog-mandatory-1280"));
    // A click on the disabled button must neither answer nor open anything, so the future is
    // checked before the close button is used.
    QTest::mouseClick(button(&window, "updateDownloadButton"), Qt::LeftButton);
    QVERIFY(!answer.isFinished());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(waitFor(answer));
    QCOMPARE(answer.result(), false);
    QVERIFY(opener.opened.isEmpty());
}

void TestUpdateDialog::mandatoryIgnoresOutsideClick()
{
    QWidget window;
    window.resize(1280, 720);
    window.show();
    RecordingUrlOpener opener;
    const auto answer = UpdateDialog::ask(
        decision(true, QStringLiteral("https://d.example/a.msi")), opener, &window, window);
    auto *dialog = window.findChild<UpdateDialog *>();
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    // Both ways that dismiss an optional update are tried in a row on the same dialog, so neither
    // may leave it answered or hidden.
    QTest::keyClick(button(&window, "updateDownloadButton"), Qt::Key_Escape);
    QTest::qWait(20); // nor does it answer a turn later
    QVERIFY(!answer.isFinished());
    QVERIFY(dialog->isVisible());
    saveScreenshot(&window, QStringLiteral("update-dialog-1280"));
    // The dialog must still work after the ignored input: the download answers false and opens
    // exactly one address.
    QTest::mouseClick(button(&window, "updateDownloadButton"), Qt::LeftButton);
    QVERIFY(waitFor(answer));
    QCOMPARE(answer.result(), false);
    QCOMPARE(opener.opened.size(), 1);
}

// The class is declared in this source file, so the moc output has to be included here for its
// slots to be known.
QTEST_MAIN(TestUpdateDialog)
#include "tst_update_dialog.moc"

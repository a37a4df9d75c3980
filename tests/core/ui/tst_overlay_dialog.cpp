/*
 * Opens message dialogs through OverlayDialog::showMessage and checks their content, the ways to
 * close them, and how they are drawn. The call returns a dialog that is already open and is a
 * child of the window, so the tests find its parts by object name and need no event loop to reach
 * them. Closing is followed with a QPointer, because the dialog deletes itself. The last two tests
 * work on pixels: one compares the panel's fill with the palette, the other saves pictures without
 * judging them.
 */
#include "core/theme/app_theme.h"
#include "core/ui/overlay_dialog.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

const QString kTitle = QStringLiteral("Vendas do mês");
// Long enough to need several lines, so the panel has to reach its full width.
const QString kText = QStringLiteral(
    "Mostra o acumulado do mês calendário da data final selecionada, a meta mensal consolidada "
    "das lojas escolhidas e quanto ainda falta para atingir essa meta.");

// Searches the whole tree under the window, which works because the dialog is its child. The
// result is null when no message is open, and the tests use it unchecked, so call this while one
// is showing.
QPushButton *okButton(QWidget *window)
{
    return window->findChild<QPushButton *>(QStringLiteral("messageDialogButton"));
}

} // namespace

class TestOverlayDialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void messageShowsTitleTextAndOneButton();
    void messageCloses_data();
    void messageCloses();
    void messageTextIsPlain();
    void ownerEndClosesTheMessage();
    void panelIsFilledOverAnyWindow_data();
    void panelIsFilledOverAnyWindow();
    void screenshots();
};

void TestOverlayDialog::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestOverlayDialog::messageShowsTitleTextAndOneButton()
{
    QWidget window;
    window.resize(1280, 720);
    auto *anchor = new QWidget(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The anchor and the owner are separate arguments. Here the window itself is the owner, so the
    // message lasts until it is closed or the window ends.
    OverlayDialog *dialog = OverlayDialog::showMessage(anchor, window, kTitle, kText);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), &window);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), kTitle);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("messageDialogText"))->text(), kText);
    // The count covers the whole dialog, so an extra button such as a cross in a corner would fail
    // here.
    QCOMPARE(dialog->findChildren<QPushButton *>().size(), 1);
    QCOMPARE(okButton(&window)->text(), QStringLiteral("Entendi"));
    QVERIFY(okButton(&window)->hasFocus());
    // The panel is at most 440 wide and centred; the text wraps inside it.
    QCOMPARE(dialog->panel()->width(), 440);
    // Only the horizontal centre is compared: a 440 wide panel in 1280 runs from 420 to 859, and
    // both centres round down to 639.
    QCOMPARE(dialog->panel()->geometry().center().x(), window.rect().center().x());
}

void TestOverlayDialog::messageCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Entendi") << "button";
    QTest::newRow("Space on the focused button") << "space";
    QTest::newRow("Esc") << "escape";
    QTest::newRow("click outside") << "outside";
}

void TestOverlayDialog::messageCloses()
{
    QFETCH(QString, how);
    QWidget window;
    window.resize(800, 600);
    auto *field = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    // The field takes the focus before the message opens; otherwise the check at the end could not
    // tell that it was given back.
    field->setFocus();
    QPointer<OverlayDialog> dialog = OverlayDialog::showMessage(field, window, kTitle, kText);
    // The keys are sent to the button, which has the focus in an open message. The outside click
    // goes to the dialog itself at (5, 5), left of and above the centred panel.
    if (how == QLatin1String("button"))
        QTest::mouseClick(okButton(&window), Qt::LeftButton);
    else if (how == QLatin1String("space"))
        QTest::keyClick(okButton(&window), Qt::Key_Space);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(okButton(&window), Qt::Key_Escape);
    else
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!dialog);
    // Checked without another wait: by the time the dialog is deleted, the focus must already be
    // back.
    QVERIFY(field->hasFocus());
}

void TestOverlayDialog::messageTextIsPlain()
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    // Holds tags and a bare ampersand. QLabel's default format would detect the tags and draw them
    // as bold and italic.
    const QString markup = QStringLiteral("<b>Loja 1</b> & <i>Loja 2</i>");
    OverlayDialog *dialog = OverlayDialog::showMessage(&window, window, markup, markup);
    auto *text = dialog->findChild<QLabel *>(QStringLiteral("messageDialogText"));
    auto *title = dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"));
    // text() returns the string as it was set in either format, so comparing it cannot show how it
    // is drawn. The format has to be checked too.
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(text->text(), markup);
}

void TestOverlayDialog::ownerEndClosesTheMessage()
{
    QWidget window;
    window.resize(800, 600);
    // Owner of the message, but not its parent: the dialog hangs on the window and would survive
    // the page if the owner were not watched.
    auto *page = new QWidget(&window);
    window.show();
    QPointer<OverlayDialog> dialog =
        OverlayDialog::showMessage(page, *page, kTitle, kText, QStringLiteral("Fechar"));
    QCOMPARE(okButton(&window)->text(), QStringLiteral("Fechar"));
    delete page; // the page is rebuilt after a reload
    // Accepts a dialog that is deleted at once as well as one that is hidden now and deleted in a
    // later turn.
    QVERIFY(!dialog || !dialog->isVisible());
    QTRY_VERIFY(!dialog);
}

void TestOverlayDialog::panelIsFilledOverAnyWindow_data()
{
    QTest::addColumn<bool>("scrollingWindow");
    QTest::newRow("plain window") << false;
    // The application's rule that clears the backgrounds inside scroll
    // areas must not reach a dialog opened over a window that scrolls.
    QTest::newRow("scroll area as the window") << true;
}

void TestOverlayDialog::panelIsFilledOverAnyWindow()
{
    QFETCH(bool, scrollingWindow);
    // Holds either kind of window. Whatever is put in, the message opened over it is its child and
    // goes with it.
    std::unique_ptr<QWidget> window;
    QWidget *anchor = nullptr;
    if (scrollingWindow) {
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        // The scroll area takes ownership of the content widget, so the anchor needs no delete of
        // its own.
        area->setWidget(new QWidget);
        anchor = area->widget();
        window.reset(area);
    } else {
        window = std::make_unique<QWidget>();
        // A plain child of the window, the counterpart of the scroll area's content.
        anchor = new QWidget(window.get());
    }
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    OverlayDialog *dialog = OverlayDialog::showMessage(anchor, *window, kTitle, kText);
    // In the dialog's coordinates, which are also the picture's, because the dialog covers the
    // window from (0, 0).
    const QRect panel = dialog->panel()->geometry();
    const QImage shot = window->grab().toImage();
    // Inside the panel's padding, beside the text: the dialog's surface.
    const QPoint inside(panel.left() + 10, panel.center().y());
    QCOMPARE(shot.pixelColor(inside), qApp->palette().color(QPalette::Base));
    dialog->finish();
}

void TestOverlayDialog::screenshots()
{
    // One window wider than the panel's 440 by far, and one where it nearly fills the width.
    for (const QSize size : {QSize(1280, 720), QSize(480, 800)}) {
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(size);
        auto *label = new QLabel(QStringLiteral("Conteúdo da página"), &window);
        label->move(20, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The returned pointer is not needed: the dialog belongs to the window and is deleted with
        // it at the end of each round.
        OverlayDialog::showMessage(&window, window, kTitle, kText);
        // The width goes into the name, giving message-dialog-1280 and message-dialog-480, so the
        // second picture does not overwrite the first.
        saveScreenshot(&window, QStringLiteral("message-dialog-%1").arg(size.width()));
    }
}

QTEST_MAIN(TestOverlayDialog)
#include "tst_overlay_dialog.moc"

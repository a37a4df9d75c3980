/*
 * Shows FootNotice messages in a window and checks where they sit, how long they stay and what
 * their button does. Each test builds a Window and calls FootNotice::show() with a widget
 * somewhere inside it; the notice becomes a child of the top-level window, and a later call in the
 * same window reuses it. Tests can therefore go on using the pointer from the first call after the
 * notice has been hidden or replaced. The window is exposed before clicks and most timing checks,
 * because the duration does not run down until the notice is on screen.
 */
#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;
using namespace orvex::test;
using namespace std::chrono_literals;

namespace {

// A window with a page nested two levels deep, as the shell holds its pages.
struct Window
{
    explicit Window(QSize size = {1280, 720})
    {
        widget.resize(size);
        auto *content = new QWidget(&widget);
        page = new QWidget(content);
        field = new QLineEdit(page);
        auto *column = new QVBoxLayout(&widget);
        column->addWidget(content);
        auto *inner = new QVBoxLayout(content);
        inner->addWidget(page);
        auto *pageColumn = new QVBoxLayout(page);
        pageColumn->addWidget(field);
        pageColumn->addStretch(1);
    }

    // Owns the whole tree, including a notice shown in it, so `page`, `field` and notice pointers
    // are valid only as long as this Window lives.
    QWidget widget;
    QWidget *page = nullptr;
    QLineEdit *field = nullptr;
};

// Looks the button up by object name and gives null if there is none. The callers use the result
// unchecked, so renaming the button in FootNotice would crash these tests rather than fail them.
QPushButton *actionButton(FootNotice *notice)
{
    return notice->findChild<QPushButton *>(QStringLiteral("footNoticeAction"));
}

} // namespace

class TestFootNotice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sitsAtTheFootOfTheWindow_data();
    void sitsAtTheFootOfTheWindow();
    void aNewNoticeReplacesTheShownOne();
    void hidesAfterItsDuration();
    void durationCountsOnlyWhileShown();
    void actionRunsOnceAndCloses();
    void actionIsDroppedWithItsWidget();
    void textIsPlainAndFocusStays();
    void screenshots();
};

void TestFootNotice::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestFootNotice::sitsAtTheFootOfTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("width");
    // A wide window does not stretch the notice: 16 px margins would allow 1280 - 32 = 1248, but
    // the width stops at 560. In the narrow row the margins decide: 480 - 2 * 16 = 448.
    QTest::newRow("1280 wide: 560") << QSize(1280, 720) << 560;
    QTest::newRow("480 wide: 16 px from each side") << QSize(480, 800) << 448;
}

void TestFootNotice::sitsAtTheFootOfTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(int, width);
    Window w(size);
    w.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
    FootNotice *notice = FootNotice::show(w.field, QStringLiteral("Parametros salvos."));
    QCOMPARE(notice->parentWidget(), &w.widget);
    QVERIFY(notice->isVisible());
    QCOMPARE(notice->width(), width);
    QCOMPARE(notice->geometry().center().x(), w.widget.rect().center().x());
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so 1 is
    // added to get the edge that the gap is measured from.
    QCOMPARE(notice->geometry().bottom() + 1, size.height() - FootNotice::kBottomGap);
    // It follows the window.
    w.widget.resize(size.width(), size.height() - 100);
    // No event loop turn is allowed between the resize and this check, so the notice has to move
    // as part of the resize itself.
    QCOMPARE(notice->geometry().bottom() + 1, size.height() - 100 - FootNotice::kBottomGap);
}

void TestFootNotice::aNewNoticeReplacesTheShownOne()
{
    Window w;
    w.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
    FootNotice *first = FootNotice::show(w.page, QStringLiteral("Primeira"), StatusTone::info, 1s);
    // Uses up at least 100 ms of the first notice's second. Only then does a remaining time above
    // 900 ms further down prove that the clock was started again.
    QTRY_VERIFY(first->remainingTime() < 900ms);
    FootNotice *second = FootNotice::show(
        w.field, QStringLiteral("Nao foi possivel enviar."), StatusTone::error, 1s);
    QCOMPARE(second, first);
    QCOMPARE(w.widget.findChildren<FootNotice *>().size(), 1);
    QCOMPARE(second->text(), QStringLiteral("Nao foi possivel enviar."));
    QCOMPARE(second->tone(), StatusTone::error);
    QVERIFY(second->remainingTime() > 900ms); // the new text gets the whole duration
    // The notice was last shown through `field`, yet it is found through `page`: the lookup goes
    // by the window, not by the widget given to show().
    QCOMPARE(FootNotice::of(w.page), second);
}

void TestFootNotice::hidesAfterItsDuration()
{
    Window w;
    w.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
    FootNotice *notice =
        FootNotice::show(w.page, QStringLiteral("Salvo."), StatusTone::success, 150ms);
    QVERIFY(notice->isVisible());
    QTRY_VERIFY(!notice->isVisible());
    // Zero keeps it until replaced or dismissed.
    FootNotice::show(w.page, QStringLiteral("Fica."), StatusTone::info, 0ms);
    QTest::qWait(200); // longer than the notice before: it must not go
    QVERIFY(notice->isVisible());
    notice->dismiss();
    QVERIFY(!notice->isVisible());
}

void TestFootNotice::durationCountsOnlyWhileShown()
{
    Window w;
    FootNotice *notice =
        FootNotice::show(w.page, QStringLiteral("Enviado."), StatusTone::info, 200ms);
    QTest::qWait(400); // the window is not on screen yet
    // Twice the duration has passed, and still the full 200 ms are left, because counting waits
    // for the window to appear.
    QCOMPARE(notice->remainingTime(), 200ms);
    w.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
    QVERIFY(notice->isVisible());
    QTRY_VERIFY(!notice->isVisible());
}

void TestFootNotice::actionRunsOnceAndCloses()
{
    Window w;
    w.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
    int runs = 0;
    // Four seconds leave ample time for the click, so that the notice is closed by its button and
    // not by its clock.
    FootNotice *notice = FootNotice::show(w.page,
                                          QStringLiteral("Falha ao salvar."),
                                          StatusTone::error,
                                          4s,
                                          QStringLiteral("Tentar novamente"),
                                          [&runs] { ++runs; });
    QPushButton *action = actionButton(notice);
    QVERIFY(action->isVisible());
    QCOMPARE(action->text(), QStringLiteral("Tentar novamente"));
    QTest::mouseClick(action, Qt::LeftButton);
    QCOMPARE(runs, 1);
    QVERIFY(!notice->isVisible());
    // A notice without an action shows no button.
    FootNotice::show(w.page, QStringLiteral("Salvo."));
    // `action` still points to the button found for the first notice; this works because the
    // second call reuses the notice and keeps its button, only hidden.
    QVERIFY(!action->isVisible());
}

void TestFootNotice::actionIsDroppedWithItsWidget()
{
    Window w;
    w.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
    int runs = 0;
    // Serves only as the widget the notice is shown for. The notice itself belongs to the window,
    // which is why it can outlive this page.
    auto *page = new QWidget(&w.widget);
    FootNotice *notice = FootNotice::show(
        page, QStringLiteral("Enviado."), StatusTone::info, 4s, QStringLiteral("Ver"), [&runs] {
            ++runs;
        });
    delete page;                  // the page is rebuilt after a reload
    QVERIFY(notice->isVisible()); // the message itself stays
    QTest::mouseClick(actionButton(notice), Qt::LeftButton);
    // The button still closes the notice, but its callback went away with the page, so code that
    // might use the deleted page is not run.
    QCOMPARE(runs, 0);
    QVERIFY(!notice->isVisible());
}

void TestFootNotice::textIsPlainAndFocusStays()
{
    Window w;
    w.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
    // hasFocus() is true only in the active window, so the window is activated first; otherwise
    // the last check could fail whatever the notice does.
    QApplication::setActiveWindow(&w.widget);
    w.field->setFocus();
    const QString markup = QStringLiteral("<b>Loja</b> & filial");
    FootNotice *notice = FootNotice::show(w.field, markup);
    auto *text = notice->findChild<QLabel *>(QStringLiteral("footNoticeText"));
    // The format is checked as well as the text, because QLabel::text() returns the raw string
    // even when the label renders it as rich text.
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QCOMPARE(text->text(), markup);
    QCOMPARE(notice->accessibleName(), markup);
    QVERIFY(w.field->hasFocus());
}

void TestFootNotice::screenshots()
{
    // Each window gives two pictures: a long error with a button, then the short success message
    // that replaces it. The width is part of the file name, so sizes added here need different
    // widths to keep their pictures apart.
    for (const QSize size : {QSize(1280, 720), QSize(480, 800)}) {
        Window w(size);
        w.widget.setAutoFillBackground(true);
        w.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.widget));
        FootNotice::show(w.page,
                         QStringLiteral("Nao foi possivel enviar a alteracao de preco. Verifique a "
                                        "conexao e tente de novo."),
                         StatusTone::error,
                         4s,
                         QStringLiteral("Tentar novamente"),
                         [] {});
        saveScreenshot(&w.widget, QStringLiteral("foot-notice-%1").arg(size.width()));
        FootNotice::show(w.page,
                         QStringLiteral("Alteração de preço enviada para processamento."),
                         StatusTone::success);
        saveScreenshot(&w.widget, QStringLiteral("foot-notice-success-%1").arg(size.width()));
    }
}

QTEST_MAIN(TestFootNotice)
#include "tst_foot_notice.moc"

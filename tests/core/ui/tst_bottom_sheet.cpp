#include "core/theme/app_theme.h"
#include "core/ui/bottom_sheet.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;
using namespace orvex::test;

namespace {

// A sheet with a title and one choice that closes it with a result.
// Owned by the window unless given another owner.
BottomSheet *openSheet(QWidget *anchor, QObject *owner = nullptr)
{
    auto *sheet = new BottomSheet(anchor, owner ? *owner : *anchor->window(), 560);
    auto *title = new QLabel(QStringLiteral("Selecionar mes"), sheet->panel());
    title->setFont(AppTheme::font(typeSize::pageTitle, QFont::Bold));
    auto *choice = new QPushButton(QStringLiteral("Março"), sheet->panel());
    choice->setObjectName(QStringLiteral("choice"));
    QObject::connect(choice, &QPushButton::clicked, sheet, [sheet] { sheet->close(false); });
    sheet->contentLayout()->addWidget(title);
    sheet->contentLayout()->addWidget(choice);
    sheet->open();
    return sheet;
}

bool restsAtTheBottom(BottomSheet *sheet)
{
    // QRect::bottom() is y + height - 1, so a panel flush with the lower edge of a 720 px high
    // sheet reports 719.
    return sheet->panel()->geometry().bottom() == sheet->height() - 1;
}

} // namespace

class TestBottomSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void slidesUpToTheBottomEdge_data();
    void slidesUpToTheBottomEdge();
    void closes_data();
    void closes();
    void ownerEndClosesIt();
    void screenshots();
};

void TestBottomSheet::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestBottomSheet::slidesUpToTheBottomEdge_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("panelWidth");
    QTest::newRow("wide window: 560 wide, centred") << QSize(1280, 720) << 560;
    QTest::newRow("narrow window: full width") << QSize(480, 800) << 480;
}

void TestBottomSheet::slidesUpToTheBottomEdge()
{
    QFETCH(QSize, window);
    QFETCH(int, panelWidth);
    QWidget w;
    w.resize(window);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    BottomSheet *sheet = openSheet(&w);
    QCOMPARE(sheet->geometry(), w.rect());
    // Read straight after opening, before the event loop can advance the slide.
    QVERIFY(sheet->panel()->y() >= w.height() - 5); // starts below the edge
    QTRY_VERIFY(restsAtTheBottom(sheet));
    QCOMPARE(sheet->panel()->width(), panelWidth);
    // Both centres are rounded the same way: in a 1280 px window the panel covers x = 360 to 919,
    // and 1279 / 2 gives 639 for panel and window alike.
    QCOMPARE(sheet->panel()->geometry().center().x(), w.rect().center().x());
    QCOMPARE(sheet->scrimOpacity(), 1.0);
    // It follows the window.
    w.resize(window.width(), window.height() - 100);
    // Checked without a retry: the panel has to sit on the sheet's lower edge as soon as the
    // resize call returns.
    QVERIFY(restsAtTheBottom(sheet));
}

void TestBottomSheet::closes_data()
{
    // closes() compares these strings literally; a value other than "escape" or "outside" ends up
    // as the click on the choice.
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("dismissed");
    QTest::newRow("Esc") << "escape" << 1;
    QTest::newRow("click on the scrim") << "outside" << 1;
    QTest::newRow("a choice") << "choice" << 0;
}

void TestBottomSheet::closes()
{
    QFETCH(QString, how);
    QFETCH(int, dismissed);
    QWidget w;
    w.resize(800, 600);
    auto *field = new QLineEdit(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A widget has keyboard focus only in the active window, so the focus check at the end depends
    // on this.
    QApplication::setActiveWindow(&w);
    field->setFocus();
    // The sheet deletes itself after closing. The QPointer turns null then, so the checks below
    // never touch a freed object.
    QPointer<BottomSheet> sheet = openSheet(field);
    QSignalSpy dismissedSpy(sheet.data(), &BottomSheet::dismissed);
    QTRY_VERIFY(restsAtTheBottom(sheet));
    auto *choice = sheet->findChild<QPushButton *>(QStringLiteral("choice"));
    // Escape goes to the button, so it has to reach the sheet from a child. In the 800 px window
    // the 560 px panel starts at x = 120, which puts a click at (5, 5) beside it.
    if (how == QLatin1String("escape"))
        QTest::keyClick(choice, Qt::Key_Escape);
    else if (how == QLatin1String("outside"))
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
    else
        QTest::mouseClick(choice, Qt::LeftButton);
    QCOMPARE(dismissedSpy.size(), dismissed);
    if (sheet)
        QTest::keyClick(sheet, Qt::Key_Escape); // while it slides out
    QTRY_VERIFY(!sheet);
    QCOMPARE(dismissedSpy.size(), dismissed); // once, even with a second request while sliding
    // The field had the focus before the sheet opened and must have it back once the sheet is
    // gone.
    QVERIFY(field->hasFocus());
}

void TestBottomSheet::ownerEndClosesIt()
{
    QWidget w;
    w.resize(800, 600);
    auto *page = new QWidget(&w);
    w.show();
    QPointer<BottomSheet> sheet = openSheet(page, page);
    delete page;
    // Straight after the delete the sheet may be gone or merely hidden; its own deletion can wait
    // for the event loop.
    QVERIFY(!sheet || !sheet->isVisible());
    QTRY_VERIFY(!sheet);
}

void TestBottomSheet::screenshots()
{
    for (const QSize size : {QSize(1280, 720), QSize(480, 800)}) {
        QWidget w;
        w.setAutoFillBackground(true);
        w.resize(size);
        auto *label = new QLabel(QStringLiteral("Conteúdo da página"), &w);
        label->move(20, 20);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        BottomSheet *sheet = openSheet(&w);
        // Without this wait the picture would catch some frame of the slide instead of the resting
        // position.
        QTRY_VERIFY(restsAtTheBottom(sheet));
        saveScreenshot(&w, QStringLiteral("bottom-sheet-%1").arg(size.width()));
    }
}

QTEST_MAIN(TestBottomSheet)
#include "tst_bottom_sheet.moc"

/*
 * Builds the hourly sales screen from made-up slots and reads back what its widgets report: tile
 * texts, row order, marks, bar fractions, column rectangles and pager state. The helpers in the
 * unnamed namespace supply slots and stores, and the expected values in the tests follow from
 * their numbers. Tests that only read state leave the screen unshown; those that depend on
 * visibility, clicks or layout show it and wait until it is exposed. The last test writes images
 * and compares nothing with them.
 */
#include "core/theme/app_theme.h"
#include "core/ui/pager.h"
#include "features/dashboard/presentation/screens/vendas/vendas_empty_state.h"
#include "features/dashboard/presentation/screens/vendas/vendas_horario_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_horizontal_bar.h"
#include "features/dashboard/presentation/screens/vendas/vendas_hourly_line_chart.h"
#include "features/dashboard/presentation/screens/vendas/vendas_hourly_list.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_carousel.h"
#include "support/page_frame.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

namespace {

// Labels are padded to two digits, so slot(8, 100) runs from "08:00" to "09:00". The end is simply
// hour + 1 with no wrap at midnight. The share is a percentage from 0 to 100, not a fraction: 50
// is shown as "+50,00%".
HourlySaleSlot slot(int hour, double total, double share = 0)
{
    HourlySaleSlot s;
    s.startLabel = QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0'));
    s.endLabel = QStringLiteral("%1:00").arg(hour + 1, 2, 10, QLatin1Char('0'));
    s.total = total;
    s.share = share;
    return s;
}

// Gives thirteen slots, from 08:00 to the one starting at 20:00. The peak is the 100 at index 9,
// hence 17:00, with a total of 13750 at scale 1. The scale changes the totals but not the shares:
// the curve adds up to 766, so the peak holds 100 / 766, about 13,05%, in each store.
QList<HourlySaleSlot> dayOfSlots(double scale = 1)
{
    const QList<double> curve{12, 30, 55, 80, 96, 70, 52, 60, 88, 100, 74, 35, 14};
    double sum = 0;
    for (double v : curve)
        sum += v;
    QList<HourlySaleSlot> list;
    for (qsizetype i = 0; i < curve.size(); ++i)
        list.append(slot(8 + int(i), curve.at(i) * 137.5 * scale, curve.at(i) / sum * 100));
    return list;
}

StoreHourlySales store(int id, const QString &name, const QList<HourlySaleSlot> &hourSlots)
{
    return {id, name, hourSlots};
}

// The order matters to the callers: tests take the first stores with mid(), and
// storeWithoutSlots() expects the store with an empty slot list at index 2.
QList<StoreHourlySales> severalStores()
{
    return {store(1, QStringLiteral("Bom Preco Centro"), dayOfSlots(0.5)),
            store(2,
                  QStringLiteral("Bom Preco Hiper Avenida das Nacoes Unidas Zona Sul"),
                  dayOfSlots(0.3)),
            store(3, QStringLiteral("Bom Preco Atacado"), {})};
}

// Searches the whole tree below root and does not ask whether a label is shown, so it also works
// on a screen that never got a window, as in withoutSlots().
QStringList visibleEmptyMessages(QWidget *root)
{
    QStringList messages;
    for (VendasEmptyState *empty : root->findChildren<VendasEmptyState *>())
        messages.append(empty->message());
    return messages;
}

} // namespace

// A slot ending in _data fills the table for the test of the same name, which then runs once per
// row and reads its columns with QFETCH.
class TestVendasHorarioScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void withoutSlots();
    void rankedList();
    void singleSlotIsBestAndLowest();
    void rowPartsStayInTheirColumns_data();
    void rowPartsStayInTheirColumns();
    void carouselOnlyWithSeveralStores_data();
    void carouselOnlyWithSeveralStores();
    void carouselButtonsAndDots();
    void carouselKeepsItsPageAcrossRelayouts();
    void storeWithoutSlots();
    void screenshots_data();
    void screenshots();
};

// Qt Test calls this once before the first test, so the widgets built later find the fonts and the
// palette in place.
void TestVendasHorarioScreen::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

// With no data the chart and list holders still exist and report no content, while the highlight
// pair and the carousel are null. Code that reads those two has to check the pointer first.
void TestVendasHorarioScreen::withoutSlots()
{
    VendasHorarioScreen screen({}, {});
    QVERIFY(!screen.lineChart()->chart());
    QVERIFY(!screen.highlightPair());
    QVERIFY(!screen.carousel());
    QCOMPARE(visibleEmptyMessages(&screen),
             (QStringList{QStringLiteral("Nenhuma venda encontrada."),
                          QStringLiteral("Nenhuma venda encontrada.")}));
    QVERIFY(screen.hourlyList()->rows().isEmpty());
}

void TestVendasHorarioScreen::rankedList()
{
    // Two slots share the total of 100 on purpose of the ranking below: it must sort by total and
    // still keep 08:00 ahead of 11:00.
    const QList<HourlySaleSlot> hours{
        slot(8, 100, 10), slot(9, 500, 50), slot(10, 300, 30), slot(11, 100, 10)};
    VendasHorarioScreen screen(hours, {});
    QVERIFY(screen.lineChart()->chart());
    QCOMPARE(screen.highlightPair()->bestTile()->rangeText(), QStringLiteral("09:00 - 10:00"));
    QCOMPARE(screen.highlightPair()->bestTile()->valueText(), QStringLiteral("R$ 500,00"));
    // Equal totals keep their order: 11:00 is the last of the ranking.
    QCOMPARE(screen.highlightPair()->lowestTile()->rangeText(), QStringLiteral("11:00 - 12:00"));

    const QList<detail::HourlyRow *> rows = screen.hourlyList()->rows();
    QStringList ranges, shares;
    QList<int> marks;
    QList<double> fractions;
    for (detail::HourlyRow *row : rows) {
        ranges.append(row->rangeText());
        shares.append(row->shareText());
        marks.append(int(row->mark()));
        fractions.append(row->barFraction());
    }
    QCOMPARE(ranges,
             (QStringList{QStringLiteral("09:00 - 10:00"),
                          QStringLiteral("10:00 - 11:00"),
                          QStringLiteral("08:00 - 09:00"),
                          QStringLiteral("11:00 - 12:00")}));
    QCOMPARE(shares,
             (QStringList{QStringLiteral("+50,00%"),
                          QStringLiteral("+30,00%"),
                          QStringLiteral("+10,00%"),
                          QStringLiteral("+10,00%")}));
    using Mark = detail::HourlyRow::Mark;
    // One row alone carries the lowest mark. The 08:00 row also has a total of 100 but stays
    // unmarked, because the mark goes to the end of the ranking and not to a value.
    QCOMPARE(marks,
             (QList<int>{int(Mark::Best), int(Mark::None), int(Mark::None), int(Mark::Lowest)}));
    // A fraction is the slot's total divided by the best total, not its share: 300 / 500 gives 0.6
    // and 100 / 500 gives 0.2.
    QCOMPARE(fractions, (QList<double>{1.0, 0.6, 0.2, 0.2}));
    QCOMPARE(rows.first()->barColor(), QColor::fromRgba(brand::green));
    QCOMPARE(rows.at(1)->barColor(), QColor::fromRgba(brand::teal));
    QCOMPARE(rows.last()->barColor(), QColor::fromRgba(brand::red));
    QCOMPARE(rows.first()->arrowIcon(), QStringLiteral("arrow_upward"));
    QCOMPARE(rows.last()->arrowIcon(), QStringLiteral("arrow_downward"));
    QVERIFY(rows.at(1)->arrowIcon().isEmpty());
}

// Both tiles describe the same slot here, but a row has a single mark, and Best takes precedence
// over Lowest, for the colour too.
void TestVendasHorarioScreen::singleSlotIsBestAndLowest()
{
    VendasHorarioScreen screen({slot(14, 250, 100)}, {});
    QCOMPARE(screen.highlightPair()->bestTile()->rangeText(), QStringLiteral("14:00 - 15:00"));
    QCOMPARE(screen.highlightPair()->lowestTile()->rangeText(), QStringLiteral("14:00 - 15:00"));
    const QList<detail::HourlyRow *> rows = screen.hourlyList()->rows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->mark(), detail::HourlyRow::Mark::Best);
    QCOMPARE(rows.first()->barColor(), QColor::fromRgba(brand::green));

    // All totals 0: every bar of the list is empty.
    VendasHorarioScreen zeros({slot(8, 0), slot(9, 0)}, {});
    // Dividing by the best total would be 0 / 0 here, so the rows have to report a plain 0.0 and
    // not a NaN that would reach the painting.
    for (detail::HourlyRow *row : zeros.hourlyList()->rows())
        QCOMPARE(row->barFraction(), 0.0);
}

void TestVendasHorarioScreen::rowPartsStayInTheirColumns_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("phone") << 320;
    QTest::newRow("narrow window") << 480;
    QTest::newRow("desktop") << 1240;
}

// The painted row keeps the columns of its line apart and inside the row,
// with the value and the share flush right and the bar across the row.
void TestVendasHorarioScreen::rowPartsStayInTheirColumns()
{
    QFETCH(int, width);
    const detail::HourlyRowGeometry g = detail::hourlyRowGeometry(width, 20);
    // The row is placed at the origin because the geometry's rectangles are relative to the row
    // itself.
    const QRect row(0, 0, width, g.height);
    for (const QRect &part : {g.arrow, g.range, g.value, g.share, g.bar})
        QVERIFY2(row.contains(part), qPrintable(QStringLiteral("%1").arg(part.x())));
    // QRect::right() is the last pixel inside the rectangle, so a strict comparison means that two
    // neighbours share no pixel column.
    QVERIFY(g.arrow.right() < g.range.left());
    QVERIFY(g.range.right() < g.value.left());
    QVERIFY(g.value.right() < g.share.left());
    // Range and value split the remaining width evenly; an odd number of pixels leaves a
    // difference of one.
    QVERIFY(qAbs(g.range.width() - g.value.width()) <= 1);
    // Both sides measure the gap to the last pixel column, width - 1, so share and bar must end at
    // the same right margin.
    QCOMPARE(width - 1 - g.share.right(), width - 1 - g.bar.right());
    QCOMPARE(g.bar.left(), g.arrow.left());
    QVERIFY(g.bar.top() > g.range.bottom());

    // A shown row draws the share right where the geometry puts it.
    VendasHorarioScreen screen({slot(8, 100, 10), slot(9, 500, 50)}, {});
    // The first row is the best slot, 09:00 with 500, which is the value the width check below has
    // to make room for.
    detail::HourlyRow *first = screen.hourlyList()->rows().constFirst();
    // The screen is never shown, so no layout has sized the row; the test gives it the width under
    // test itself.
    first->resize(width, first->sizeHint().height());
    QCOMPARE(first->rowGeometry().share.right(), g.share.right());
    QVERIFY(first->rowGeometry().value.width() >= 60); // room for "R$ 500,00"
}

void TestVendasHorarioScreen::carouselOnlyWithSeveralStores_data()
{
    QTest::addColumn<int>("stores");
    QTest::addColumn<bool>("carousel");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << false;
    QTest::newRow("two") << 2 << true;
}

void TestVendasHorarioScreen::carouselOnlyWithSeveralStores()
{
    QFETCH(int, stores);
    QFETCH(bool, carousel);
    // The stores are cut to the first 0, 1 or 2, while the overall slots stay the same, so the
    // number of stores alone decides the outcome.
    VendasHorarioScreen screen(dayOfSlots(), severalStores().mid(0, stores));
    QCOMPARE(screen.carousel() != nullptr, carousel);
    // Counting the children as well shows that no carousel was built at all, rather than one being
    // built and kept out of the accessor.
    QCOMPARE(screen.findChildren<VendasStoreCarousel *>().size(), carousel ? 1 : 0);
}

void TestVendasHorarioScreen::carouselButtonsAndDots()
{
    VendasHorarioScreen screen(dayOfSlots(), severalStores());
    screen.resize(900, 2000);
    // isVisible() is false for children of a hidden window, so the button checks below mean
    // something only once the screen is shown.
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    Pager *pager = screen.carousel()->pager();
    QAbstractButton *previous = pager->previousButton();
    QAbstractButton *next = pager->nextButton();
    QCOMPARE(previous->toolTip(), QStringLiteral("Filial anterior"));
    QCOMPARE(next->toolTip(), QStringLiteral("Próxima filial"));
    QCOMPARE(pager->count(), 3);
    QCOMPARE(pager->dots()->count(), 3);

    // First page: only the button to the next store.
    QCOMPARE(screen.carousel()->currentIndex(), 0);
    QVERIFY(!previous->isVisible());
    QVERIFY(next->isVisible());
    QCOMPARE(pager->dots()->currentIndex(), 0);

    QTest::mouseClick(next, Qt::LeftButton);
    // The click starts an animated page change. The retry runs the event loop until it ends;
    // reading the index and the buttons earlier could catch a state in between.
    QTRY_VERIFY(!pager->isAnimating());
    QCOMPARE(screen.carousel()->currentIndex(), 1);
    QVERIFY(previous->isVisible());
    QVERIFY(next->isVisible());

    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_VERIFY(!pager->isAnimating());
    // Last page: only the button back.
    QCOMPARE(screen.carousel()->currentIndex(), 2);
    QVERIFY(previous->isVisible());
    QVERIFY(!next->isVisible());
    // The dots animate separately from the pager and may still be moving when it has stopped,
    // hence the further retries before their widths are read.
    QTRY_COMPARE(pager->dots()->currentIndex(), 2);
    QTRY_VERIFY(!pager->dots()->isAnimating());
    const QList<qreal> widths = pager->dots()->dotWidths();
    // At rest the current dot is 24 wide and the others 8, so the wide one in last place stands
    // for index 2.
    QCOMPARE(widths, (QList<qreal>{8, 8, 24}));

    QTest::mouseClick(previous, Qt::LeftButton);
    QTRY_VERIFY(!pager->isAnimating());
    QCOMPARE(screen.carousel()->currentIndex(), 1);
}

void TestVendasHorarioScreen::carouselKeepsItsPageAcrossRelayouts()
{
    VendasHorarioScreen screen(dayOfSlots(), severalStores());
    screen.resize(1240, 2000);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    Pager *pager = screen.carousel()->pager();
    // Leaves the first page, so that a pager reset by the resizing would show up as index 0.
    pager->setCurrentIndex(1, false);
    screen.resize(440, 2400);
    // Lets the narrow layout take effect before the next resize; without it the two resizes could
    // merge and the relayout would go untested.
    QApplication::processEvents();
    screen.resize(1240, 2000);
    QApplication::processEvents();
    // The pointer was taken before the resizes, so this also relies on the same pager object
    // surviving both layouts.
    QCOMPARE(pager->currentIndex(), 1);
    QCOMPARE(screen.carousel()->currentIndex(), 1);
    QVERIFY(pager->page(1)->isVisible());
}

void TestVendasHorarioScreen::storeWithoutSlots()
{
    VendasStoreCarousel carousel(severalStores());
    carousel.resize(600, 700);
    carousel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&carousel));
    carousel.pager()->setCurrentIndex(2, false);
    // The page may not exist right after the jump, so its pointer is retried until it is set and
    // then used.
    QTRY_VERIFY(carousel.pager()->page(2));
    QCOMPARE(visibleEmptyMessages(carousel.pager()->page(2)),
             QStringList{QStringLiteral("Nenhuma venda encontrada para esta filial.")});
    auto *scroll = carousel.pager()->page(0)->findChild<QScrollArea *>(
        QStringLiteral("vendasStoreHourlyScroll"));
    QVERIFY(scroll);
    // One row per slot of dayOfSlots(), 13 in all: rows scrolled out of view exist as widgets too.
    QCOMPARE(scroll->widget()->findChildren<detail::HourlyRow *>().size(), 13);
}

void TestVendasHorarioScreen::screenshots_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("several");
    QTest::newRow("1280, one store") << 1280 << false;
    QTest::newRow("480, one store") << 480 << false;
    QTest::newRow("1280, several stores") << 1280 << true;
    QTest::newRow("480, several stores") << 480 << true;
}

void TestVendasHorarioScreen::screenshots()
{
    QFETCH(int, width);
    QFETCH(bool, several);
    auto *screen = new VendasHorarioScreen(dayOfSlots(),
                                           several ? severalStores() : severalStores().mid(0, 1));
    test::PageFrame frame(screen);
    // The height is only a starting value; fitHeight() is called once the frame is exposed, and
    // the events it causes are processed before the image is taken.
    frame.resize(width, 400);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    frame.fitHeight(width);
    QApplication::processEvents();
    if (several)
        QVERIFY(screen->carousel()->isVisible());
    // Kind and width both go into the name, such as "vendas-horario-lojas-1280", so the four rows
    // do not overwrite each other's image.
    test::saveScreenshot(&frame,
                         QStringLiteral("vendas-horario-%1-%2")
                             .arg(several ? QStringLiteral("lojas") : QStringLiteral("loja"))
                             .arg(width));
}

// Creates the QApplication that widgets need. The .moc file is included below because the class
// with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestVendasHorarioScreen)
#include "tst_vendas_horario_screen.moc"

/*
 * Tests how a dashboard page becomes an A4 PDF. pageBands() turns the laid-out widgets into
 * vertical stretches to be kept whole, pageSliceEnds() picks from such bands where each sheet
 * ends, pdfLayoutWidth() finds the page width at which the smallest text stays readable, and
 * writePagePdf() writes the file with a stamp above the page. The first three are checked by their
 * numbers, the written files mostly by reading their text back with pdftotext, sheet by sheet.
 * Pages are shown and exposed before they are measured, so that their layouts have been applied.
 */
#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "features/dashboard/presentation/desktop/page_pdf.h"
#include "support/host_process.h"
#include "support/pdf_text_sizes.h"
#include "support/screenshot.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

Q_DECLARE_METATYPE(QList<orvex::PageBand>)

namespace orvex {
// Prints a band as "320-900" when a comparison fails. QTest finds it through the namespace of its
// argument, so it has to stand in orvex, and frees the result with delete[], which fits qstrdup().
char *toString(const PageBand &band)
{
    return qstrdup(
        (QByteArray::number(band.top) + "-" + QByteArray::number(band.bottom)).constData());
}
} // namespace orvex

namespace {

// The text of each sheet of the PDF at `path`, as pdftotext reads it.
QStringList sheetTexts(const QString &path)
{
    test::HostProcess pdftotext;
    pdftotext.start(test::hostProgram(QStringLiteral("pdftotext")),
                    {test::hostPath(path), QStringLiteral("-")});
    pdftotext.waitForFinished(30'000);
    QStringList sheets =
        QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    // pdftotext ends each sheet with a form feed, so the split leaves an empty piece at the end.
    // Only trailing pieces are dropped: a blank sheet in the middle keeps its place, and the
    // indexes stay those of the sheets. If the program prints nothing, the list ends up empty.
    while (!sheets.isEmpty() && sheets.last().trimmed().isEmpty())
        sheets.removeLast();
    return sheets;
}

// The sheets (by index) whose text holds `text`.
QList<int> sheetsHolding(const QStringList &sheets, const QString &text)
{
    // A sheet is listed once however often it holds the text. The match is a plain substring, so
    // callers have to word the text such that number 1 is not also found in 12.
    QList<int> found;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        if (sheets.at(i).contains(text))
            found.append(int(i));
    }
    return found;
}

QLabel *label(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

PagePdfStamp stamp()
{
    return {QStringLiteral("Financeiro"),
            QStringLiteral("Grupo Aurora"),
            {QStringLiteral("Loja Centro")},
            QStringLiteral("01/03/2025 a 07/03/2025"),
            QDateTime(QDate(2025, 3, 7), QTime(16, 42))};
}

} // namespace

class TestPagePdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The line counts and text widths expected below depend on the font, so the fonts have to
        // be installed before a test measures anything.
        AppTheme::installFonts();
        AppTheme::light().applyTo(*qApp);
    }
    void sliceEnds_data();
    void sliceEnds();
    void bandsKeepWhatFitsAndSplitWhatDoesNot();
    void cardsAreNotCutAcrossSheets();
    void cardTallerThanASheetBreaksBetweenRows();
    void stampWrapsStoresBetweenNames_data();
    void stampWrapsStoresBetweenNames();
    void layoutWidthBringsTextToEightPoints_data();
    void layoutWidthBringsTextToEightPoints();
    void sheetNamesEveryStoreAndTheGroup();
};

void TestPagePdf::sliceEnds_data()
{
    QTest::addColumn<QList<PageBand>>("bands");
    QTest::addColumn<int>("height");
    // Each end is a position on the page in pixels from its top, and the last one is the page's
    // height.
    QTest::addColumn<QList<int>>("ends");
    // The first sheet holds 800 (the stamp is above), the others 1000.
    QTest::newRow("fits on the first sheet") << QList<PageBand>{{0, 300}} << 500 << QList<int>{500};
    // The first foot, 800, falls between two bands and the next, 800 + 1000 = 1800, lies below the
    // last band, so both sheets are used in full.
    QTest::newRow("nothing at the sheets' feet")
        << QList<PageBand>{{0, 300}, {400, 700}, {900, 1700}} << 2000
        << QList<int>{800, 1800, 2000};
    // The foot at 800 lies inside 320-900, so the sheet ends at 320. The next foot, 320 + 1000 =
    // 1320, lies inside 920-1500 and moves up to 920.
    QTest::newRow("a card across the foot starts the next sheet")
        << QList<PageBand>{{0, 300}, {320, 900}, {920, 1500}} << 1500 << QList<int>{320, 920, 1500};
    // At 800 the shorter card has ended but 220-850 has not, so both move to the next sheet.
    QTest::newRow("cards side by side: the longer one decides")
        << QList<PageBand>{{0, 200}, {220, 700}, {220, 850}, {870, 1200}} << 1200
        << QList<int>{220, 1200};
    // An end of 0 leaves the stamp alone on the first sheet: 900 does not fit in its 800 but does
    // in the next sheet's 1000.
    QTest::newRow("first card taller than the first sheet waits for the second")
        << QList<PageBand>{{0, 900}, {920, 1400}} << 1400 << QList<int>{0, 920, 1400};
    // The band starts on a fresh sheet, which ends the first one at 100. Being 2400 tall it fits
    // on none, so the cuts then come at full sheets: 1100 and 2100.
    QTest::newRow("a band taller than a sheet is cut at the foot")
        << QList<PageBand>{{100, 2500}} << 2600 << QList<int>{100, 1100, 2100, 2600};
    // Rows that touch may be parted at their common edge: 800 falls in 750-1000, so the sheet ends
    // at 750.
    QTest::newRow("rows of a tall card: between rows")
        << QList<PageBand>{{0, 250}, {250, 500}, {500, 750}, {750, 1000}, {1000, 1250}} << 1250
        << QList<int>{750, 1250};
    QTest::newRow("empty page") << QList<PageBand>{} << 0 << QList<int>{};
}

void TestPagePdf::sliceEnds()
{
    QFETCH(QList<PageBand>, bands);
    QFETCH(int, height);
    QFETCH(QList<int>, ends);
    QCOMPARE(pageSliceEnds(bands, height, 800, 1000), ends);
}

void TestPagePdf::bandsKeepWhatFitsAndSplitWhatDoesNot()
{
    QWidget page;
    page.setFixedWidth(600);
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *small = new Card(Card::Variant::Solid, &page);
    small->setFixedHeight(200);
    small->contentLayout()->addWidget(label(QStringLiteral("Pequeno"), small));
    column->addWidget(small);
    auto *tall = new Card(Card::Variant::Solid, &page);
    // Without padding and spacing the four rows of 150 fill the card exactly, and their bands
    // touch: 210 to 360, 360 to 510 and so on.
    tall->setPadding({0, 0, 0, 0});
    tall->contentLayout()->setSpacing(0);
    for (int row = 0; row < 4; ++row) {
        auto *line = label(QStringLiteral("Linha %1").arg(row), tall);
        line->setFixedHeight(150);
        tall->contentLayout()->addWidget(line);
    }
    column->addWidget(tall);
    auto *hidden = label(QStringLiteral("Oculto"), &page);
    column->addWidget(hidden);
    // A hidden widget takes no room in the layout and gives no band: the page is 200 + 10 + 600 =
    // 810 high.
    hidden->hide();
    page.show(); // lays out the cards' rows
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(page.height(), 810);

    // The small card whole, the tall one (600 > 500) by its rows.
    QCOMPARE(pageBands(&page, 500),
             (QList<PageBand>{{0, 200}, {210, 360}, {360, 510}, {510, 660}, {660, 810}}));
    // On a sheet they both fit on, each card is one band.
    QCOMPARE(pageBands(&page, 1000), (QList<PageBand>{{0, 200}, {210, 810}}));
}

void TestPagePdf::cardsAreNotCutAcrossSheets()
{
    if (test::hostProgram(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) reads the PDF back");
    // Twelve cards, each with its title at the top and its figures at the
    // foot: on A4 the 1280 page is about 1900 pixels a sheet, so sheets
    // would otherwise end inside a card.
    QWidget page;
    page.setFixedWidth(1280);
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(20, 8, 20, 24);
    column->setSpacing(16);
    constexpr int kCards = 12;
    for (int i = 1; i <= kCards; ++i) {
        auto *card = new Card(Card::Variant::Solid, &page);
        // The heights run from 437 to 514 and add up to 5706; with 11 gaps of 16 and margins of 32
        // the page is 5914 high, more than the three sheets asked for below.
        card->setFixedHeight(430 + i * 7);
        card->contentLayout()->addWidget(label(QStringLiteral("Cartao %1").arg(i), card));
        // Pushes the figures to the card's foot, so a cut between the two labels would put them on
        // different sheets.
        card->contentLayout()->addStretch(1);
        card->contentLayout()->addWidget(
            label(QStringLiteral("Total do cartao %1: R$ %1.250,00").arg(i), card));
        column->addWidget(card);
    }
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.height() > 3 * 1900);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cartoes.pdf"));
    QCOMPARE(writePagePdf(&page, stamp(), path), std::nullopt);
    // With the variable set, a copy outlives the temporary directory. QFile::copy() does not
    // replace a file that is already there.
    if (const QString shots = qEnvironmentVariable("ORVEX_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(path, QDir(shots).filePath(QStringLiteral("export-cards.pdf")));
    const QStringList sheets = sheetTexts(path);
    QVERIFY2(sheets.size() >= 4, qPrintable(sheets.join(QStringLiteral("\n----\n"))));
    for (int i = 1; i <= kCards; ++i) {
        // The line break after the number keeps "Cartao 1" from matching "Cartao 10" to "Cartao
        // 12"; in the figures the colon does the same.
        const QList<int> title = sheetsHolding(sheets, QStringLiteral("Cartao %1\n").arg(i));
        const QList<int> figures =
            sheetsHolding(sheets, QStringLiteral("Total do cartao %1: R$ %1.250,00").arg(i));
        QCOMPARE(title.size(), 1);
        QVERIFY2(title == figures, qPrintable(QStringLiteral("card %1").arg(i)));
    }
}

void TestPagePdf::cardTallerThanASheetBreaksBetweenRows()
{
    if (test::hostProgram(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) reads the PDF back");
    QWidget page;
    page.setFixedWidth(1280);
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(Card::Variant::Solid, &page);
    constexpr int kRows = 50;
    for (int i = 1; i <= kRows; ++i) {
        auto *row = new QWidget(card);
        row->setFixedHeight(97);
        auto *line = new QHBoxLayout(row);
        line->addWidget(label(QStringLiteral("Filial %1").arg(i), row));
        line->addStretch(1);
        line->addWidget(label(QStringLiteral("R$ %1.000,00").arg(i), row));
        card->contentLayout()->addWidget(row);
    }
    column->addWidget(card);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // More than two sheets' worth in a single card, so the card cannot be kept whole and has to be
    // broken more than once.
    QVERIFY(page.height() > 2 * 1900);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("filiais.pdf"));
    QCOMPARE(writePagePdf(&page, stamp(), path), std::nullopt);
    const QStringList sheets = sheetTexts(path);
    QVERIFY(sheets.size() >= 3);
    for (int i = 1; i <= kRows; ++i) {
        // A row cut by a sheet's foot would be drawn on both sheets.
        const QList<int> name = sheetsHolding(sheets, QStringLiteral("Filial %1\n").arg(i));
        QCOMPARE(name.size(), 1);
        // Name and amount stand at the two ends of a row, so finding both on the same single sheet
        // shows that the row stayed together. "R$ 1.000,00" does not match "R$ 11.000,00", as the
        // currency sign comes right before the number.
        QCOMPARE(sheetsHolding(sheets, QStringLiteral("R$ %1.000,00").arg(i)), name);
    }
}

void TestPagePdf::stampWrapsStoresBetweenNames_data()
{
    QTest::addColumn<QStringList>("stores");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("storeLines");
    QTest::addColumn<bool>("storesWhole");
    QStringList chain;
    for (int i = 1; i <= 12; ++i)
        chain.append(
            QStringLiteral("%1 - Bom Preco Atacado Centro").arg(i, 2, 10, QLatin1Char('0')));
    QTest::newRow("one line") << QStringList{QStringLiteral("01 - Centro"),
                                             QStringLiteral("02 - Bairro")}
                              << 600 << 1 << true;
    QTest::newRow("twelve stores wrap between stores") << chain << 500 << 6 << true;
    // A single name wider than 150 has to be broken, so no line holds all of it and storesWhole is
    // false.
    QTest::newRow("a store wider than a line breaks between its words")
        << QStringList{QStringLiteral("07 - Supermercado Bom Preco Atacado e Varejo da Praia")}
        << 150 << 3 << false;
    QTest::newRow("none") << QStringList{} << 600 << 1 << true;
}

void TestPagePdf::stampWrapsStoresBetweenNames()
{
    QFETCH(QStringList, stores);
    QFETCH(int, width);
    QFETCH(int, storeLines);
    QFETCH(bool, storesWhole);
    PagePdfStamp wide = stamp();
    wide.stores = stores;
    const QFontMetrics metrics(AppTheme::font(typeSize::small));
    const QStringList lines = wide.wrappedLines(metrics, width);
    // Title and group above, period and export time below, each cut where
    // it alone is wider than the line.
    const auto fitted = [&](const QString &text) {
        return metrics.elidedText(text, Qt::ElideRight, width);
    };
    // Title, group, period and export time take one line each, whatever the stores need.
    QCOMPARE(lines.size(), 4 + storeLines);
    QCOMPARE(lines.first(), fitted(wide.lines().first()));
    QCOMPARE(lines.at(1), fitted(QStringLiteral("Grupo: Grupo Aurora")));
    QCOMPARE(lines.at(2 + storeLines), fitted(QStringLiteral("Período: 01/03/2025 a 07/03/2025")));
    const QStringList storeText = lines.mid(2, storeLines);
    // Joined with blanks, the lines give back the full text: a wrap takes the place of a blank and
    // loses nothing, not even the comma after a store.
    QCOMPARE(storeText.join(QLatin1Char(' ')),
             QStringLiteral("Filiais: ") + (stores.isEmpty() ? QStringLiteral("Nenhuma filial")
                                                             : stores.join(QStringLiteral(", "))));
    for (const QString &line : storeText)
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    for (const QString &store : std::as_const(stores)) {
        const bool whole = std::any_of(storeText.cbegin(), storeText.cend(), [&](const QString &l) {
            return l.contains(store);
        });
        QCOMPARE(whole, storesWhole);
    }
}

void TestPagePdf::layoutWidthBringsTextToEightPoints_data()
{
    QTest::addColumn<int>("smallestPixels");
    QTest::addColumn<int>("shownWidth");
    QTest::addColumn<int>("width");
    // On a sheet 527 points wide text of n pixels reaches 8 points up to
    // 527 * n / 8 pixels of page width.
    QTest::newRow("chart legend at 10 px") << 10 << 1280 << 658;
    QTest::newRow("small text at 12 px") << 12 << 1280 << 790;
    // The text sets the width, not the window: a page shown at 480 is made wider.
    QTest::newRow("the same from a narrow window") << 12 << 480 << 790;
    QTest::newRow("large text: the widest form") << 24 << 1280 << 1280;
    // 527 x 6 / 8 = 395 is raised to 480, where the text reaches only 6 x 527 / 480 = 6.6 points.
    // That is why the checks on the minimum size leave this width out.
    QTest::newRow("tiny text: no narrower than 480") << 6 << 1280 << 480;
}

void TestPagePdf::layoutWidthBringsTextToEightPoints()
{
    QFETCH(int, smallestPixels);
    QFETCH(int, shownWidth);
    QFETCH(int, width);
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *legend = label(QStringLiteral("Legenda do grafico"), &page);
    legend->setStyleSheet(QStringLiteral("font-size: %1px;").arg(smallestPixels));
    column->addWidget(legend);
    auto *body = label(QStringLiteral("Texto do cartao"), &page);
    body->setStyleSheet(QStringLiteral("font-size: 24px;"));
    column->addWidget(body);
    page.resize(shownWidth, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(smallestTextPixels(&page), qreal(smallestPixels));

    QCOMPARE(pdfLayoutWidth(&page, 527), width);
    // pdfLayoutWidth() also leaves the page at the width it returns, so the page is set back to
    // its shown width before the PDF is written.
    QCOMPARE(page.width(), width);
    QVERIFY(smallestPixels * 527.0 / width >= kPdfMinimumTextPoints || width == 480);

    // Written on A4, the page is back at its own width afterwards.
    page.resize(shownWidth, 300);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("legenda.pdf"));
    QCOMPARE(writePagePdf(&page, stamp(), path), std::nullopt);
    // writePagePdf() may lay the page out at another width while it works, but has to hand it back
    // as it was on screen.
    QCOMPARE(page.width(), shownWidth);
    if (width > 480)
        QVERIFY2(test::smallestPdfText(path) >= kPdfMinimumTextPoints - 0.01,
                 qPrintable(QString::number(test::smallestPdfText(path))));
}

void TestPagePdf::sheetNamesEveryStoreAndTheGroup()
{
    if (test::hostProgram(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) reads the PDF back");
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->addWidget(label(QStringLiteral("Resumo do periodo"), &page));
    page.resize(1280, 200);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    PagePdfStamp many = stamp();
    // Together with the store already in stamp() this makes fifteen names, numbered with two
    // digits.
    for (int i = 1; i <= 14; ++i)
        many.stores.append(
            QStringLiteral("%1 - Bom Preco Atacado Filial %1").arg(i, 2, 10, QLatin1Char('0')));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("filiais.pdf"));
    QCOMPARE(writePagePdf(&page, many, path), std::nullopt);
    if (const QString shots = qEnvironmentVariable("ORVEX_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(path, QDir(shots).filePath(QStringLiteral("export-stamp.pdf")));
    // Blanks aside: under Wine pdftotext reads a gap into some words.
    const auto solid = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    // With the blanks removed on both sides, line breaks included, a name wrapped over two lines
    // is found as well.
    const QString text = solid(sheetTexts(path).join(QString()));
    QVERIFY2(text.contains(solid(QStringLiteral("Grupo: Grupo Aurora"))), qPrintable(text));
    for (const QString &store : std::as_const(many.stores))
        QVERIFY2(text.contains(solid(store)), qPrintable(store + QStringLiteral("\n") + text));
    QVERIFY(test::smallestPdfText(path) >= kPdfMinimumTextPoints - 0.01);
}

QTEST_MAIN(TestPagePdf)
#include "tst_page_pdf.moc"

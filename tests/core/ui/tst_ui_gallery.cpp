/*
 * Lays out a page of sample cards at a wide and a narrow width, checks that the cards keep to the
 * margins and their contents stay inside them, and saves a screenshot per width. Each card comes
 * from a small builder function that returns it without a parent; adding it to the page's layout
 * hands it to the page, which deletes it. The object names given in the builders are how the test
 * finds widgets again, so the two must change together. A second test stacks a notice, a dialog
 * and a bottom sheet over one window, finishing the dialog before the sheet opens.
 */
#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/bottom_sheet.h"
#include "core/ui/elided_label.h"
#include "core/ui/empty_state.h"
#include "core/ui/expandable_tile.h"
#include "core/ui/field_error.h"
#include "core/ui/foot_notice.h"
#include "core/ui/horizontal_bar.h"
#include "core/ui/icon_button.h"
#include "core/ui/overlay_dialog.h"
#include "core/ui/pager.h"
#include "core/ui/section_card.h"
#include "core/ui/segmented_selector.h"
#include "core/ui/switch_button.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace orvex;

// Every piece of the shared kit on one page, as the dashboard pages use them,
// at the two widths the product is checked at.
class TestUiGallery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void galleryFitsItsWidth_data();
    void galleryFitsItsWidth();
    void overlaysOverTheirWindow_data();
    void overlaysOverTheirWindow();
};

namespace {

// The rows mix short and long names with full, partial, tiny and zero bars, to strain the layout
// at the narrow width.
QWidget *barsCard()
{
    auto *card = new SectionCard(QStringLiteral("Vendas por Filial"), QStringLiteral("storefront"));
    card->setObjectName(QStringLiteral("galleryBars"));
    card->setSubtitle(QStringLiteral("Ordenado do maior para o menor valor"));
    card->setTrailing(
        new IconButton(QStringLiteral("info_outline"), QStringLiteral("O que e isto?")));
    struct Row
    {
        const char *name;
        const char *value;
        double fraction;
        QRgb color;
    };
    // Each fraction is the row's value over the largest: 94,410 / 152,340.10 is about 0.62, and
    // 610.20 / 152,340.10 about 0.004. The numbers are typed in by hand, so changing a value means
    // changing its fraction too.
    const Row rows[] = {
        {"Filial 01 - Centro", "R$ 152.340,10", 1.0, brand::teal},
        {"Filial 02 - Jardim das Acácias e Vila Nova", "R$ 94.410,00", 0.62, brand::green},
        {"Filial 03 - Bairro Alto", "R$ 610,20", 0.004, brand::amber},
        {"Filial 04 - Rodoviária", "R$ 0,00", 0.0, brand::red}};
    for (const Row &row : rows) {
        auto *line = new QGridLayout;
        line->setHorizontalSpacing(12);
        line->setVerticalSpacing(6);
        auto *name = new ElidedLabel(QString::fromUtf8(row.name));
        name->setStyleSheet(textStyle(typeSize::body, 700));
        auto *value = new QLabel(QString::fromUtf8(row.value));
        value->setStyleSheet(textStyle(typeSize::body, 700));
        auto *bar = new HorizontalBar(QColor::fromRgba(row.color), 8);
        // At 0.004 a bar 1000 pixels wide would fill just 4, less than this stub of 8, so the
        // third row exercises the minimum.
        bar->setMinimumStub(8);
        bar->setFraction(row.fraction);
        line->addWidget(name, 0, 0);
        line->addWidget(value, 0, 1, Qt::AlignRight);
        // The bar spans both columns, under the name and the value.
        line->addWidget(bar, 1, 0, 1, 2);
        // Only the name column stretches, so the value keeps its natural width and the name takes
        // whatever is left, which is why the name is an eliding label.
        line->setColumnStretch(0, 1);
        card->contentLayout()->addLayout(line);
    }
    return card;
}

QWidget *selectorsCard()
{
    auto *card = new SectionCard(QStringLiteral("Seletores"));
    card->setObjectName(QStringLiteral("gallerySelectors"));
    card->setHeaderVisible(false);
    const QList<QList<SegmentOption>> sets{
        {{QStringLiteral("schedule"), QStringLiteral("Por Horario")},
         {QStringLiteral("compare_arrows"), QStringLiteral("Comparativos")}},
        {{QStringLiteral("today"), QStringLiteral("Dia")},
         {QStringLiteral("calendar_view_month"), QStringLiteral("Mes")},
         {QStringLiteral("event"), QStringLiteral("Ano")}},
        {{QStringLiteral("storefront"), QStringLiteral("Operacional")},
         {QStringLiteral("leaderboard"), QStringLiteral("Curva ABC")}},
        {{QStringLiteral("receipt"), QStringLiteral("Resumo do período")},
         {QStringLiteral("flag"), QStringLiteral("Metas mensais")},
         {QStringLiteral("payments"), QStringLiteral("Formas de pagamento")}}};
    // The loop index becomes part of the object name. The modulo keeps the selection in range for
    // sets of two or three options: selectors 0 to 3 start at 0, 1, 0 and 0.
    for (int i = 0; i < sets.size(); ++i) {
        auto *selector = new SegmentedSelector(sets.at(i));
        selector->setObjectName(QStringLiteral("gallerySelector%1").arg(i));
        selector->setCurrentIndex(i % selector->count());
        card->contentLayout()->addWidget(selector);
    }
    return card;
}

// The index counts from 0 and the text from 1, so index 0 reads Filial 1.
QWidget *demoPage(int index, QRgb color)
{
    auto *page = new QLabel(QStringLiteral("Filial %1").arg(index + 1));
    page->setAlignment(Qt::AlignCenter);
    // HexArgb writes the colour with its alpha; plain name() would drop it and lose any
    // transparency in the tint. Passing both values to one arg() call fills them in a single pass,
    // so a percent sign inside the first cannot be taken for a placeholder.
    page->setStyleSheet(QStringLiteral("%1 background: %2; border-radius: 12px; margin: 0 44px;")
                            .arg(textStyle(typeSize::cardTitle, 700, QColor::fromRgba(color)),
                                 tinted(color, 0.10).name(QColor::HexArgb)));
    return page;
}

QWidget *financePagerCard()
{
    auto *card =
        new SectionCard(QStringLiteral("Contas a Receber por Loja"), QStringLiteral("wallet"));
    card->setObjectName(QStringLiteral("galleryFinancePager"));
    auto *pager = new Pager;
    pager->setPageHeight(160);
    // The pager gets a page count and a function that makes the page for an index, not ready-made
    // widgets, so the function must cope with each index from 0 to 4.
    pager->setPages(5, [](int index) { return demoPage(index, brand::teal); });
    pager->setDotStyle({7, 22, 6, QColor::fromRgba(brand::teal), tinted(brand::teal, 0.22), 180});
    pager->setCounterVisible(true);
    // The counter label belongs to the pager but is shown in the card's header. It is still inside
    // the card, which is why the test can look it up from there.
    card->setTrailing(pager->counterLabel());
    card->contentLayout()->addWidget(pager);
    return card;
}

QWidget *salesPagerCard()
{
    auto *card = new SectionCard(QStringLiteral("Vendas por Filial"), QStringLiteral("schedule"));
    card->setObjectName(QStringLiteral("gallerySalesPager"));
    auto *pager = new Pager;
    pager->setPageHeight(160);
    pager->setSlideDuration(240);
    pager->setHidesDisabledButtons(true);
    pager->setButtonToolTips(QStringLiteral("Filial anterior"), QStringLiteral("Próxima filial"));
    pager->setPages(3, [](int index) { return demoPage(index, brand::green); });
    // Index 2 is the last of the three pages, so this card is shown at the end of its range, while
    // the finance card stays on its first page. The pages have to be set before one of them can be
    // chosen.
    pager->setCurrentIndex(2, false);
    card->contentLayout()->addWidget(pager);
    return card;
}

// Three tiles with the same kind of header and body, of which only the middle one is opened. That
// lets the test compare a tile that has been expanded with one that has not.
QWidget *tilesCard()
{
    auto *card = new SectionCard(QStringLiteral("Visão do Item"), QStringLiteral("storefront"));
    card->setObjectName(QStringLiteral("galleryTiles"));
    card->setIconTile(40, 22, true);
    card->setSubtitle(QStringLiteral("Todas as filiais - 3 itens"));
    auto *badge = new QLabel(QStringLiteral("3"));
    badge->setStyleSheet(
        QStringLiteral("%1 background: %2; border-radius: 10px; padding: 2px 10px;")
            .arg(textStyle(typeSize::small, 700, Qt::white), QColor::fromRgba(brand::teal).name()));
    card->setTrailing(badge);
    const char *items[] = {"ARROZ TIPO 1 CAMIL 5KG",
                           "CAFÉ TORRADO E MOÍDO TRADICIONAL PILÃO ALMOFADA 500G",
                           "LEITE UHT INTEGRAL 1L"};
    for (int i = 0; i < 3; ++i) {
        auto *header = new QWidget;
        auto *column = new QVBoxLayout(header);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto *title = new ElidedLabel(QString::fromUtf8(items[i]));
        title->setStyleSheet(textStyle(typeSize::body, 700));
        // Both placeholders are %1, so one number fills the two of them: the first item gets code
        // 1200 and barcode 7891001200.
        auto *detail = new ElidedLabel(
            QStringLiteral("Código interno: %1   Barras: 789100%1   UN: UN").arg(1200 + i));
        detail->setStyleSheet(textStyle(typeSize::small, 400, QColor::fromRgba(brand::slate)));
        column->addWidget(title);
        column->addWidget(detail);
        // The body is passed as a function so that the tile can put off making it until it is
        // opened. The lambda captures nothing, so it can safely run long after this loop has
        // ended.
        auto *tile = new ExpandableTile(header, [] {
            auto *body = new QLabel(
                QStringLiteral("Loja 01   Saldo 120   Custo R$ 18,40   Preço atual R$ 24,90"));
            body->setWordWrap(true);
            body->setStyleSheet(textStyle(typeSize::small, 400));
            return body;
        });
        tile->setObjectName(QStringLiteral("galleryTile%1").arg(i));
        // The middle item also has the longest title, so the open tile and the eliding header are
        // exercised together.
        if (i == 1)
            tile->setExpanded(true, false);
        card->contentLayout()->addWidget(tile);
    }
    return card;
}

QWidget *emptyCard()
{
    auto *card = new SectionCard(QStringLiteral("Horários da Filial"), QStringLiteral("bar_chart"));
    card->setObjectName(QStringLiteral("galleryEmpty"));
    card->setShadow(true);
    card->contentLayout()->addWidget(
        new EmptyState(QStringLiteral("Nenhuma venda encontrada para esta filial."),
                       QStringLiteral("bar_chart"),
                       180));
    return card;
}

} // namespace

void TestUiGallery::initTestCase()
{
    AppTheme::installFonts();
    AppTheme::light().applyTo(*qApp);
}

void TestUiGallery::galleryFitsItsWidth_data()
{
    // Also supplies the rows for the overlay test, so a width added here runs in both.
    QTest::addColumn<int>("width");
    QTest::newRow("1280") << 1280;
    QTest::newRow("480") << 480;
}

void TestUiGallery::galleryFitsItsWidth()
{
    QFETCH(int, width);
    QWidget page;
    page.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(20, 20, 20, 24);
    column->setSpacing(16);
    const QList<QWidget *> cards{barsCard(),
                                 selectorsCard(),
                                 financePagerCard(),
                                 salesPagerCard(),
                                 tilesCard(),
                                 emptyCard()};
    // The layout is installed on the page, so adding a card makes the page its parent.
    for (QWidget *card : cards)
        column->addWidget(card);
    column->addStretch(1);
    page.resize(width, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The height follows from the width because wrapped text grows taller as the page narrows.
    // heightForWidth() gives -1 when a layout has no such dependency, and qMax then falls back to
    // the minimum height. The height set before showing is just a starting value.
    page.resize(width, qMax(page.minimumSizeHint().height(), page.heightForWidth(width)));
    QVERIFY(test::waitUntilLaidOut(&page));

    for (QWidget *card : cards) {
        QCOMPARE(card->geometry().left(), 20);
        // QRect::right() is the last column inside the rectangle, one less than left plus width.
        // With margins of 20 a 1280 page gives 1259 and a 480 page gives 459.
        QCOMPARE(card->geometry().right(), width - 21);
        // Nothing a card holds reaches past its edge.
        for (QWidget *child : card->findChildren<QWidget *>()) {
            // Hidden widgets may hold stale geometry, so only what is on screen is measured.
            if (!child->isVisible())
                continue;
            // mapTo() turns the child's origin into card coordinates however deeply it is nested,
            // so one comparison serves all levels.
            const QRect box(child->mapTo(card, QPoint(0, 0)), child->size());
            // Only direct children of the viewport are skipped. The pages here are plain labels,
            // so nothing deeper inside them needs the same exemption.
            if (child->parentWidget()->objectName() == QLatin1String("pagerViewport"))
                continue; // pages off screen during a slide
            QVERIFY2(box.right() < card->width(), qPrintable(child->objectName()));
        }
    }
    auto *selectors = page.findChild<SegmentedSelector *>(QStringLiteral("gallerySelector3"));
    // Of the widths tested, 480 must give the compact form and 1280 the full one. 600 merely
    // separates the two, so the exact switching point is not pinned down.
    QCOMPARE(selectors->isCompact(), width < 600);
    auto *finance = page.findChild<QWidget *>(QStringLiteral("galleryFinancePager"));
    // The first page has index 0, and the counter shows it as 1.
    QCOMPARE(finance->findChild<QLabel *>(QStringLiteral("pagerCounter"))->text(),
             QStringLiteral("1/5"));
    // The expanded tile must have its body, and the collapsed one must not have made it yet.
    // Building bodies up front would break the second check.
    QCOMPARE(page.findChild<ExpandableTile *>(QStringLiteral("galleryTile1"))->isBodyBuilt(), true);
    QCOMPARE(page.findChild<ExpandableTile *>(QStringLiteral("galleryTile0"))->isBodyBuilt(),
             false);

    // A failed check returns from the test at once, so the picture is written only for a width
    // that passed. The width in the name keeps the two rows from overwriting each other.
    test::saveScreenshot(&page, QStringLiteral("ui-gallery-%1").arg(width));
}

void TestUiGallery::overlaysOverTheirWindow_data()
{
    galleryFitsItsWidth_data();
}

// The pieces that sit over a window: a form with a switch and a field in
// error under an open dialog, a notice at the foot; then a bottom sheet.
void TestUiGallery::overlaysOverTheirWindow()
{
    QFETCH(int, width);
    QWidget window;
    window.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(20, 20, 20, 24);
    auto *card = new SectionCard(QStringLiteral("Promoção"), QStringLiteral("sell"));
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Promoção ativa")), 1);
    auto *toggle = new Switch;
    toggle->setChecked(true);
    row->addWidget(toggle);
    card->contentLayout()->addLayout(row);
    // The trailing x makes the text an invalid number, to match the message set below.
    auto *field = new QLineEdit(QStringLiteral("1.234,5x"));
    card->contentLayout()->addWidget(field);
    QLabel *error = FieldError::label(QStringLiteral("galleryFieldError"), card);
    card->contentLayout()->addWidget(error);
    // Ties the message to both the field and its label; the later hasError() check asks the field
    // alone.
    FieldError::set(field, error, QStringLiteral("Informe um numero valido."));
    column->addWidget(card);
    column->addStretch(1);
    window.resize(width, 720);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Thirty seconds keeps the notice up well past the screenshot. Its action does nothing, since
    // only the look of the button matters here.
    FootNotice::show(&window,
                     QStringLiteral("Planilha salva em Documentos."),
                     StatusTone::success,
                     std::chrono::seconds(30),
                     QStringLiteral("Abrir pasta"),
                     [] {});
    OverlayDialog *dialog = OverlayDialog::showMessage(
        card,
        window,
        QStringLiteral("Vendas por Filial"),
        QStringLiteral("Soma das vendas de cada filial no período escolhido, da maior para a "
                       "menor."));
    QVERIFY(test::waitUntilLaidOut(&window)); // the scrim fades in
    QVERIFY(dialog->isVisible());
    QVERIFY(FieldError::hasError(field));
    QVERIFY(toggle->isChecked());
    test::saveScreenshot(&window, QStringLiteral("ui-gallery-overlays-%1").arg(width));
    // The key goes to the dialog itself, so the test does not depend on which widget has the
    // focus. Closing may take a while, so the state is polled, and the sheet is not opened until
    // the dialog has finished.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(dialog->isFinished());

    auto *sheet = new BottomSheet(&window, window);
    auto *title = new QLabel(QStringLiteral("Filiais"));
    title->setStyleSheet(textStyle(typeSize::cardTitle, 700));
    // The sheet is filled before it opens, so its panel can be sized to the title and the three
    // stores.
    sheet->contentLayout()->addWidget(title);
    for (const char *store :
         {"Filial 01 - Centro", "Filial 02 - Jardim", "Filial 03 - Bairro Alto"})
        sheet->contentLayout()->addWidget(new QLabel(QString::fromUtf8(store)));
    sheet->open();
    QVERIFY(test::waitUntilLaidOut(&window)); // slides up
    // geometry() is relative to the panel's parent, so this holds as a window check only while
    // that parent starts at the top of the window. A panel flush with the foot of the 720-high
    // window ends at row 719.
    QVERIFY(sheet->panel()->geometry().bottom() <= window.height());
    test::saveScreenshot(&window, QStringLiteral("ui-gallery-sheet-%1").arg(width));
}

QTEST_MAIN(TestUiGallery)
#include "tst_ui_gallery.moc"

/*
 * Drives a real DashboardShell, fed by a scripted HTTP server and a hand-set clock, through its
 * shortcuts, spreadsheet, CSV and PDF exports and the rotating TV mode, then checks the widgets,
 * the requests received and the files written. ShownShell owns the server, clock and shell, and a
 * test sets up the answers, calls start() and then sends keys or clicks. File dialogs are replaced
 * by answerFileDialog(), so an export ends in a temporary folder and is read back with
 * readWorkbook(), pdfText() or a plain QFile. For the sheet comparison, pageRows() reads the open
 * page's labels and models into rows of text, while cellAsShown() renders the sheet's cells in the
 * page's number style, so both sides can be compared as strings. Expected dates and stamps follow
 * from the clock's start, 10:00 on 7 March 2025, unless a test chooses another period.
 */
#include "core/export/export_table.h"
#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/ui/expandable_tile.h"
#include "core/ui/foot_notice.h"
#include "core/ui/overlay.h"
#include "core/ui/pager.h"
#include "core/ui/segmented_selector.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"
#include "features/dashboard/presentation/desktop/office_tv_dialog.h"
#include "features/dashboard/presentation/desktop/office_tv_mode.h"
#include "features/dashboard/presentation/desktop/page_pdf.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_tab.h"
#include "features/dashboard/presentation/screens/benchmark/abc_product_table.h"
#include "features/dashboard/presentation/screens/benchmark/assessment_row.h"
#include "features/dashboard/presentation/screens/benchmark/store_benchmark_card.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_formatters.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_tables.h"
#include "features/dashboard/presentation/screens/operacional/precos_operacional_screen.h"
#include "features/dashboard/presentation/screens/operacional/promotions_view.h"
#include "features/dashboard/presentation/screens/resumo/resumo_goal_ranking.h"
#include "features/dashboard/presentation/screens/vendas/vendas_daily_chart.h"
#include "features/dashboard/presentation/screens/vendas/vendas_hourly_list.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_carousel.h"
#include "features/dashboard/presentation/screens/vendas/vendas_store_charts.h"
#include "support/dashboard_driver.h"
#include "support/fixtures.h"
#include "support/host_process.h"
#include "support/pdf_text_sizes.h"
#include "support/screenshot.h"
#include "support/scripted_http_server.h"
#include "support/sessions.h"
#include "support/workbook_reader.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

using namespace orvex;
using namespace orvex::test;
using namespace Qt::StringLiterals;

namespace {

const QString kResumo = QStringLiteral("/api/orvex/dashboard/resumo");
const QString kBenchmark = QStringLiteral("/api/orvex/dashboard/benchmark/operacional");

// Answers every summary with a small payload and the store directory with 404
// (the session's stores are used).
struct Backend
{
    ScriptedHttpServer server;
    // Read again for each request, not copied into the handler, so a test can replace it. Tests
    // that need another fixture assign it before start(), because start() waits for the first load
    // and a later change would show up only after a reload.
    QByteArray summary = fixtureText(QStringLiteral("summary_full.json"));
    // The benchmark catalog; the benchmark page shows its failure while empty.
    QByteArray benchmark;
    // While true, summary requests get a 500 instead of the payload. It is looked up at each
    // request, so a test can switch it on and off again to let one refresh fail and the next
    // succeed.
    bool failing = false;

    Backend()
    {
        server.listen();
        // The handler captures this, so a Backend must stay at the address where it was built.
        // Paths are tried in order and whatever matches none of them ends in the 404 at the
        // bottom, including the store directory and the price page's item search, which the sheet
        // comparison relies on.
        server.setHandler([this](const RecordedRequest &request) {
            if (request.path() == kResumo) {
                return failing ? ScriptedResponse::json(500, R"({"message":"fora do ar"})")
                               : ScriptedResponse::json(200, summary);
            }
            // With an empty catalog this test fails and the request falls through to the 404,
            // which is how the benchmark page gets its failure state without a flag of its own.
            if (request.path() == kBenchmark && !benchmark.isEmpty())
                return ScriptedResponse::json(200, benchmark);
            return ScriptedResponse::json(404, "{}");
        });
    }

    QList<RecordedRequest> summaries() const { return server.requestsTo(kResumo); }
};

// A shown, active shell whose first load has completed.
struct ShownShell
{
    // The order of these members matters: shell is built from the server's base URL and from
    // clock, so both must be declared before it. Members are destroyed in reverse, so the shell
    // also goes away while its server and clock still exist.
    Backend backend;
    // Time moves only when a test calls set() or advance(). The date gives the default period that
    // appears in the suggested file names, 2025-03-07_a_2025-03-07, and the hour gives the first
    // TV stamp, 10:00.
    ManualClock clock{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
    DashboardShell shell{
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, clock};

    // Returns a bool instead of asserting, because QVERIFY leaves the function with a bare return
    // and cannot stand in one that returns a value. Callers wrap the call in QVERIFY. It must come
    // before keys are sent, since window shortcuts need an active window and most checks need
    // loaded data.
    bool start()
    {
        shell.resize(1280, 720);
        shell.show();
        shell.activateWindow();
        if (!QTest::qWaitForWindowActive(&shell))
            return false;
        // The page is shown on the next turn of the event loop after the load.
        return QTest::qWaitFor([&] { return pageShown(); });
    }

    bool pageShown() const
    {
        // The state turns to Loaded before the page widget is on screen, so both are asked for.
        // The pointer test comes before isVisible(), as there may be no current content yet.
        return shell.contentState() == DashboardShell::ContentState::Loaded &&
               shell.currentContent() && shell.currentContent()->isVisible();
    }

    DashboardDriver user() { return DashboardDriver(shell); }

    // The period from the header's date-range picker. The picker is a window of
    // its own: the shell's shortcuts work again once the shell is active again.
    bool choosePeriod(const QDate &start, const QDate &end)
    {
        if (!user().choosePeriod(start, end))
            return false;
        shell.activateWindow();
        return QTest::qWaitForWindowActive(&shell);
    }

    Overlay *openOverlay() const
    {
        // An overlay that has been told to finish can still be a child of the shell for a while,
        // so finished and invisible ones are passed over. The result is null when no overlay is
        // open, and the tests wait for that after pressing Esc.
        for (Overlay *overlay : shell.findChildren<Overlay *>()) {
            if (overlay->isVisible() && !overlay->isFinished())
                return overlay;
        }
        return nullptr;
    }

    QAction *menuEntry(const QString &id)
    {
        // Entries are looked up by object name, not by their text, because the text also carries
        // the shortcut after a tab. An unknown id gives null, so callers check the pointer before
        // they trigger it.
        return shell.header()->buildMenu()->findChild<QAction *>(id);
    }

    // Answers the file dialog with `path` and the filter whose text holds `kind`.
    void answerFileDialog(const QString &path, const QString &kind = QString())
    {
        // The lambdas keep copies of path and kind but point back to this object, so the shell
        // must not ask for a file after the ShownShell is gone. An empty path stands for a user
        // who cancels. A later call replaces the answer, while suggestedPaths keeps growing, which
        // is why a test after several exports looks at last().
        shell.desktop()->setFileChooser([this, path, kind](QWidget *,
                                                           const QString &,
                                                           const QString &suggested,
                                                           const QStringList &filters,
                                                           QString *chosenFilter) {
            suggestedPaths.append(suggested);
            // With an empty kind the chosen filter is left as the caller set it. Otherwise the
            // filter whose text contains kind is written back, for example "*.csv" picks the CSV
            // entry, and that choice decides the extension added to a path without one.
            for (const QString &filter : filters) {
                if (!kind.isEmpty() && filter.contains(kind))
                    *chosenFilter = filter;
            }
            return path;
        });
        // Records the folder instead of opening a file manager, so the notice's "Abrir pasta"
        // button can be clicked in a test and checked through openedFolders.
        shell.desktop()->setFolderOpener(
            [this](const QString &folder) { openedFolders.append(folder); });
    }

    QStringList suggestedPaths;
    QStringList openedFolders;
};

// Runs pdftotext with "-" as output file, so the text arrives on standard output, and with
// -layout, which keeps pieces standing side by side on one line. The result of the wait is not
// looked at: if the program cannot run or exceeds 30 seconds, the text is empty or partial and the
// callers' contains() checks fail. Callers skip their test first when the program is not
// installed.
QString pdfText(const QString &path)
{
    HostProcess pdftotext;
    pdftotext.start(test::hostProgram(QStringLiteral("pdftotext")),
                    {QStringLiteral("-layout"), test::hostPath(path), QStringLiteral("-")});
    pdftotext.waitForFinished(30'000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The values of a sheet's rows.
QList<QVariantList> sheetValues(const QString &path, const QString &sheet)
{
    // Reads the workbook from disk on each call. Row 0 is the heading row, so a table of two data
    // rows has size 3. A sheet that does not exist gives an empty list rather than an error, which
    // the size checks in the tests then report.
    QList<QVariantList> rows;
    for (const QJsonValue row : readWorkbook(path).value(sheet).toArray()) {
        QVariantList values;
        for (const QJsonValue cell : row.toArray())
            values.append(cell.toObject().value(QStringLiteral("value")).toVariant());
        rows.append(values);
    }
    return rows;
}

// The benchmark catalog of the export fixture: store 1 with its sales area
// and staff, store 2 without a profile.
const QByteArray kExportCatalog =
    R"({"benchmarks":[{"uf":"SP","segmento":"Geral","ticketRuimMax":20,"ticketOkMin":30,)"
    R"("cuponsM2RuimMax":0.1,"cuponsM2OkMin":0.3,"areaFuncionarioRuimMax":10,)"
    R"("areaFuncionarioOkMin":30}],)"
    R"("storeProfiles":[{"storeId":"1","uf":"SP","segmento":"Geral","areaVendasM2":120,)"
    R"("funcionariosAtivos":7}],)"
    R"("abcSettings":{"aPercent":50,"bPercent":25,"cPercent":15,"dPercent":9,"ePercent":1}})";

// A sheet cell as a page writes such a figure: money in reais, percents and
// numbers with as many decimals as the cell's format shows, dates dd/MM/yyyy.
QString cellAsShown(const QJsonObject &cell)
{
    // Turns a cell's raw value and number format into the text a page would show. A null or
    // missing value becomes blank, ISO dates are rewritten only under the dd/mm/yyyy format, and
    // other text passes through unchanged, so codes keep their leading zeros.
    const QJsonValue value = cell.value(u"value"_s);
    if (value.isNull() || value.isUndefined())
        return {};
    const QString format = cell.value(u"format"_s).toString();
    if (!value.isDouble()) {
        if (format == u"dd/mm/yyyy")
            return QDate::fromString(value.toString(), Qt::ISODate).toString(u"dd/MM/yyyy"_s);
        return value.toString();
    }
    // Fifteen significant digits, as a spreadsheet rounds what it shows.
    const double number = QString::number(value.toDouble(), 'g', 15).toDouble();
    // Currency is tested first because such a format also has a decimal part and would otherwise
    // be rendered as a plain number without its symbol.
    if (format.contains(u"R$"))
        return formatBrazilianCurrency(number);
    // The decimals are the zeros after the point: "#,##0.000" gives 3, "0.0%" gives 1 and a format
    // without a point gives 0. This expects a format with a single section, since zeros are
    // counted to the end of the text.
    const qsizetype point = format.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(format.mid(point + 1).count(u'0'));
    // A percent cell holds the fraction, so 0.919 has to become 91.9 here. The product goes
    // through 15 significant digits again because the multiplication adds its own binary noise:
    // 0.07 * 100 is 7.000000000000001 as a double and becomes 7.
    if (format.endsWith(u'%'))
        return formatBrazilianPercent(QString::number(number * 100, 'g', 15).toDouble(), decimals);
    return formatBrazilianNumber(number, decimals);
}

// A figure's text without what the pages' formatter families differ in: the
// currency symbol and its blanks, the thousands dots and a "+" sign.
QString canonical(QString text)
{
    // "R$ 3.000,00" and "3000,00" both end as "3000,00", and "+12,5%" ends as "12,5%". The decimal
    // comma and the minus sign stay, so a wrong sign or value still differs. Names lose their
    // blanks and dots as well, which does no harm because both sides of the comparison pass
    // through here.
    for (const QString &noise : {u"R$"_s, u" "_s, u"\u00A0"_s, u"+"_s, u"."_s})
        text.remove(noise);
    return text;
}

// How the pages write a figure they have not got: the sheet leaves it blank.
bool saysNothing(const QString &pageText)
{
    // The entries are written in canonical form, without blanks, dots or currency symbol, because
    // the text is passed through canonical() before the lookup: "R$ 0,00" is found as "0,00". A
    // new placeholder text of a page has to be added in the same squeezed form or it will not
    // match.
    static const QStringList nothing{u""_s,
                                     u"-"_s,
                                     u"0"_s,
                                     u"0,00"_s,
                                     u"0%"_s,
                                     u"0,0%"_s,
                                     u"0,00%"_s,
                                     u"Sempreçodevenda"_s,
                                     u"Semcadastrodepreço"_s,
                                     u"Configurararea"_s,
                                     u"Configurarequipe"_s,
                                     u"Perfiloperacionalnaoconfigurado"_s};
    return nothing.contains(canonical(pageText));
}

QString withoutPrefix(const QString &text, const QString &prefix)
{
    // Text without the prefix is returned whole, so a label whose wording changed shows up as a
    // mismatch in the comparison instead of being cut at the wrong place.
    return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
}

template<typename T> QList<T *> shownChildren(const QWidget *root, const QString &name = {})
{
    // isHidden() is true for a widget hidden itself, not for one that merely sits in a parent that
    // is not visible. Spare legend rows a card has hidden are dropped, while rows of a card that
    // is not on screen at the moment still count.
    QList<T *> found = root->findChildren<T *>(name);
    found.removeIf([](const T *widget) { return widget->isHidden(); });
    return found;
}

QString labelText(const QWidget *root, const QString &name)
{
    // A missing label reads as blank, the same as an empty one. legendRows() uses this to leave
    // out cells that a card does not show.
    const auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : QString();
}

// The rows of a table view as the page shows them, under the view's own
// headings; `headings` are looked up in it (the sheet may name a column as
// the other form of the same table does).
QList<QStringList> tableRows(const QAbstractItemModel *model, const QStringList &headings)
{
    // Maps the sheet's heading to the wording the table view uses for the same column. Headings
    // that are equal on both sides need no entry.
    static const QHash<QString, QString> sameColumn{{u"Custo médio"_s, u"Custo medio"_s},
                                                    {u"Nota entrada"_s, u"Nota"_s}};
    // For each wanted heading, the model column that shows it, or -1 when the view has none. A -1
    // yields blank cells below instead of being skipped, so that position k in a row always
    // belongs to headings.at(k).
    QList<int> columns;
    for (const QString &heading : headings) {
        int found = -1;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString title = model->headerData(c, Qt::Horizontal).toString();
            // "Alterar para" has no column of its own in the view: the requested price is part of
            // the price cell, so that column is read once for each of the two headings and split
            // afterwards.
            const QString shown = heading == u"Alterar para" ? u"Preço atual"_s : heading;
            if (title == shown || title == sameColumn.value(shown))
                found = c;
        }
        columns.append(found);
    }
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (qsizetype k = 0; k < columns.size(); ++k) {
            const QString text =
                columns.at(k) < 0 ? QString() : model->index(r, columns.at(k)).data().toString();
            // The price cell holds the price and, beside it, the pill of a
            // pending request: "R$ 20,00 Alterar para R$ 21,50".
            const qsizetype pill = text.indexOf(u" Alterar para "_s);
            // The separator is 14 characters long, blanks included. In "R$ 20,00 Alterar para R$
            // 21,50" it starts at 8, so the price is left(8), "R$ 20,00", and the request is
            // mid(22), "R$ 21,50". Without a pending request the separator is not found: the price
            // cell is taken whole and the request is blank. The 14 must change together with the
            // text searched for.
            if (headings.at(k) == u"Alterar para")
                row.append(pill < 0 ? QString() : text.mid(pill + 14));
            else
                row.append(pill < 0 ? text : text.left(pill));
        }
        rows.append(row);
    }
    return rows;
}

// Legend rows of a donut card: label, count (without "Qtd "), value, share.
QList<QStringList> legendRows(const QWidget *card)
{
    // Count and value are added only where the card shows them, so the row's width follows the
    // card. The models card gives label, count and share, the payments card label, value and
    // share, and the column lists in exportedSheetsMatchThePage_data() are laid out to match.
    QList<QStringList> rows;
    for (const QWidget *row : shownChildren<QWidget>(card, u"legendRow"_s)) {
        QStringList cells{labelText(row, u"legendLabel"_s)};
        if (const QString count = labelText(row, u"legendCount"_s); !count.isEmpty())
            cells.append(withoutPrefix(count, u"Qtd "_s));
        if (const QString value = labelText(row, u"legendValue"_s); !value.isEmpty())
            cells.append(value);
        cells.append(labelText(row, u"legendShare"_s));
        rows.append(cells);
    }
    return rows;
}

QList<QStringList> hourlyRows(const QWidget *list, const QString &store = {})
{
    // A null store, which is the default, leaves three cells: range, value and share. The carousel
    // passes the card's store name, which is put in front and makes four, in the order of the
    // "Vendas por Filial" columns.
    QList<QStringList> rows;
    for (const auto *row : list->findChildren<detail::HourlyRow *>()) {
        QStringList cells{row->rangeText(), row->valueText(), row->shareText()};
        if (!store.isNull())
            cells.prepend(store);
        rows.append(cells);
    }
    return rows;
}

// The gross profitability panel's section tiles, opened: name, sales, cost,
// profit, margin and share of the panel's sales; or their product rows.
QList<QStringList> rentabilidadeRows(const QWidget *page, bool products)
{
    // Both forms walk the same section tiles and read from the tile's body, so the "Rentabilidade"
    // segment has to be open and the tiles expanded before this is called. A tile without a body
    // contributes no row, which then shows as a difference in the row count.
    QList<QStringList> rows;
    for (const QWidget *tile : page->findChildren<QWidget *>(u"rentabilidadeSectionTile"_s)) {
        const QString section = labelText(tile, u"rentabilidadeSectionName"_s);
        const QWidget *body = tile->findChild<QWidget *>(u"rentabilidadeSectionBody"_s);
        if (!body)
            continue;
        if (!products) {
            // The body's figures have no names of their own and are told apart by position: the
            // first is the cost, the second the profit. value() gives a null pointer past the end
            // of the list, so a missing figure becomes a blank cell.
            const QList<QLabel *> figures = body->findChildren<QLabel *>(u"metricRowValue"_s);
            rows.append(
                {section,
                 withoutPrefix(labelText(tile, u"rentabilidadeSectionSales"_s), u"Venda "_s),
                 figures.value(0) ? figures.at(0)->text() : QString(),
                 figures.value(1) ? figures.at(1)->text() : QString(),
                 withoutPrefix(labelText(tile, u"rentabilidadeSectionMargin"_s), u"Margem "_s),
                 labelText(tile, u"rentabilidadeSharePercent"_s)});
            continue;
        }
        for (const QWidget *row : body->findChildren<QWidget *>(u"rentabilidadeProductRow"_s)) {
            // "Qtd 3  Venda R$ 900,50  Margem 22,21%"
            const QStringList figures =
                labelText(row, u"rentabilidadeProductFigures"_s).split(u"  "_s);
            // The three figures share one label and are separated by two blanks, while single
            // blanks occur inside them, as in "R$ 900,50". The cells come out as name, quantity,
            // sales, margin, share and profit, which is not the sheet's order, so the test data
            // lists the sheet's columns as 1, 2, 3, 5, 6, 4.
            rows.append({labelText(row, u"rentabilidadeProductName"_s),
                         withoutPrefix(figures.value(0), u"Qtd "_s),
                         withoutPrefix(figures.value(1), u"Venda "_s),
                         withoutPrefix(figures.value(2), u"Margem "_s),
                         labelText(row, u"rentabilidadeSharePercent"_s),
                         labelText(row, u"rentabilidadeProductProfit"_s)});
        }
    }
    return rows;
}

// Each promotion product as its tile shows it, under the promotion's own
// lines; a promotion without products once.
QList<QStringList> promotionRows(const QWidget *page)
{
    // Produces 11 cells a row: five lines of the promotion itself, then six of the product. The
    // five are repeated for each of its products because the sheet has one row a product.
    QList<QStringList> rows;
    for (const auto *tile : page->findChildren<detail::PromotionTile *>()) {
        QHash<QString, QString> info;
        for (const auto *line : tile->findChildren<detail::InfoRow *>())
            info.insert(line->label(), line->value());
        // The period is one text, start and end joined by " - ", while the sheet has two columns
        // for it. value() leaves the end blank if there is no second part.
        const QStringList period = info.value(u"Período"_s).split(u" - "_s);
        const QStringList head{labelText(tile, u"promotionTitle"_s),
                               info.value(u"Tipo"_s),
                               period.value(0),
                               period.value(1),
                               info.value(u"Origem"_s)};
        const QList<QWidget *> products = tile->findChildren<QWidget *>(u"promotionProductTile"_s);
        // The six blanks keep the row at 11 cells, so a promotion without products is still
        // compared over the same columns as the others.
        if (products.isEmpty())
            rows.append(
                head +
                QStringList{QString(), QString(), QString(), QString(), QString(), QString()});
        for (const QWidget *product : products) {
            // The price texts of a product share one object name. The variation is recognised by
            // its closing percent sign and the pending request by its first word, since either may
            // be absent and their positions are therefore not fixed.
            QString variation, pending;
            for (const auto *text : product->findChildren<QLabel *>(u"promotionPriceText"_s)) {
                if (text->text().endsWith(u'%'))
                    variation = text->text();
                else if (text->text().startsWith(u"Solicitado"))
                    pending = withoutPrefix(text->text(), u"Solicitado "_s);
            }
            // Standard and promotion price are taken by position, so a product tile must hold at
            // least these two labels and in this order; the pointers are used without a check
            // below.
            const QList<QLabel *> prices = product->findChildren<QLabel *>(u"promotionPriceText"_s);
            QString code;
            for (const auto *label : product->findChildren<QLabel *>()) {
                if (label->text().startsWith(u"Código: "))
                    code = withoutPrefix(label->text(), u"Código: "_s);
            }
            rows.append(head + QStringList{code,
                                           labelText(product, u"promotionProductName"_s),
                                           withoutPrefix(prices.value(0)->text(), u"Padrão "_s),
                                           withoutPrefix(prices.value(1)->text(), u"Promoção "_s),
                                           variation,
                                           pending});
        }
    }
    return rows;
}

// A benchmark card: name, state and segment, facts, measures and rating.
QList<QStringList> benchmarkRows(const QWidget *page)
{
    QList<QStringList> rows;
    for (const auto *card : page->findChildren<detail::StoreBenchmarkCard *>()) {
        // A subtitle like "SP - Geral" splits into state and segment. A subtitle of another shape,
        // as for a store without a profile, gives two blanks instead, so the facts and measures
        // that follow stay in their columns.
        QStringList profile = card->subtitle().split(u" - "_s);
        if (profile.size() != 2)
            profile = QStringList{QString(), QString()};
        QStringList cells{card->title(), profile.at(0), profile.at(1)};
        for (const auto *fact : card->findChildren<detail::MiniFact *>())
            cells.append(fact->value());
        // The unit " m2" is taken off because the sheet's cell is a bare number. The empty prefix
        // removes nothing.
        for (const detail::AssessmentRow *row : card->rows())
            cells.append(withoutPrefix(row->assessment().value, QString()).remove(u" m2"_s));
        cells.append(card->badge()->text());
        rows.append(cells);
    }
    return rows;
}

// What the page shows of the figures of `sheet`, row by row, in the order of
// the sheet's compared columns (`headings`).
QList<QStringList> pageRows(const QWidget *page, const QString &sheet, const QStringList &headings)
{
    // Picks the reader for a sheet by its name. The cells of each row must come in the order of
    // the test's compared columns, and the rows in the order of the sheet. A name that no branch
    // knows gives an empty list, which the caller reports as a page that shows no figures, so a
    // new sheet needs a branch here as well as a row in the test data.
    if (sheet == u"Vendas por Modelo")
        return legendRows(page->findChild<QWidget *>(u"overviewModelsCard"_s));
    if (sheet == u"Formas de pagamento")
        return legendRows(page->findChild<QWidget *>(u"overviewPaymentsCard"_s));
    if (sheet == u"Produtos de Destaque") {
        QList<QStringList> rows;
        for (const QWidget *row : page->findChildren<QWidget *>(u"resumoTopProduct"_s))
            rows.append({labelText(row, u"resumoTopProductName"_s),
                         labelText(row, u"resumoTopProductValue"_s)});
        return rows;
    }
    if (sheet.startsWith(u"Rentabilidade"))
        return rentabilidadeRows(page, sheet.endsWith(u"produto"));
    if (sheet == u"Detalhes por Hora") {
        // The page can hold more than one hourly list, the carousel's cards having theirs too, so
        // the list is chosen by its title, which equals the sheet's name.
        for (const auto *list : page->findChildren<VendasHourlyList *>()) {
            if (labelText(list, u"vendasHourlyListTitle"_s) == sheet)
                return hourlyRows(list);
        }
        return {};
    }
    if (sheet == u"Vendas por Filial") {
        QList<QStringList> rows;
        // The carousel's pages, turned one by one as a user does.
        Pager *pager = page->findChild<VendasStoreCarousel *>()->pager();
        for (int index = 0; index < pager->count(); ++index) {
            pager->setCurrentIndex(index, false);
            const QWidget *card = pager->page(index);
            rows += hourlyRows(card, labelText(card, u"vendasStoreHourlyName"_s));
        }
        return rows;
    }
    if (sheet == u"Vendas diárias") {
        QList<QStringList> rows;
        // A bar's tooltip holds the date and the amount on separate lines, and splitting it gives
        // the two cells of the sheet. The bars are painted on a canvas, so there are no labels to
        // read.
        for (const DailyBar &bar : page->findChild<detail::DailyBarsCanvas *>()->bars())
            rows.append(bar.tooltip.split(u'\n'));
        return rows;
    }
    if (sheet == u"Comparação de Vendas por Filial") {
        QList<QStringList> rows;
        for (const auto *row : page->findChildren<detail::StoreTotalRow *>())
            rows.append({row->nameText(), row->totalText()});
        return rows;
    }
    if (sheet == u"Vendas do Mês por Filial") {
        QList<QStringList> rows;
        for (const auto *row : page->findChildren<detail::MonthlyStoreRow *>())
            rows.append({row->codeText(), row->nameText(), row->attainmentText()});
        return rows;
    }
    if (sheet == u"Metas por filial") {
        QList<QStringList> rows;
        for (const auto *row : page->findChildren<ResumoGoalRankingRow *>()) {
            // "R$ 3.000,00 de R$ 8.000,00", or "R$ 0,00 no mês" without a goal.
            QStringList amounts = labelText(row, u"resumoGoalRankingAmounts"_s).split(u" de "_s);
            // With a goal, splitting at " de " gives sales and goal. Without one there is a single
            // part, "R$ 0,00 no mês", which is cut down to the amount, and amounts.value(1) below
            // is blank like the sheet's goal cell. Index 0 exists because split() returns at least
            // one part.
            amounts[0].remove(u" no mês"_s);
            QString pace = labelText(row, u"resumoGoalRankingPace"_s);
            // "Ritmo necessário: R$ 200,00 por dia" becomes "R$ 200,00". Another wording in this
            // label means there is no pace to compare, so it counts as blank and the sheet must be
            // blank there too.
            pace = pace.startsWith(u"Ritmo necessário: ")
                       ? pace.section(u": "_s, 1).remove(u" por dia"_s)
                       : QString();
            rows.append({labelText(row, u"resumoGoalRankingStore"_s),
                         amounts.value(0),
                         amounts.value(1),
                         labelText(row, u"resumoGoalRankingShare"_s),
                         pace});
        }
        return rows;
    }
    if (sheet == u"Itens") {
        const auto *table = page->findChild<QTableView *>(u"itemStoresTable"_s);
        return table ? tableRows(table->model(), headings) : QList<QStringList>{};
    }
    if (sheet == u"Promoções")
        return promotionRows(page);
    if (sheet == u"Benchmark operacional")
        return benchmarkRows(page);
    if (sheet == u"Curva ABC") {
        QList<QStringList> rows;
        for (const auto *summary : page->findChildren<detail::AbcSummaryTable *>()) {
            // The strip's title carries both the class and its cumulative share, joined by " - ",
            // which are the sheet's first two columns. The strip's cells supply the remaining ones
            // in their own order.
            const QStringList title = summary->title().split(u" - "_s);
            QStringList cells{title.value(0), title.value(1)};
            for (const detail::AbcSummaryCell &cell : summary->cells())
                cells.append(cell.value);
            rows.append(cells);
        }
        return rows;
    }
    if (sheet.startsWith(u"Curva ABC - Classe ")) {
        // The section's object name ends in the class letter, the last character of the sheet's
        // name: "Curva ABC - Classe A" leads to "abcSectionA". A class without a section or
        // without a product table gives no rows.
        const auto *section =
            page->findChild<detail::AbcCurveSection *>(u"abcSection"_s + sheet.right(1));
        return section && section->productTable()
                   ? tableRows(section->productTable()->model(), headings)
                   : QList<QStringList>{};
    }
    return {};
}

} // namespace

// Qt Test runs the private slots as tests. For a slot with a partner ending in _data, the partner
// runs first and the test is then called once for each row it added, with QFETCH reading that
// row's values by column name. Each row builds a new ShownShell, so rows share no page, period or
// request count.
class TestDashboardDesktop : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test. Fonts are installed before the theme is applied, and both
    // before a shell exists, so the widgets of each test are laid out with the application's own
    // fonts, which the PDF text sizes depend on.
    void initTestCase()
    {
        AppTheme::installFonts();
        AppTheme::light().applyTo(*qApp);
    }
    void pageShortcutsOpenThePages_data();
    void pageShortcutsOpenThePages();
    void f5Reloads();
    void altArrowsMoveThePeriodByItsLength_data();
    void altArrowsMoveThePeriodByItsLength();
    void ctrlFPutsTheCursorInTheItemSearch();
    void shortcutsDialogFromTheMenuClosesOnEsc();
    void tooltipsTellTheShortcuts();
    void helpKeysOpenTheShortcutList_data();
    void helpKeysOpenTheShortcutList();
    void ctrlTOpensTheTvMode();
    void spreadsheetExportWritesThePageTables();
    void exportsAreSuggestedInTheDocumentsFolder();
    void csvExportFromTheSameDialog();
    void kpiExportWritesWhatThePageShows();
    void exportedSheetsMatchThePage_data();
    void exportedSheetsMatchThePage();
    void abcClassesAreExported();
    void exportThatCannotBeWrittenSaysSo();
    void pdfHoldsTheWholePageAndItsStamp();
    void pdfCarriesAttentionAndGoalRanking();
    void pdfTextIsReadableOnA4_data();
    void pdfTextIsReadableOnA4();
    void tvModeRotatesRefreshesAndLeavesOnAKey();
    void tvModeKeepsTheLastDataWhenARefreshFails();
    void tvSettingsAreKept();
    void screenshots();
};

// Digit n opens the page at index n - 1: Ctrl+3 opens the KPI page, whose navigation entry is
// navItem2. The rows take every second page from the first to the seventh.
void TestDashboardDesktop::pageShortcutsOpenThePages_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<DashboardPageId>("page");
    QTest::newRow("Ctrl+1 overview") << int(Qt::Key_1) << DashboardPageId::overview;
    QTest::newRow("Ctrl+3 KPIs") << int(Qt::Key_3) << DashboardPageId::indicadores;
    QTest::newRow("Ctrl+5 finance") << int(Qt::Key_5) << DashboardPageId::financeiro;
    QTest::newRow("Ctrl+7 benchmark") << int(Qt::Key_7) << DashboardPageId::benchmark;
}

void TestDashboardDesktop::pageShortcutsOpenThePages()
{
    QFETCH(int, key);
    QFETCH(DashboardPageId, page);
    ShownShell shown;
    QVERIFY(shown.start());
    // The shell starts on the overview, so Ctrl+1 would pass there without doing anything. This
    // row leaves the overview first to make the shortcut's effect visible.
    if (page == DashboardPageId::overview)
        QVERIFY(shown.user().openPage(DashboardPageId::vendas));
    QTest::keyClick(&shown.shell, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(shown.shell.pageId(), page);
    QCOMPARE(shown.shell.header()->state().title.isEmpty(), false);
    // Changing the page reuses the loaded summary.
    QCOMPARE(shown.backend.summaries().size(), 1);
}

void TestDashboardDesktop::f5Reloads()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTest::keyClick(&shown.shell, Qt::Key_F5);
    // Checked without waiting: the state must change within the key press itself. The answer
    // arrives only when the event loop runs again, in the waits below, so Loading cannot have
    // passed already.
    QCOMPARE(shown.shell.contentState(), DashboardShell::ContentState::Loading);
    QTRY_COMPARE(shown.backend.summaries().size(), 2);
    QTRY_COMPARE(shown.shell.contentState(), DashboardShell::ContentState::Loaded);
}

void TestDashboardDesktop::altArrowsMoveThePeriodByItsLength_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("expectedStart");
    QTest::addColumn<QDate>("expectedEnd");
    // The step is the period's length counted with both end days. 1 to 7 March is seven days, so
    // one step back gives 22 to 28 February 2025, ending the day before the old start. A single
    // day moves by one.
    QTest::newRow("one day back") << QDate(2025, 3, 7) << QDate(2025, 3, 7) << int(Qt::Key_Left)
                                  << QDate(2025, 3, 6) << QDate(2025, 3, 6);
    QTest::newRow("seven days back") << QDate(2025, 3, 1) << QDate(2025, 3, 7) << int(Qt::Key_Left)
                                     << QDate(2025, 2, 22) << QDate(2025, 2, 28);
    // The clock stands at 7 March 2025, so this row also pins down that a period may be moved
    // forward beyond the current date. 1 to 15 December is 15 days, so the next period is 16 to 30
    // December, not the rest of the month.
    QTest::newRow("fifteen days forth")
        << QDate(2026, 12, 1) << QDate(2026, 12, 15) << int(Qt::Key_Right) << QDate(2026, 12, 16)
        << QDate(2026, 12, 30);
}

void TestDashboardDesktop::altArrowsMoveThePeriodByItsLength()
{
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(int, key);
    QFETCH(QDate, expectedStart);
    QFETCH(QDate, expectedEnd);
    ShownShell shown;
    QVERIFY(shown.start());
    QVERIFY(shown.choosePeriod(start, end));
    QTRY_COMPARE(shown.shell.contentState(), DashboardShell::ContentState::Loaded);
    QCOMPARE(shown.shell.startDate(), start);
    QCOMPARE(shown.shell.endDate(), end);
    // Taken after the period was chosen, because choosing it may have caused a load too. The check
    // below can then ask for exactly one more request, whatever the count was.
    const qsizetype loads = shown.backend.summaries().size();

    QTest::keyClick(&shown.shell, Qt::Key(key), Qt::AltModifier);
    // The shell's dates change within the key press, so they are compared directly, while the
    // request needs the event loop and is waited for. Its query must carry the new dates in ISO
    // form.
    QCOMPARE(shown.shell.startDate(), expectedStart);
    QCOMPARE(shown.shell.endDate(), expectedEnd);
    QTRY_COMPARE(shown.backend.summaries().size(), loads + 1);
    QCOMPARE(shown.backend.summaries().last().queryValue(QStringLiteral("startDate")),
             expectedStart.toString(Qt::ISODate));
    QCOMPARE(shown.backend.summaries().last().queryValue(QStringLiteral("endDate")),
             expectedEnd.toString(Qt::ISODate));
}

void TestDashboardDesktop::ctrlFPutsTheCursorInTheItemSearch()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTest::keyClick(&shown.shell, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(shown.shell.pageId(), DashboardPageId::operacional);
    auto *search = shown.shell.findChild<QLineEdit *>(QStringLiteral("priceSearchField"));
    QVERIFY(search);
    QTRY_VERIFY(search->hasFocus());
    // The keys go to whichever widget has the focus, not to the search field directly. Finding the
    // text in the field therefore proves that a user could start typing right after Ctrl+F.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("arroz"));
    QCOMPARE(search->text(), QStringLiteral("arroz"));
}

void TestDashboardDesktop::shortcutsDialogFromTheMenuClosesOnEsc()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QAction *entry = shown.menuEntry(QStringLiteral("keyboard-shortcuts"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Atalhos de teclado\tF1"));
    entry->trigger();
    Overlay *dialog = shown.openOverlay();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("keyboardShortcutsDialog"));
    const QStringList keys = [&] {
        QStringList all;
        for (auto *label : dialog->findChildren<QLabel *>(QStringLiteral("shortcutKeys")))
            all.append(label->text());
        return all;
    }();
    QVERIFY(keys.contains(QStringLiteral("F5")));
    QVERIFY(keys.contains(QStringLiteral("Ctrl+E")));
    QVERIFY(keys.contains(QStringLiteral("Ctrl+1 … Ctrl+7")));
    const QStringList descriptions = [&] {
        QStringList all;
        for (auto *label : dialog->findChildren<QLabel *>(QStringLiteral("shortcutDescription")))
            all.append(label->text());
        return all;
    }();
    QVERIFY(descriptions.contains(QStringLiteral("Abrir as páginas, da Visão Geral ao Benchmark")));

    // The dialog keeps the keyboard: a page shortcut does not act behind it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(shown.shell.pageId(), DashboardPageId::overview);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!shown.openOverlay());
    // The same key that did nothing behind the dialog now opens the page, which shows that the
    // open dialog held it back and not that the shortcut was dead.
    QTest::keyClick(&shown.shell, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(shown.shell.pageId(), DashboardPageId::indicadores);
}

void TestDashboardDesktop::tooltipsTellTheShortcuts()
{
    ShownShell shown;
    QVERIFY(shown.start());
    auto *refresh = shown.shell.findChild<QToolButton *>(QStringLiteral("refreshButton"));
    QVERIFY(refresh);
    // The shortcut belongs in the tooltip but not in the accessible name, so a screen reader
    // announces just the action.
    QCOMPARE(refresh->toolTip(), QStringLiteral("Atualizar (F5)"));
    QCOMPARE(refresh->accessibleName(), QStringLiteral("Atualizar"));
    // Navigation entries are numbered from zero and the shortcuts from one, so navItem2 answers to
    // Ctrl+3.
    auto *kpis = shown.shell.findChild<QWidget *>(QStringLiteral("navItem2"));
    QVERIFY(kpis);
    QCOMPARE(kpis->toolTip(), QStringLiteral("Indicadores (Ctrl+3)"));
}

void TestDashboardDesktop::helpKeysOpenTheShortcutList_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+/") << int(Qt::Key_Slash) << int(Qt::ControlModifier);
}

void TestDashboardDesktop::helpKeysOpenTheShortcutList()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ShownShell shown;
    QVERIFY(shown.start());
    QTest::keyClick(&shown.shell, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    Overlay *dialog = shown.openOverlay();
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("keyboardShortcutsDialog"));
    // Keys and descriptions are separate labels that are paired by position. This holds because
    // findChildren() lists both in the order of the dialog's rows, and the size check makes sure
    // that no row lacks one of the two.
    QHash<QString, QString> listed;
    const auto keys = dialog->findChildren<QLabel *>(QStringLiteral("shortcutKeys"));
    const auto descriptions = dialog->findChildren<QLabel *>(QStringLiteral("shortcutDescription"));
    QCOMPARE(keys.size(), descriptions.size());
    for (qsizetype i = 0; i < keys.size(); ++i)
        listed.insert(keys.at(i)->text(), descriptions.at(i)->text());
    QCOMPARE(listed.value(QStringLiteral("Ctrl+T")), QStringLiteral("Abrir o modo TV"));
    QCOMPARE(listed.value(QStringLiteral("F1, Ctrl+/")),
             QStringLiteral("Mostrar estes atalhos de teclado"));

    // Pressed again over the open list, the keys open no second one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(shown.shell.findChildren<Overlay *>(QStringLiteral("keyboardShortcutsDialog")).size(),
             1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!shown.openOverlay());
}

void TestDashboardDesktop::ctrlTOpensTheTvMode()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTemporaryDir dir;
    // Points the TV settings at a temporary file before the dialog opens, so the test neither
    // depends on nor changes the settings of the person running it.
    shown.shell.desktop()->setSettingsFile(dir.filePath(QStringLiteral("orvex.ini")));
    QTest::keyClick(&shown.shell, Qt::Key_T, Qt::ControlModifier);
    auto *dialog = shown.shell.findChild<OfficeTvDialog *>();
    QVERIFY(dialog);
    QCOMPARE(shown.openOverlay(), dialog);
    // The menu entry tells the keys.
    QCOMPARE(shown.menuEntry(QStringLiteral("tv-mode"))->text(), QStringLiteral("Modo TV\tCtrl+T"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!shown.openOverlay());
    // Leaving the dialog with Esc must not start the TV mode, so the desktop still reports no TV
    // window.
    QVERIFY(!shown.shell.desktop()->tvMode());
}

void TestDashboardDesktop::spreadsheetExportWritesThePageTables()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTemporaryDir dir;
    // Moves the suggested folder to the temporary one. exportsAreSuggestedInTheDocumentsFolder()
    // covers the default that applies without this call.
    shown.shell.desktop()->setExportFolder(dir.path());
    // Has no extension on purpose: the export has to add ".xlsx" itself, as the file check and the
    // notice's "geral.xlsx" confirm.
    const QString path = dir.filePath(QStringLiteral("geral"));
    {
        // The dialog the user sees, as the export opens it.
        const QString suggested = dir.filePath(QStringLiteral("orvex-visao-geral.xlsx"));
        std::unique_ptr<QFileDialog> dialog(
            exportFileDialog(&shown.shell,
                             QStringLiteral("Exportar planilha"),
                             suggested,
                             {QStringLiteral("Planilha do Excel (*.xlsx)"),
                              QStringLiteral("CSV separado por ponto e virgula (*.csv)")}));
        // Qt's own dialog is used because a native one is drawn by the platform and cannot be
        // resized, waited for or asked for its selection in the same way. The block ends the
        // dialog's life before the shell is activated again.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->resize(820, 520);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->selectedFiles().value(0), suggested);
    }
    // The dialog window had taken the activation, and Ctrl+E would not reach the shell's shortcut
    // without getting it back.
    shown.shell.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.shell));
    shown.answerFileDialog(path);

    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(shown.suggestedPaths,
             QStringList{
                 dir.filePath(QStringLiteral("orvex-visao-geral-2025-03-07_a_2025-03-07.xlsx"))});
    QVERIFY(QFile::exists(path + QStringLiteral(".xlsx")));
    FootNotice *notice = FootNotice::of(&shown.shell);
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("Planilha salva: geral.xlsx"));
    QCOMPARE(notice->tone(), StatusTone::success);
    auto *openFolder = notice->findChild<QPushButton *>(QStringLiteral("footNoticeAction"));
    QVERIFY(openFolder);
    QCOMPARE(openFolder->text(), QStringLiteral("Abrir pasta"));
    QTest::mouseClick(openFolder, Qt::LeftButton);
    QCOMPARE(shown.openedFolders, QStringList{dir.path()});

    const QList<QVariantList> rows =
        sheetValues(path + QStringLiteral(".xlsx"), QStringLiteral("Vendas por Modelo"));
    // The heading row and two models. The later size checks count the heading row in the same way.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("Descrição"));
    QCOMPARE(rows.at(1).at(0).toString(), QStringLiteral("NFC-e"));
    QCOMPARE(rows.at(2).at(0).toString(), QStringLiteral("NF-e"));
    QCOMPARE(rows.at(1).at(1).toDouble(), 140000.0);
    QCOMPARE(rows.at(1).at(2).toDouble(), 0.919); // a percent cell holds the fraction
    QCOMPARE(rows.at(1).at(3).toDouble(), 2900.0);
    QCOMPARE(rows.at(2).at(1).toDouble(), 12340.75);
    // Number cells, not text that looks like numbers.
    for (const QVariantList &row : rows.mid(1)) {
        for (int column = 1; column < 4; ++column)
            QVERIFY(row.at(column).typeId() != QMetaType::QString);
    }

    // The sales page hands out its hourly list, largest first as it lists it.
    QVERIFY(shown.user().openPage(DashboardPageId::vendas));
    const QString salesPath = dir.filePath(QStringLiteral("vendas.xlsx"));
    shown.answerFileDialog(salesPath);
    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    const QList<QVariantList> hours = sheetValues(salesPath, QStringLiteral("Detalhes por Hora"));
    // At least the heading and two hours, so the two rows read below exist. The larger amount,
    // 7200.5, must come before 5100.5, because the sheet keeps the ranking of the list and not the
    // order of the day.
    QVERIFY(hours.size() >= 3);
    QCOMPARE(hours.at(1).at(0).toString(), QStringLiteral("09:00 - 10:00"));
    QCOMPARE(hours.at(1).at(1).toDouble(), 7200.5);
    QCOMPARE(hours.at(2).at(1).toDouble(), 5100.5);

    // The summary page hands out its gross profit by section and product.
    QVERIFY(shown.user().openPage(DashboardPageId::resumo));
    const QString summaryPath = dir.filePath(QStringLiteral("resumo.xlsx"));
    shown.answerFileDialog(summaryPath);
    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    const QList<QVariantList> sections =
        sheetValues(summaryPath, QStringLiteral("Rentabilidade por seção"));
    QCOMPARE(sections.size(), 2);
    QCOMPARE(sections.at(1).at(0).toString(), QStringLiteral("Mercearia"));
    QCOMPARE(sections.at(1).at(1).toDouble(), 90000.0);
    QCOMPARE(sections.at(1).at(3).toDouble(), 20000.0);
    // The margin is expected as 0.222, not as the quotient 20000 / 90000 = 0.2222..., and QCOMPARE
    // on doubles is strict enough to tell the two apart.
    QCOMPARE(sections.at(1).at(4).toDouble(), 0.222);
    const QList<QVariantList> products =
        sheetValues(summaryPath, QStringLiteral("Rentabilidade por produto"));
    QCOMPARE(products.size(), 3);
    QCOMPARE(products.at(2).at(1).toString(), QStringLiteral("Feijao Carioca 1kg"));
    QCOMPARE(products.at(2).at(2).toDouble(), 300.0);
    QCOMPARE(products.at(2).at(4).toDouble(), -120.5);
}

void TestDashboardDesktop::exportsAreSuggestedInTheDocumentsFolder()
{
    ShownShell shown;
    QVERIFY(shown.start());
    // The chooser still records the suggested path before it returns the empty answer, so the
    // suggestions of both exports can be checked although no file is written to the user's real
    // folder.
    shown.answerFileDialog(QString()); // the user cancels
    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(&shown.shell, Qt::Key_P, Qt::ControlModifier);

    // The user's own Documents folder: the known folder on Windows, which
    // may be moved away from the profile.
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(!documents.path().isEmpty());
    QCOMPARE(
        shown.suggestedPaths,
        (QStringList{
            documents.filePath(QStringLiteral("orvex-visao-geral-2025-03-07_a_2025-03-07.xlsx")),
            documents.filePath(QStringLiteral("orvex-visao-geral-2025-03-07_a_2025-03-07.pdf"))}));
}

void TestDashboardDesktop::csvExportFromTheSameDialog()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QVERIFY(shown.user().openPage(DashboardPageId::financeiro));
    QTemporaryDir dir;
    // Without an extension, so that the chosen "*.csv" filter has to supply it.
    const QString path = dir.filePath(QStringLiteral("contas"));
    shown.answerFileDialog(path, QStringLiteral("*.csv"));
    QAction *entry = shown.menuEntry(QStringLiteral("export-spreadsheet"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Exportar planilha\tCtrl+E"));
    entry->trigger();
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte by byte: a UTF-8 byte order mark, semicolons between cells, a decimal comma
    // without thousands dots, CRLF line ends and a blank line between tables. The mark stands in a
    // literal of its own because a hex escape takes in every hex digit that follows, and the "C"
    // of "Contas" is one.
    QCOMPARE(file.readAll(),
             QByteArray("\xEF\xBB\xBF"
                        "Contas a Receber por Loja\r\n"
                        "Loja;S\xC3\xA9rie;Data;Valor\r\n"
                        "Loja Centro;Em aberto;01/03/2025;1500,50\r\n"
                        "Loja Centro;Em aberto;02/03/2025;250,25\r\n"
                        "Loja Centro;Vencido;01/03/2025;0,00\r\n"
                        "\r\n"
                        "Contas a Pagar por Loja\r\n"
                        "Loja;S\xC3\xA9rie;Data;Valor\r\n"
                        "Loja Bairro;A pagar;03/03/2025;980,00\r\n"));

    // The benchmark page without its catalog shows no table: nothing to write.
    QVERIFY(shown.user().openPage(DashboardPageId::benchmark));
    const QString none = dir.filePath(QStringLiteral("benchmark"));
    shown.answerFileDialog(none, QStringLiteral("*.csv"));
    // The same action is triggered again after the page has changed, so it must act on the page
    // open at that moment and not on the one it was fetched from.
    entry->trigger();
    QCOMPARE(FootNotice::of(&shown.shell)->text(),
             QStringLiteral("Esta pagina nao tem tabelas com dados para exportar."));
    QVERIFY(!QFile::exists(none + QStringLiteral(".csv")));
}

// A 30-day period with the chain's average price and products per receipt
// and two stores' hourly sales, which carry neither.
void TestDashboardDesktop::kpiExportWritesWhatThePageShows()
{
    ShownShell shown;
    // Set before start(), so that the first load already brings the KPI figures. The period chosen
    // next loads them again for March 2026.
    shown.backend.summary = fixtureText(QStringLiteral("summary_kpis.json"));
    QVERIFY(shown.start());
    QVERIFY(shown.choosePeriod(QDate(2026, 3, 1), QDate(2026, 3, 30)));
    QTRY_COMPARE(shown.shell.contentState(), DashboardShell::ContentState::Loaded);
    QVERIFY(shown.user().openPage(DashboardPageId::indicadores));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kpis.xlsx"));
    shown.answerFileDialog(path);
    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    const QJsonObject book = readWorkbook(path);
    // QJsonObject returns its keys sorted, so this proves which sheets exist and that there are no
    // others, but says nothing about their order in the workbook.
    QCOMPARE(
        book.keys(),
        (QStringList{QStringLiteral("Indicadores"), QStringLiteral("KPIs de vendas por empresa")}));
    // A row or column beyond the end gives an undefined JSON value and finally an empty object, so
    // a missing cell reads like a blank one instead of stopping the test.
    const auto cell = [&book](const QString &sheet, int row, int column) {
        return book.value(sheet).toArray().at(row).toArray().at(column).toObject();
    };
    const auto value = [&cell](const QString &sheet, int row, int column) {
        return cell(sheet, row, column).value(QStringLiteral("value")).toVariant();
    };
    const QString period = QStringLiteral("01/03/2026 a 30/03/2026");

    // The chain: every figure the answer gives, at the page's precision.
    const QString chain = QStringLiteral("Indicadores");
    QStringList headings;
    for (int column = 0; column < 6; ++column)
        headings.append(value(chain, 0, column).toString());
    QCOMPARE(headings,
             (QStringList{QStringLiteral("Período"),
                          QStringLiteral("Vendas"),
                          QStringLiteral("Ticket Médio"),
                          QStringLiteral("Clientes (cupons)"),
                          QStringLiteral("Preço Médio"),
                          QStringLiteral("Produtos por Cupom")}));
    QCOMPARE(value(chain, 1, 0).toString(), period);
    QCOMPARE(value(chain, 1, 1).toDouble(), 98036.4);
    QCOMPARE(value(chain, 1, 3).toDouble(), 1000.0);
    // Compared through the page's own formatter, as the cell may hold more digits than the two the
    // page shows.
    QCOMPARE(formatIndicadorCurrency(value(chain, 1, 4).toDouble()), QStringLiteral("R$ 9,47"));
    QVERIFY(cell(chain, 1, 4).value(QStringLiteral("format")).toString().contains(u"R$"));
    // The cell keeps 10.3496 unrounded, and its format with three decimals makes it appear as
    // 10,350. Rounding belongs to the format, so the exact figure stays in the file.
    QCOMPARE(value(chain, 1, 5).toDouble(), 10.3496);
    QCOMPARE(cell(chain, 1, 5).value(QStringLiteral("format")).toString(),
             QStringLiteral("#,##0.000")); // 10,350, as the page writes it

    // The stores: the rows of the page's comparison table, figure for figure,
    // and blanks where the answer gives nothing.
    const auto *table = shown.shell.findChild<IndicadoresStoreComparisonTable *>();
    QVERIFY(table && table->grid());
    const detail::IndicadoresGrid *grid = table->grid();
    const QString stores = QStringLiteral("KPIs de vendas por empresa");
    QCOMPARE(book.value(stores).toArray().size(), 1 + grid->rowCountShown());
    QCOMPARE(grid->rowCountShown(), 2);
    QCOMPARE(value(stores, 0, 0).toString(), QStringLiteral("Empresa"));
    QCOMPARE(value(stores, 0, 4).toString(), QStringLiteral("Cupons"));
    // Sheet rows are one further down than grid rows because of the headings. The sheet also has a
    // period column at index 1 that the grid lacks, so from there on grid column c is sheet column
    // c + 1: sales are 1 in the grid and 2 in the sheet.
    for (int row = 0; row < grid->rowCountShown(); ++row) {
        const int line = row + 1;
        QCOMPARE(value(stores, line, 0).toString(), grid->cellText(row, 0));
        QCOMPARE(value(stores, line, 1).toString(), period);
        QCOMPARE(formatIndicadorCurrency(value(stores, line, 2).toDouble()),
                 grid->cellText(row, 1));
        QCOMPARE(formatIndicadorCurrency(value(stores, line, 3).toDouble()),
                 grid->cellText(row, 2));
        QCOMPARE(QString::number(value(stores, line, 4).toLongLong()), grid->cellText(row, 3));
        QVERIFY2(value(stores, line, 5).isNull(), "a store's average price is not in the answer");
        QVERIFY2(value(stores, line, 6).isNull(), "nor are its products per receipt");
    }
    QCOMPARE(value(stores, 1, 0).toString(), QStringLiteral("001 - Centro"));
    QCOMPARE(grid->cellText(0, 1), QStringLiteral("R$ 58.000,96"));
}

void TestDashboardDesktop::exportedSheetsMatchThePage_data()
{
    // The value of a DashboardPageId as a number, cast back in the test: 0 overview, 1 summary, 3
    // sales, 5 prices and promotions, 6 benchmark.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("headings");
    // The sheet's columns that hold what the page shows, in the order the
    // page's rows are read; the sheet may hold more rows than the page lists.
    QTest::addColumn<QList<int>>("shown");
    // How many rows the sheet has beyond those the page lists. It is added to the expected row
    // count, so a sheet that silently grows or shrinks fails.
    QTest::addColumn<int>("moreRows");
    const auto row = [](const char *name,
                        int page,
                        const QString &sheet,
                        const QStringList &headings,
                        const QList<int> &shown,
                        int moreRows = 0) {
        QTest::newRow(name) << page << sheet << headings << shown << moreRows;
    };
    // The list {0, 3, 2} means that a page row's first cell is compared with the sheet's column 0,
    // the second with column 3 (the count) and the third with column 2 (the share). The value,
    // column 1, is in the sheet but not on this card, so it is left out.
    row("overview models: counts, shares of one decimal",
        0,
        u"Vendas por Modelo"_s,
        {u"Descrição"_s, u"Valor"_s, u"Participação"_s, u"Quantidade"_s},
        {0, 3, 2});
    row("overview payments: no counts the card does not show",
        0,
        u"Formas de pagamento"_s,
        {u"Descrição"_s, u"Valor"_s, u"Participação"_s},
        {0, 1, 2});
    row("summary top products: all six, the panel lists five",
        1,
        u"Produtos de Destaque"_s,
        {u"Produto"_s, u"Venda"_s},
        {0, 1},
        1);
    row("summary sections, as their tiles",
        1,
        u"Rentabilidade por seção"_s,
        {u"Seção"_s, u"Venda"_s, u"Custo"_s, u"Lucro"_s, u"Margem"_s, u"Participação"_s},
        {0, 1, 2, 3, 4, 5});
    row("summary products: Qtd 3 and 2,50",
        1,
        u"Rentabilidade por produto"_s,
        {u"Seção"_s,
         u"Produto"_s,
         u"Qtd"_s,
         u"Venda"_s,
         u"Lucro bruto"_s,
         u"Margem"_s,
         u"Participação"_s},
        {1, 2, 3, 5, 6, 4});
    row("sales hours, ranked as listed",
        3,
        u"Detalhes por Hora"_s,
        {u"Faixa"_s, u"Vendas"_s, u"Participação"_s},
        {0, 1, 2});
    row("sales hours of each store of the carousel",
        3,
        u"Vendas por Filial"_s,
        {u"Filial"_s, u"Faixa"_s, u"Vendas"_s, u"Participação"_s},
        {0, 1, 2, 3});
    row("comparisons: daily sales", 3, u"Vendas diárias"_s, {u"Data"_s, u"Vendas"_s}, {0, 1});
    row("comparisons: sales by store",
        3,
        u"Comparação de Vendas por Filial"_s,
        {u"Filial"_s, u"Vendas"_s},
        {0, 1});
    // The period column is not in the list because the page's rows do not carry it. The test
    // checks it separately whenever the headings contain "Período".
    row("comparisons: month by store, no attainment without a goal",
        3,
        u"Vendas do Mês por Filial"_s,
        {u"Código"_s, u"Filial"_s, u"Período"_s, u"Vendas"_s, u"Meta"_s, u"Atingido"_s},
        {0, 1, 5});
    // The product's own columns, 0 to 3, and the branch in column 5 are not read from the store
    // table, so the comparison covers column 4 and then 6 to 21. Headings that the view words
    // differently are resolved in tableRows().
    row("prices: the store table's figures, blanks where it has none",
        5,
        u"Itens"_s,
        {u"Produto"_s,      u"Código interno"_s, u"Barras"_s,
         u"UN"_s,           u"Loja"_s,           u"Filial"_s,
         u"Saldo"_s,        u"Custo"_s,          u"Custo médio"_s,
         u"CMV"_s,          u"Preço atual"_s,    u"Alterar para"_s,
         u"Últ. venda"_s,   u"Data venda"_s,     u"Lucro bruto"_s,
         u"Markup"_s,       u"Margem"_s,         u"Nota entrada"_s,
         u"Últ. entrada"_s, u"Qtd. entrada"_s,   u"Preço compra"_s,
         u"Fornecedor"_s},
        {4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    // These 11 columns match the 11 cells that promotionRows() builds. Branch, product count and
    // situation are checked by heading only.
    row("promotions, one row a product",
        5,
        u"Promoções"_s,
        {u"Filial"_s,
         u"Descrição"_s,
         u"Produtos"_s,
         u"Tipo"_s,
         u"Situação"_s,
         u"Início"_s,
         u"Fim"_s,
         u"Origem"_s,
         u"Código"_s,
         u"Produto"_s,
         u"Padrão"_s,
         u"Promoção"_s,
         u"Variação"_s,
         u"Solicitado"_s},
        {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    row("summary goals by store, the furthest behind first",
        1,
        u"Metas por filial"_s,
        {u"Filial"_s,
         u"Vendas no mês"_s,
         u"Meta"_s,
         u"Atingido"_s,
         u"Ritmo necessário por dia"_s,
         u"Situação"_s},
        {0, 1, 2, 3, 4});
    row("benchmark: the store cards",
        6,
        u"Benchmark operacional"_s,
        {u"Filial"_s,
         u"UF"_s,
         u"Segmento"_s,
         u"Vendas"_s,
         u"Cupons"_s,
         u"Dias"_s,
         u"Ticket medio"_s,
         u"Cupons por m2"_s,
         u"Area por funcionario"_s,
         u"Avaliação"_s},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    row("ABC classes: cumulative without decimals, margin with one",
        6,
        u"Curva ABC"_s,
        {u"Classe"_s, u"Acumulado"_s, u"SKUs"_s, u"Venda"_s, u"CMV"_s, u"Lucro"_s, u"Margem"_s},
        {0, 1, 2, 3, 4, 5, 6});
    // Starts at column 2: the description and the SKU are not compared here but with fixed values
    // in abcClassesAreExported().
    row("ABC products of a class",
        6,
        u"Curva ABC - Classe A"_s,
        {u"Descricao"_s,
         u"SKU"_s,
         u"Venda total"_s,
         u"Custo final"_s,
         u"Lucro bruto"_s,
         u"Margem"_s,
         u"Markup"_s},
        {2, 3, 4, 5, 6});
}

// Every sheet of the pages, exported with Ctrl+E from the page as a user
// opened it, against what the page shows of the same figures.
void TestDashboardDesktop::exportedSheetsMatchThePage()
{
    QFETCH(int, page);
    QFETCH(QString, sheet);
    QFETCH(QStringList, headings);
    QFETCH(QList<int>, shown);
    QFETCH(int, moreRows);
    // Named with an underscore because shown is already the fetched list of columns.
    ShownShell shown_;
    // Both answers are put in place before start(), since the summary is requested during it and
    // the catalog must be ready when the benchmark page asks.
    shown_.backend.summary = fixtureText(QStringLiteral("summary_export.json"));
    shown_.backend.benchmark = kExportCatalog;
    QVERIFY(shown_.start());
    DashboardShell &shell = shown_.shell;
    QVERIFY(shown_.choosePeriod(QDate(2026, 3, 1), QDate(2026, 3, 2)));
    QTRY_COMPARE(shell.contentState(), DashboardShell::ContentState::Loaded);
    QVERIFY(shown_.user().openPage(DashboardPageId(page)));
    auto *content = qobject_cast<DashboardContent *>(shell.currentContent());
    QVERIFY(content && content->widget());
    QWidget *pageWidget = content->widget();

    // Open what shows the sheet's figures, as a user would.
    const auto clickSegment = [&](const QString &selector, int index) {
        // Waits for the selector, as a page may build it only after its data has arrived. The
        // lambda returns nothing because the macro leaves it with a bare return.
        SegmentedSelector *tabs = nullptr;
        QTRY_VERIFY((tabs = shell.findChild<SegmentedSelector *>(selector)));
        QTest::mouseClick(tabs->segment(index), Qt::LeftButton);
    };
    // On the summary page, segment 1 shows the profitability tiles and segment 2 the goals. The
    // top products need no click, as they are in the part shown first.
    if (sheet.startsWith(u"Rentabilidade"))
        clickSegment(u"resumoSectionSelector"_s, 1);
    if (sheet == u"Metas por filial")
        clickSegment(u"resumoSectionSelector"_s, 2);
    // On the sales page the hourly list and the store carousel are on the first tab and the
    // comparison charts on the second, so just the sheets of the latter need the click.
    if (page == 3 && !sheet.contains(u"Hora") && sheet != u"Vendas por Filial")
        clickSegment(u"vendasTabs"_s, 1);
    if (page == 5) {
        // The page's own item search finds nothing here (404): the summary's
        // products stay.
        auto *prices = pageWidget->findChild<PrecosOperacionalScreen *>();
        QVERIFY(prices);
        // The failed search has to be over before anything is read. Otherwise the table could
        // still change between the export and the comparison.
        QTRY_VERIFY(prices->searchError());
        if (sheet == u"Promoções")
            QTest::mouseClick(prices->promotionsViewButton(), Qt::LeftButton);
    }
    // The cards appear once the catalog's own request has been answered, which is later than the
    // summary's load that start() and the period change wait for.
    if (page == 6)
        QTRY_VERIFY(pageWidget->findChild<detail::StoreBenchmarkCard *>());
    if (sheet.startsWith(u"Curva ABC")) {
        clickSegment(u"benchmarkTabs"_s, 1);
        for (auto *section : pageWidget->findChildren<detail::AbcCurveSection *>())
            section->setExpanded(true);
    }
    // Rows inside closed tiles are read by rentabilidadeRows() and promotionRows() too, so the
    // tiles are opened before the export and before the page is read.
    for (ExpandableTile *tile : pageWidget->findChildren<ExpandableTile *>())
        tile->setExpanded(true, false);
    QVERIFY(test::waitUntilLaidOut(&shell));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pagina.xlsx"));
    shown_.answerFileDialog(path);
    QTest::keyClick(&shell, Qt::Key_E, Qt::ControlModifier);
    const QJsonObject book = readWorkbook(path);
    // On failure the message lists the sheets the workbook does have, which tells a renamed sheet
    // from a missing one.
    QVERIFY2(book.contains(sheet), qPrintable(book.keys().join(u", ")));
    const QJsonArray cells = book.value(sheet).toArray();
    QStringList sheetHeadings;
    for (const QJsonValue cell : cells.at(0).toArray())
        sheetHeadings.append(cell.toObject().value(u"value"_s).toString());
    QCOMPARE(sheetHeadings, headings);

    // The headings of the compared columns in the order of the page's cells. tableRows() looks its
    // columns up by them, and the failure message names the column with them.
    QStringList compared;
    for (const int column : shown)
        compared.append(headings.at(column));
    const QList<QStringList> pageCells = pageRows(pageWidget, sheet, compared);
    QVERIFY2(!pageCells.isEmpty(), "the page shows the figures");
    if (headings.contains(u"Período"))
        QCOMPARE(cellAsShown(cells.at(1).toArray().at(headings.indexOf(u"Período")).toObject()),
                 u"01/03/2026 a 31/03/2026"_s); // the month the figures cover, whole
    // The sheet's size less its heading row. For the top products that is 7 - 1 = 6 rows against
    // the 5 of the panel plus moreRows 1.
    QCOMPARE(cells.size() - 1, pageCells.size() + moreRows);
    // Runs over the page's rows, so extra rows of a sheet have to come after the ones the page
    // lists. Row r of the page is line r + 1 of the sheet.
    for (qsizetype r = 0; r < pageCells.size(); ++r) {
        const QJsonArray line = cells.at(r + 1).toArray();
        for (qsizetype k = 0; k < shown.size(); ++k) {
            const QString pageText = pageCells.at(r).value(k);
            const QString sheetText = cellAsShown(line.at(shown.at(k)).toObject());
            const QByteArray where = QStringLiteral("row %1, %2: sheet \"%3\", page \"%4\"")
                                         .arg(r + 1)
                                         .arg(compared.at(k), sheetText, pageText)
                                         .toUtf8();
            // The rule has one direction. A blank cell is accepted if the page shows a placeholder
            // or a zero, but a cell with a value must match the page's text, so a sheet that
            // writes 0,00 where the page shows "-" fails.
            if (sheetText.isEmpty())
                QVERIFY2(saysNothing(pageText), where.constData());
            else
                QVERIFY2(canonical(sheetText) == canonical(pageText), where.constData());
        }
    }
}

void TestDashboardDesktop::abcClassesAreExported()
{
    ShownShell shown;
    // Classes A to E end at 55, 95, 98, 99 and 100 % of the sales.
    shown.backend.benchmark = R"({"benchmarks":[],"storeProfiles":[],"abcSettings":)"
                              R"({"aPercent":55,"bPercent":40,"cPercent":3,"dPercent":1,)"
                              R"("ePercent":1}})";
    QVERIFY(shown.start());
    QVERIFY(shown.user().openPage(DashboardPageId::benchmark));
    SegmentedSelector *tabs = nullptr;
    QTRY_VERIFY(
        (tabs = shown.shell.findChild<SegmentedSelector *>(QStringLiteral("benchmarkTabs"))));
    QTest::mouseClick(tabs->segment(1), Qt::LeftButton);
    QVERIFY(shown.shell.findChild<QWidget *>(QStringLiteral("abcClassGrid")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("abc.xlsx"));
    shown.answerFileDialog(path);
    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(FootNotice::of(&shown.shell)->text(), QStringLiteral("Planilha salva: abc.xlsx"));

    // The class grid: one row a class, as its summary strip shows it.
    const QJsonObject book = readWorkbook(path);
    QVERIFY(!book.contains(QStringLiteral("Comparativo de filiais"))); // no page shows it
    const QList<QVariantList> classes = sheetValues(path, QStringLiteral("Curva ABC"));
    // The headings and classes A and B. The fixture's two products fall into these, and classes
    // without products get no row.
    QCOMPARE(classes.size(), 3);
    QCOMPARE(classes.at(0),
             (QVariantList{u"Classe"_s,
                           u"Acumulado"_s,
                           u"SKUs"_s,
                           u"Venda"_s,
                           u"CMV"_s,
                           u"Lucro"_s,
                           u"Margem"_s}));
    // Cumulative share, SKU count, sales, cost, profit and margin. The shares add up the settings:
    // 55 % for A, 55 + 40 = 95 % for B. The margin is the class's profit over its sales, so A has
    // 2500 / 12500.5 = 0.19999..., not the rounded 0.2 that the product row below carries.
    const QList<QList<double>> figures{{0.55, 1, 12500.5, 10000.5, 2500, 2500 / 12500.5},
                                       {0.95, 1, 8300.25, 8420.75, -120.5, -120.5 / 8300.25}};
    for (int row = 1; row <= 2; ++row) {
        QCOMPARE(classes.at(row).at(0).toString(), row == 1 ? u"Classe A"_s : u"Classe B"_s);
        for (int column = 1; column <= 6; ++column) {
            QVERIFY(classes.at(row).at(column).typeId() != QMetaType::QString);
            QCOMPARE(classes.at(row).at(column).toDouble(), figures.at(row - 1).at(column - 1));
        }
    }
    const QJsonArray classRow = book.value(QStringLiteral("Curva ABC")).toArray().at(1).toArray();
    QVERIFY(classRow.at(3).toObject().value(u"format"_s).toString().contains(u"R$"_s));
    QVERIFY(classRow.at(1).toObject().value(u"format"_s).toString().contains(u'%'));

    // The products of each class, in curve order.
    const QList<QVariantList> classA = sheetValues(path, QStringLiteral("Curva ABC - Classe A"));
    QCOMPARE(classA.size(), 2);
    QCOMPARE(classA.at(0),
             (QVariantList{u"Descricao"_s,
                           u"SKU"_s,
                           u"Venda total"_s,
                           u"Custo final"_s,
                           u"Lucro bruto"_s,
                           u"Margem"_s,
                           u"Markup"_s}));
    QCOMPARE(classA.at(1).at(0).toString(), u"Arroz Tipo 1 5kg"_s);
    QCOMPARE(classA.at(1).at(1).toString(), u"7891234567895"_s); // a code stays text
    // Sales, cost, gross profit, margin and markup of the one product in class A. Margin and
    // markup are fractions here too, 0.2 for 20 %.
    const QList<double> arroz{12500.5, 10000.5, 2500, 0.2, 0.25};
    for (int column = 2; column <= 6; ++column)
        QCOMPARE(classA.at(1).at(column).toDouble(), arroz.at(column - 2));
    const QList<QVariantList> classB = sheetValues(path, QStringLiteral("Curva ABC - Classe B"));
    QCOMPARE(classB.size(), 2);
    QCOMPARE(classB.at(1).at(0).toString(), u"Feijao Carioca 1kg"_s);
    QCOMPARE(classB.at(1).at(4).toDouble(), -120.5);
    QVERIFY(!book.contains(QStringLiteral("Curva ABC - Classe C"))); // no products

    // "Negativos" keeps the loss-making products, in the file too; as CSV.
    QTest::mouseClick(shown.shell.findChild<QPushButton *>(QStringLiteral("abcNegativesChip")),
                      Qt::LeftButton);
    const QString csvPath = dir.filePath(QStringLiteral("abc.csv"));
    shown.answerFileDialog(csvPath, QStringLiteral("*.csv"));
    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    QFile csv(csvPath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // CSV has no cell formats, so percents are written as percent figures without the sign. The
    // class margin is computed, -120.5 / 8300.25 = -1.4518 %, and rounds to -1,5, while the
    // product's own margin of -1.45 gives -1,4. Class B keeps its cumulative 95 although class A
    // has left the list: the filter does not recalculate the curve.
    QVERIFY2(bytes.contains("Curva ABC\r\n"
                            "Classe;Acumulado;SKUs;Venda;CMV;Lucro;Margem\r\n"
                            "Classe B;95;1;8300,25;8420,75;-120,50;-1,5\r\n"
                            "\r\n"
                            "Curva ABC - Classe B\r\n"
                            "Descricao;SKU;Venda total;Custo final;Lucro bruto;Margem;Markup\r\n"
                            // -1,4% as the table writes -1.45, whose magnitude is stored just below
                            "Feijao Carioca 1kg;F1;8300,25;8420,75;-120,50;-1,4;-1,4\r\n"),
             bytes.constData());
    QVERIFY(!bytes.contains("Arroz"));
}

void TestDashboardDesktop::exportThatCannotBeWrittenSaysSo()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTemporaryDir dir;
    // A plain file where the path needs a folder makes the write fail on any platform and for any
    // user, which a folder without write permission would not.
    QFile blocker(dir.filePath(QStringLiteral("relatorios"))); // a file, not a folder
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    shown.answerFileDialog(dir.filePath(QStringLiteral("relatorios/geral.pdf")));

    QTest::keyClick(&shown.shell, Qt::Key_P, Qt::ControlModifier);
    FootNotice *notice = FootNotice::of(&shown.shell);
    QVERIFY(notice);
    QCOMPARE(notice->tone(), StatusTone::error);
    QVERIFY(notice->text().startsWith(QStringLiteral("Nao foi possivel salvar \"geral.pdf\"")));
    // Hidden files are listed as well, so a temporary file left behind by the failed export would
    // be noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("relatorios")});
}

void TestDashboardDesktop::pdfHoldsTheWholePageAndItsStamp()
{
    if (test::hostProgram(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) reads the PDF back");
    ShownShell shown;
    QVERIFY(shown.start());
    shown.shell.resize(1280, 480); // most of the page is below the visible area
    QVERIFY(shown.user().openPage(DashboardPageId::financeiro));
    QTRY_VERIFY(shown.pageShown());
    QTemporaryDir dir;
    shown.shell.desktop()->setExportFolder(dir.path());
    const QString path = dir.filePath(QStringLiteral("financeiro.pdf"));
    shown.answerFileDialog(path);
    // Moves the clock on after the load, so the stamp in the PDF can be told apart: 16:42 is the
    // moment of the export, not the 10:00 at which the data was loaded.
    shown.clock.set(QDateTime(QDate(2025, 3, 7), QTime(16, 42)));

    QTest::keyClick(&shown.shell, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(shown.suggestedPaths.last(),
             dir.filePath(QStringLiteral("orvex-financeiro-2025-03-07_a_2025-03-07.pdf")));
    QVERIFY(QFile::exists(path));
    QCOMPARE(FootNotice::of(&shown.shell)->text(), QStringLiteral("PDF salvo: financeiro.pdf"));
    // Keeps a copy for viewing when the screenshot folder is set, since the temporary folder is
    // deleted at the end of the test.
    if (const QString shots = qEnvironmentVariable("ORVEX_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(path, QDir(shots).filePath(QStringLiteral("export-financeiro.pdf")));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Solvane Orvex BI · Financeiro")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Grupo: Grupo")));
    QVERIFY(text.contains(QStringLiteral("Filiais: 001 - Centro, 002 - Bairro, 003 - Praia")));
    // A period of a single day is written as one date, not as a range.
    QVERIFY(text.contains(QStringLiteral("Período: 07/03/2025")));
    QVERIFY(text.contains(QStringLiteral("Exportado em 07/03/2025 às 16:42")));
    // Sections further down the page than the window shows are there too.
    QVERIFY2(text.contains(QStringLiteral("Loja Centro")), qPrintable(text));
}

void TestDashboardDesktop::pdfCarriesAttentionAndGoalRanking()
{
    if (test::hostProgram(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) reads the PDF back");
    ShownShell shown;
    shown.backend.summary = fixtureText(QStringLiteral("summary_export.json"));
    QVERIFY(shown.start());
    QTRY_VERIFY(shown.pageShown());
    QVERIFY(test::waitUntilLaidOut(&shown.shell));
    QTemporaryDir dir;
    const QString overviewPath = dir.filePath(QStringLiteral("geral.pdf"));
    shown.answerFileDialog(overviewPath);
    QTest::keyClick(&shown.shell, Qt::Key_P, Qt::ControlModifier);
    // The layout mode pads columns with runs of blanks and line breaks. simplified() turns each
    // run into one blank, so a phrase can be searched for regardless of where it stands on the
    // sheet.
    const QString overview = pdfText(overviewPath).simplified();
    QVERIFY2(overview.contains(QStringLiteral("Atenção hoje")), qPrintable(overview));
    QVERIFY2(overview.contains(QStringLiteral("vendido abaixo do custo")), qPrintable(overview));

    QVERIFY(shown.user().openPage(DashboardPageId::resumo));
    SegmentedSelector *sections = nullptr;
    QTRY_VERIFY((sections = shown.shell.findChild<SegmentedSelector *>(
                     QStringLiteral("resumoSectionSelector"))));
    QTest::mouseClick(sections->segment(2), Qt::LeftButton);
    QTRY_VERIFY(shown.shell.findChild<ResumoGoalRankingCard *>());
    QVERIFY(test::waitUntilLaidOut(&shown.shell));
    const QString goalsPath = dir.filePath(QStringLiteral("metas.pdf"));
    shown.answerFileDialog(goalsPath);
    QTest::keyClick(&shown.shell, Qt::Key_P, Qt::ControlModifier);
    const QString goals = pdfText(goalsPath).simplified();
    // pdftotext reads the "fi" of "filial" as one ligature.
    QVERIFY2(goals.contains(QStringLiteral("Metas por ")), qPrintable(goals));
    // The share is sales over goal, 3000 / 8000 = 37.5 %. Searching for the whole line ties the
    // store to its own figures.
    QVERIFY2(goals.contains(QStringLiteral("001 - Centro 37,5% R$ 3.000,00 de R$ 8.000,00")),
             qPrintable(goals));
}

void TestDashboardDesktop::pdfTextIsReadableOnA4_data()
{
    QTest::addColumn<DashboardPageId>("page");
    QTest::addColumn<int>("width");
    // Takes the pages from the application's own list, so a new page is covered without a change
    // here. Each is printed from a wide and a narrow window, because the export must stay readable
    // whichever layout the window has at that moment.
    for (const DashboardPage &page : dashboardPages()) {
        for (const int width : {1280, 480})
            QTest::addRow("%s at %d", qPrintable(page.title), width) << page.id << width;
    }
}

void TestDashboardDesktop::pdfTextIsReadableOnA4()
{
    QFETCH(DashboardPageId, page);
    QFETCH(int, width);
    ShownShell shown;
    // Gives the benchmark page a catalog, since without one it would print its failure message
    // instead of its content.
    shown.backend.benchmark =
        R"({"benchmarks":[{"uf":"SP","segmento":"Geral","ticketRuimMax":40}]})";
    QVERIFY(shown.start());
    shown.shell.resize(width, 720);
    if (page != DashboardPageId::overview)
        QVERIFY(shown.user().openPage(page));
    QTRY_VERIFY(shown.pageShown());
    QVERIFY(waitUntilLaidOut(&shown.shell));
    auto *content = qobject_cast<DashboardContent *>(shown.shell.currentContent());
    QVERIFY(content);
    // The export must not disturb the page on screen. The column's size is noted here and compared
    // twice below: at once, and again after pending layout work has run, as a resize could also
    // arrive late.
    const QSize before = content->column()->size();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pagina.pdf"));
    shown.answerFileDialog(path);

    QTest::keyClick(&shown.shell, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(QFile::exists(path));
    if (const QString shots = qEnvironmentVariable("ORVEX_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(path,
                    QDir(shots).filePath(QStringLiteral("export-%1-%2.pdf")
                                             .arg(exportFileSlug(dashboardPage(page).title))
                                             .arg(width)));
    const QList<QList<double>> sheets = pdfTextSizes(path);
    QVERIFY(!sheets.isEmpty());
    const double smallest = smallestPdfText(path);
    // Judged by the smallest text found in the PDF. The hundredth of a point leaves room for
    // rounding in the sizes read back.
    QVERIFY2(smallest >= kPdfMinimumTextPoints - 0.01, qPrintable(QString::number(smallest)));
    // The window's page is as it was, and stays so.
    QCOMPARE(content->column()->size(), before);
    QVERIFY(waitUntilLaidOut(&shown.shell));
    QCOMPARE(content->column()->size(), before);
}

void TestDashboardDesktop::tvModeRotatesRefreshesAndLeavesOnAKey()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTemporaryDir dir;
    DashboardDesktop *desktop = shown.shell.desktop();
    desktop->setSettingsFile(dir.filePath(QStringLiteral("orvex.ini")));
    // The heartbeat runs in real time while the due times follow the manual clock. At 10 ms a beat
    // comes soon after each advance(), so minutes of TV mode pass in a short test.
    desktop->setTvHeartbeat(std::chrono::milliseconds(10));

    QAction *entry = shown.menuEntry(QStringLiteral("tv-mode"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Modo TV\tCtrl+T"));
    entry->trigger();
    auto *dialog = shown.shell.findChild<OfficeTvDialog *>();
    QVERIFY(dialog);
    // Sets the box of each page, on or off, because the dialog starts with a default selection of
    // its own. What remains is a rotation of two pages.
    for (const DashboardPage &page : dashboardPages()) {
        dialog->findChild<QCheckBox *>(QStringLiteral("tvPage%1").arg(int(page.id)))
            ->setChecked(page.id == DashboardPageId::resumo ||
                         page.id == DashboardPageId::financeiro);
    }
    dialog->findChild<QSpinBox *>(QStringLiteral("tvRotateSeconds"))->setValue(20);
    dialog->findChild<QSpinBox *>(QStringLiteral("tvRefreshMinutes"))->setValue(2);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("tvStart")), Qt::LeftButton);

    // A QPointer becomes null when the window is deleted. The test sees in this way that TV mode
    // has ended, and a plain pointer would dangle.
    QPointer<OfficeTvMode> tv = desktop->tvMode();
    QVERIFY(tv);
    QVERIFY(tv->isFullScreen());
    QCOMPARE(tv->currentPage(), DashboardPageId::resumo);
    QTRY_COMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:00"));
    QCOMPARE(shown.backend.summaries().size(), 2); // the shell's load and the first refresh
    QVERIFY(!tv->stampStale());
    tv->resize(1280, 720);

    // One second short of the 20 that were set. The page must stay for now and turn with the next
    // second.
    shown.clock.advance(19);
    QTest::qWait(50); // five heartbeats: a page due to turn would have turned
    QCOMPARE(tv->currentPage(), DashboardPageId::resumo);
    shown.clock.advance(1);
    QTRY_COMPARE(tv->currentPage(), DashboardPageId::financeiro);
    shown.clock.advance(20);
    QTRY_COMPARE(tv->currentPage(), DashboardPageId::resumo);
    QCOMPARE(shown.backend.summaries().size(), 2);

    // The clock has moved 19 + 1 + 20 = 40 seconds so far, with no further request. Another 80
    // make 120, the two minutes set for the refresh, hence the third request and the stamp 10:02.
    shown.clock.advance(80); // two minutes after the first refresh
    QTRY_COMPARE(shown.backend.summaries().size(), 3);
    QTRY_COMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:02"));

    QTest::keyClick(tv, Qt::Key_Space);
    QTRY_VERIFY(!tv);
    // The rotation ran in the TV window's own pages, so the shell is still on the page from which
    // TV mode was opened.
    QCOMPARE(shown.shell.pageId(), DashboardPageId::overview);
}

void TestDashboardDesktop::tvModeKeepsTheLastDataWhenARefreshFails()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTemporaryDir dir;
    DashboardDesktop *desktop = shown.shell.desktop();
    const QString settingsFile = dir.filePath(QStringLiteral("orvex.ini"));
    {
        // The block closes the QSettings before the desktop is given the file, and its destructor
        // writes the values to disk. Rotation and refresh times keep their defaults.
        OfficeTvSettings onePage; // no rotation: the page shown stays the same widget
        onePage.pages = {DashboardPageId::overview};
        QSettings settings(settingsFile, QSettings::IniFormat);
        onePage.save(settings);
    }
    desktop->setSettingsFile(settingsFile);
    desktop->setTvHeartbeat(std::chrono::milliseconds(10));
    desktop->startTvMode();
    QPointer<OfficeTvMode> tv = desktop->tvMode();
    QVERIFY(tv);
    QTRY_COMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:00"));
    // Held weakly so the test can tell whether the page widget survives the failed refresh. A page
    // that was rebuilt would leave this null even if the new one looked the same.
    QPointer<QWidget> content = tv->findChild<QWidget *>(QStringLiteral("tvContent"));
    QVERIFY(content);

    // Switched before the clock moves, since the refresh becomes due on the first heartbeat after
    // it. Five minutes are enough for the default interval.
    shown.backend.failing = true;
    shown.clock.advance(5 * 60);
    QTRY_VERIFY(tv->stampStale());
    // The stamp names the last successful load, so it stays at 10:00 and only the stale mark
    // changes.
    QCOMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:00"));
    QVERIFY(content);
    QCOMPARE(tv->findChild<QWidget *>(QStringLiteral("tvContent")), content.data());
    saveScreenshot(tv, QStringLiteral("tv-mode-stale-1280"));

    shown.backend.failing = false;
    // Ten minutes after the start in all, so the recovered refresh stamps 10:10. The failed one at
    // 10:05 leaves no trace in the text.
    shown.clock.advance(5 * 60);
    QTRY_VERIFY(!tv->stampStale());
    QCOMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:10"));

    // A click anywhere on the screen leaves too.
    QTest::mouseClick(tv->findChild<QWidget *>(QStringLiteral("tvTitle")), Qt::LeftButton);
    QTRY_VERIFY(!tv);
}

void TestDashboardDesktop::tvSettingsAreKept()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("orvex.ini")), QSettings::IniFormat);
    // An empty settings file must give the same values as a default-constructed object.
    QCOMPARE(OfficeTvSettings::load(settings), OfficeTvSettings{});
    // Until the user chooses: the overview to the finance page.
    QCOMPARE(OfficeTvSettings{}.pages,
             (QList<DashboardPageId>{DashboardPageId::overview,
                                     DashboardPageId::resumo,
                                     DashboardPageId::indicadores,
                                     DashboardPageId::vendas,
                                     DashboardPageId::financeiro}));
    OfficeTvSettings chosen;
    chosen.pages = {DashboardPageId::indicadores, DashboardPageId::benchmark};
    chosen.rotateSeconds = 45;
    chosen.refreshMinutes = 10;
    chosen.save(settings);
    // A second QSettings on the same file in one process sees the first one's values at once, so
    // no sync() is needed in between.
    QSettings again(dir.filePath(QStringLiteral("orvex.ini")), QSettings::IniFormat);
    // Pages are stored as their numbers, separated by commas: 2 is the KPI page and 6 the
    // benchmark. Renumbering the pages would change the meaning of files already saved.
    QCOMPARE(again.value(QStringLiteral("modoTv/paginas")).toString(), QStringLiteral("2,6"));
    QCOMPARE(OfficeTvSettings::load(again), chosen);

    // Values from elsewhere are brought back into range.
    again.setValue(QStringLiteral("modoTv/paginas"), QStringLiteral("9,x"));
    again.setValue(QStringLiteral("modoTv/segundosPorPagina"), 1);
    again.setValue(QStringLiteral("modoTv/minutosEntreAtualizacoes"), 100000);
    // In "9,x" neither part names a page. An unusable list falls back to all pages, not to the
    // default five, while a number outside its range is moved to the nearest limit: 1 second up to
    // the minimum, 100000 minutes down to the maximum.
    const OfficeTvSettings repaired = OfficeTvSettings::load(again);
    QList<DashboardPageId> all;
    for (const DashboardPage &page : dashboardPages())
        all.append(page.id);
    QCOMPARE(repaired.pages, all);
    QCOMPARE(repaired.rotateSeconds, OfficeTvSettings::kMinRotateSeconds);
    QCOMPARE(repaired.refreshMinutes, OfficeTvSettings::kMaxRefreshMinutes);
}

void TestDashboardDesktop::screenshots()
{
    if (qEnvironmentVariableIsEmpty("ORVEX_SCREENSHOT_DIR"))
        QSKIP("ORVEX_SCREENSHOT_DIR is not set");
    // Qt's own dialog texts in Portuguese, as the application installs them.
    QTranslator qtTexts;
    // The translator is a local object and removes itself from the application when it is
    // destroyed, so it has no effect outside this test.
    QVERIFY(qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Brazil),
                         QStringLiteral("qtbase"),
                         QStringLiteral("_"),
                         QStringLiteral(":/translations")));
    QApplication::installTranslator(&qtTexts);
    // Runs once for a desktop width and once for a narrow one, with a new shell each time. The
    // width is appended to the picture's name, so the two runs do not overwrite each other.
    for (const int width : {1280, 480}) {
        const auto shot = [width](QWidget *widget, const QString &name) {
            saveScreenshot(widget, QStringLiteral("%1-%2").arg(name).arg(width));
        };
        ShownShell shown;
        QVERIFY(shown.start());
        shown.shell.resize(width, width == 480 ? 860 : 720);
        QTemporaryDir dir;
        DashboardDesktop *desktop = shown.shell.desktop();
        desktop->setExportFolder(dir.path());
        desktop->setSettingsFile(dir.filePath(QStringLiteral("orvex.ini")));

        {
            std::unique_ptr<QFileDialog> dialog(
                exportFileDialog(&shown.shell,
                                 QStringLiteral("Exportar planilha"),
                                 dir.filePath(QStringLiteral("orvex-visao-geral.xlsx")),
                                 {QStringLiteral("Planilha do Excel (*.xlsx)"),
                                  QStringLiteral("CSV separado por ponto e virgula (*.csv)")}));
            dialog->setOption(QFileDialog::DontUseNativeDialog);
            // Caps the dialog at the window's width, so the narrow run shows it at 480 and the
            // wide one at 820.
            dialog->resize(std::min(width, 820), 520);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            shot(dialog.get(), QStringLiteral("export-file-dialog"));
        }
        shown.shell.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown.shell));

        desktop->showShortcuts();
        shot(&shown.shell, QStringLiteral("keyboard-shortcuts"));
        // Ends the shortcut list before the next step, so it does not cover the notice in the
        // following picture.
        shown.openOverlay()->finish();

        shown.answerFileDialog(dir.filePath(QStringLiteral("orvex-visao-geral-marco.xlsx")));
        desktop->exportSpreadsheet();
        shot(&shown.shell, QStringLiteral("export-saved"));

        // The same trick as in exportThatCannotBeWrittenSaysSo(): a file in the place of a folder
        // brings up the error notice.
        QFile blocker(dir.filePath(QStringLiteral("relatorios")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        shown.answerFileDialog(dir.filePath(QStringLiteral("relatorios/geral.pdf")));
        desktop->exportPdf();
        shot(&shown.shell, QStringLiteral("export-failed"));

        // Takes the error notice away first, as it would still be visible in the picture of the TV
        // dialog.
        FootNotice::of(&shown.shell)->dismiss();
        desktop->showTvDialog();
        shot(&shown.shell, QStringLiteral("tv-mode-dialog"));
        QTest::mouseClick(shown.shell.findChild<QPushButton *>(QStringLiteral("tvStart")),
                          Qt::LeftButton);
        QPointer<OfficeTvMode> tv = desktop->tvMode();
        QVERIFY(tv);
        // Waits for the first refresh, so that the picture shows a page with data and a stamp.
        QTRY_VERIFY(tv->stampText().startsWith(QStringLiteral("Atualizado")));
        // Out of full screen, to be seen at the widths of a window.
        tv->setWindowState(Qt::WindowNoState);
        tv->resize(width, width == 480 ? 860 : 720);
        shot(tv, QStringLiteral("tv-mode"));
        QTest::keyClick(tv, Qt::Key_Space);
        QTRY_VERIFY(!tv);
    }
}

// Supplies main() with a QApplication around the test class. The .moc file is included below
// because a class with Q_OBJECT that is declared in a .cpp file needs its generated code in the
// same translation unit.
QTEST_MAIN(TestDashboardDesktop)
#include "tst_dashboard_desktop.moc"

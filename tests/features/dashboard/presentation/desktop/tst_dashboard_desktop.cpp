#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "core/ui/overlay.h"
#include "core/ui/segmented_selector.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"
#include "features/dashboard/presentation/desktop/office_tv_dialog.h"
#include "features/dashboard/presentation/desktop/office_tv_mode.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_formatters.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_tables.h"
#include "support/dashboard_driver.h"
#include "support/fixtures.h"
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
    QByteArray summary = fixtureText(QStringLiteral("summary_full.json"));
    // The benchmark catalog; the benchmark page shows its failure while empty.
    QByteArray benchmark;
    bool failing = false;

    Backend()
    {
        server.listen();
        server.setHandler([this](const RecordedRequest &request) {
            if (request.path() == kResumo) {
                return failing ? ScriptedResponse::json(500, R"({"message":"fora do ar"})")
                               : ScriptedResponse::json(200, summary);
            }
            if (request.path() == kBenchmark && !benchmark.isEmpty())
                return ScriptedResponse::json(200, benchmark);
            return ScriptedResponse::json(404, "{}");
        });
    }

    QList<RecordedRequest> summaries() const
    {
        QList<RecordedRequest> result;
        for (const RecordedRequest &request : server.requests()) {
            if (request.path() == kResumo)
                result.append(request);
        }
        return result;
    }
};

// A shown, active shell whose first load has completed.
struct ShownShell
{
    Backend backend;
    ManualClock clock{QDateTime(QDate(2025, 3, 7), QTime(10, 0))};
    DashboardShell shell{
        dashboardServiceFor(threeStoreSession(backend.server.baseUrl())), [] {}, clock};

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
        for (Overlay *overlay : shell.findChildren<Overlay *>()) {
            if (overlay->isVisible() && !overlay->isFinished())
                return overlay;
        }
        return nullptr;
    }

    QAction *menuEntry(const QString &id)
    {
        return shell.header()->buildMenu()->findChild<QAction *>(id);
    }

    // Answers the file dialog with `path` and the filter whose text holds `kind`.
    void answerFileDialog(const QString &path, const QString &kind = QString())
    {
        shell.desktop()->setFileChooser([this, path, kind](QWidget *,
                                                           const QString &,
                                                           const QString &suggested,
                                                           const QStringList &filters,
                                                           QString *chosenFilter) {
            suggestedPaths.append(suggested);
            for (const QString &filter : filters) {
                if (!kind.isEmpty() && filter.contains(kind))
                    *chosenFilter = filter;
            }
            return path;
        });
        shell.desktop()->setFolderOpener(
            [this](const QString &folder) { openedFolders.append(folder); });
    }

    QStringList suggestedPaths;
    QStringList openedFolders;
};

QString pdfText(const QString &path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished(30'000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The values of a sheet's rows.
QList<QVariantList> sheetValues(const QString &path, const QString &sheet)
{
    QList<QVariantList> rows;
    for (const QJsonValue &row : readWorkbook(path).value(sheet).toArray()) {
        QVariantList values;
        for (const QJsonValue &cell : row.toArray())
            values.append(cell.toObject().value(QStringLiteral("value")).toVariant());
        rows.append(values);
    }
    return rows;
}

} // namespace

class TestDashboardDesktop : public QObject
{
    Q_OBJECT
private slots:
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
    void spreadsheetExportWritesThePageTables();
    void csvExportFromTheSameDialog();
    void kpiExportWritesWhatThePageShows();
    void abcClassesAreExported();
    void exportThatCannotBeWrittenSaysSo();
    void pdfHoldsTheWholePageAndItsStamp();
    void tvModeRotatesRefreshesAndLeavesOnAKey();
    void tvModeKeepsTheLastDataWhenARefreshFails();
    void tvSettingsAreKept();
    void screenshots();
};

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
    QTest::newRow("one day back") << QDate(2025, 3, 7) << QDate(2025, 3, 7) << int(Qt::Key_Left)
                                  << QDate(2025, 3, 6) << QDate(2025, 3, 6);
    QTest::newRow("seven days back") << QDate(2025, 3, 1) << QDate(2025, 3, 7) << int(Qt::Key_Left)
                                     << QDate(2025, 2, 22) << QDate(2025, 2, 28);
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
    const qsizetype loads = shown.backend.summaries().size();

    QTest::keyClick(&shown.shell, Qt::Key(key), Qt::AltModifier);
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
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("arroz"));
    QCOMPARE(search->text(), QStringLiteral("arroz"));
}

void TestDashboardDesktop::shortcutsDialogFromTheMenuClosesOnEsc()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QAction *entry = shown.menuEntry(QStringLiteral("keyboard-shortcuts"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Atalhos de teclado"));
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
    QTest::keyClick(&shown.shell, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(shown.shell.pageId(), DashboardPageId::indicadores);
}

void TestDashboardDesktop::tooltipsTellTheShortcuts()
{
    ShownShell shown;
    QVERIFY(shown.start());
    auto *refresh = shown.shell.findChild<QToolButton *>(QStringLiteral("refreshButton"));
    QVERIFY(refresh);
    QCOMPARE(refresh->toolTip(), QStringLiteral("Atualizar (F5)"));
    QCOMPARE(refresh->accessibleName(), QStringLiteral("Atualizar"));
    auto *kpis = shown.shell.findChild<QWidget *>(QStringLiteral("navItem2"));
    QVERIFY(kpis);
    QCOMPARE(kpis->toolTip(), QStringLiteral("Indicadores (Ctrl+3)"));
}

void TestDashboardDesktop::spreadsheetExportWritesThePageTables()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTemporaryDir dir;
    shown.shell.desktop()->setExportFolder(dir.path());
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
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->resize(820, 520);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->selectedFiles().value(0), suggested);
    }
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
        sheetValues(path + QStringLiteral(".xlsx"), QStringLiteral("Vendas por modelo"));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).at(0).toString(), QStringLiteral("Descricao"));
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

    // The sales page hands out its hourly list.
    QVERIFY(shown.user().openPage(DashboardPageId::vendas));
    const QString salesPath = dir.filePath(QStringLiteral("vendas.xlsx"));
    shown.answerFileDialog(salesPath);
    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    const QList<QVariantList> hours = sheetValues(salesPath, QStringLiteral("Vendas por horario"));
    QVERIFY(hours.size() >= 3);
    QCOMPARE(hours.at(1).at(0).toString(), QStringLiteral("08:00 - 09:00"));
    QCOMPARE(hours.at(1).at(1).toDouble(), 5100.5);
    QCOMPARE(hours.at(2).at(1).toDouble(), 7200.5);

    // The summary page hands out its gross profit by section and product.
    QVERIFY(shown.user().openPage(DashboardPageId::resumo));
    const QString summaryPath = dir.filePath(QStringLiteral("resumo.xlsx"));
    shown.answerFileDialog(summaryPath);
    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    const QList<QVariantList> sections =
        sheetValues(summaryPath, QStringLiteral("Rentabilidade por secao"));
    QCOMPARE(sections.size(), 2);
    QCOMPARE(sections.at(1).at(0).toString(), QStringLiteral("Mercearia"));
    QCOMPARE(sections.at(1).at(1).toDouble(), 90000.0);
    QCOMPARE(sections.at(1).at(3).toDouble(), 20000.0);
    QCOMPARE(sections.at(1).at(4).toDouble(), 0.222);
    const QList<QVariantList> products =
        sheetValues(summaryPath, QStringLiteral("Rentabilidade por produto"));
    QCOMPARE(products.size(), 3);
    QCOMPARE(products.at(2).at(1).toString(), QStringLiteral("Feijao Carioca 1kg"));
    QCOMPARE(products.at(2).at(2).toDouble(), 300.0);
    QCOMPARE(products.at(2).at(4).toDouble(), -120.5);
}

void TestDashboardDesktop::csvExportFromTheSameDialog()
{
    ShownShell shown;
    QVERIFY(shown.start());
    // The store evaluation compares the stores' sales.
    QVERIFY(shown.user().openPage(DashboardPageId::benchmark));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("filiais"));
    shown.answerFileDialog(path, QStringLiteral("*.csv"));
    QAction *entry = shown.menuEntry(QStringLiteral("export-spreadsheet"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Exportar planilha\tCtrl+E"));
    entry->trigger();
    QFile file(path + QStringLiteral(".csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(),
             QByteArray("\xEF\xBB\xBF"
                        "Filial;Vendas\r\n"
                        "Loja Centro;90000,00\r\n"
                        "Loja Bairro;62340,75\r\n"));
}

// A 30-day period with the chain's average price and products per receipt
// and two stores' hourly sales, which carry neither.
void TestDashboardDesktop::kpiExportWritesWhatThePageShows()
{
    ShownShell shown;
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
    QCOMPARE(
        book.keys(),
        (QStringList{QStringLiteral("Indicadores"), QStringLiteral("KPIs de vendas por empresa")}));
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
    QCOMPARE(formatIndicadorCurrency(value(chain, 1, 4).toDouble()), QStringLiteral("R$ 9,47"));
    QVERIFY(cell(chain, 1, 4).value(QStringLiteral("format")).toString().contains(u"R$"));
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
    QVERIFY(book.contains(QStringLiteral("Comparativo de filiais")));
    const QList<QVariantList> classes = sheetValues(path, QStringLiteral("Curva ABC"));
    QCOMPARE(classes.size(), 3);
    QCOMPARE(classes.at(0),
             (QVariantList{u"Classe"_s,
                           u"Acumulado"_s,
                           u"SKUs"_s,
                           u"Venda"_s,
                           u"CMV"_s,
                           u"Lucro"_s,
                           u"Margem"_s}));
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
    QVERIFY2(bytes.contains("Curva ABC\r\n"
                            "Classe;Acumulado;SKUs;Venda;CMV;Lucro;Margem\r\n"
                            "Classe B;95,00;1;8300,25;8420,75;-120,50;-1,45\r\n"
                            "\r\n"
                            "Curva ABC - Classe B\r\n"
                            "Descricao;SKU;Venda total;Custo final;Lucro bruto;Margem;Markup\r\n"
                            "Feijao Carioca 1kg;F1;8300,25;8420,75;-120,50;-1,45;-1,43\r\n"),
             bytes.constData());
    QVERIFY(!bytes.contains("Arroz"));
}

void TestDashboardDesktop::exportThatCannotBeWrittenSaysSo()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("relatorios"))); // a file, not a folder
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    shown.answerFileDialog(dir.filePath(QStringLiteral("relatorios/geral.pdf")));

    QTest::keyClick(&shown.shell, Qt::Key_P, Qt::ControlModifier);
    FootNotice *notice = FootNotice::of(&shown.shell);
    QVERIFY(notice);
    QCOMPARE(notice->tone(), StatusTone::error);
    QVERIFY(notice->text().startsWith(QStringLiteral("Nao foi possivel salvar \"geral.pdf\"")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("relatorios")});
}

void TestDashboardDesktop::pdfHoldsTheWholePageAndItsStamp()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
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
    shown.clock.set(QDateTime(QDate(2025, 3, 7), QTime(16, 42)));

    QTest::keyClick(&shown.shell, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(shown.suggestedPaths.last(),
             dir.filePath(QStringLiteral("orvex-financeiro-2025-03-07_a_2025-03-07.pdf")));
    QVERIFY(QFile::exists(path));
    QCOMPARE(FootNotice::of(&shown.shell)->text(), QStringLiteral("PDF salvo: financeiro.pdf"));
    if (const QString shots = qEnvironmentVariable("ORVEX_SCREENSHOT_DIR"); !shots.isEmpty())
        QFile::copy(path, QDir(shots).filePath(QStringLiteral("export-financeiro.pdf")));
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("Solvane Orvex BI · Financeiro")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Grupo: Grupo")));
    QVERIFY(text.contains(QStringLiteral("Filiais: ")));
    QVERIFY(text.contains(QStringLiteral("Período: 07/03/2025")));
    QVERIFY(text.contains(QStringLiteral("Exportado em 07/03/2025 às 16:42")));
    // Sections further down the page than the window shows are there too.
    QVERIFY2(text.contains(QStringLiteral("Loja Centro")), qPrintable(text));
}

void TestDashboardDesktop::tvModeRotatesRefreshesAndLeavesOnAKey()
{
    ShownShell shown;
    QVERIFY(shown.start());
    QTemporaryDir dir;
    DashboardDesktop *desktop = shown.shell.desktop();
    desktop->setSettingsFile(dir.filePath(QStringLiteral("orvex.ini")));
    desktop->setTvHeartbeat(std::chrono::milliseconds(10));

    QAction *entry = shown.menuEntry(QStringLiteral("tv-mode"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Modo TV"));
    entry->trigger();
    auto *dialog = shown.shell.findChild<OfficeTvDialog *>();
    QVERIFY(dialog);
    for (const DashboardPage &page : dashboardPages()) {
        dialog->findChild<QCheckBox *>(QStringLiteral("tvPage%1").arg(int(page.id)))
            ->setChecked(page.id == DashboardPageId::resumo ||
                         page.id == DashboardPageId::financeiro);
    }
    dialog->findChild<QSpinBox *>(QStringLiteral("tvRotateSeconds"))->setValue(20);
    dialog->findChild<QSpinBox *>(QStringLiteral("tvRefreshMinutes"))->setValue(2);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("tvStart")), Qt::LeftButton);

    QPointer<OfficeTvMode> tv = desktop->tvMode();
    QVERIFY(tv);
    QVERIFY(tv->isFullScreen());
    QCOMPARE(tv->currentPage(), DashboardPageId::resumo);
    QTRY_COMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:00"));
    QCOMPARE(shown.backend.summaries().size(), 2); // the shell's load and the first refresh
    QVERIFY(!tv->stampStale());
    tv->resize(1280, 720);

    shown.clock.advance(19);
    QTest::qWait(50); // five heartbeats: a page due to turn would have turned
    QCOMPARE(tv->currentPage(), DashboardPageId::resumo);
    shown.clock.advance(1);
    QTRY_COMPARE(tv->currentPage(), DashboardPageId::financeiro);
    shown.clock.advance(20);
    QTRY_COMPARE(tv->currentPage(), DashboardPageId::resumo);
    QCOMPARE(shown.backend.summaries().size(), 2);

    shown.clock.advance(80); // two minutes after the first refresh
    QTRY_COMPARE(shown.backend.summaries().size(), 3);
    QTRY_COMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:02"));

    QTest::keyClick(tv, Qt::Key_Space);
    QTRY_VERIFY(!tv);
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
    QPointer<QWidget> content = tv->findChild<QWidget *>(QStringLiteral("tvContent"));
    QVERIFY(content);

    shown.backend.failing = true;
    shown.clock.advance(5 * 60);
    QTRY_VERIFY(tv->stampStale());
    QCOMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:00"));
    QVERIFY(content);
    QCOMPARE(tv->findChild<QWidget *>(QStringLiteral("tvContent")), content.data());
    saveScreenshot(tv, QStringLiteral("tv-mode-stale-1280"));

    shown.backend.failing = false;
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
    QSettings again(dir.filePath(QStringLiteral("orvex.ini")), QSettings::IniFormat);
    QCOMPARE(again.value(QStringLiteral("modoTv/paginas")).toString(), QStringLiteral("2,6"));
    QCOMPARE(OfficeTvSettings::load(again), chosen);

    // Values from elsewhere are brought back into range.
    again.setValue(QStringLiteral("modoTv/paginas"), QStringLiteral("9,x"));
    again.setValue(QStringLiteral("modoTv/segundosPorPagina"), 1);
    again.setValue(QStringLiteral("modoTv/minutosEntreAtualizacoes"), 100000);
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
    QVERIFY(qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Brazil),
                         QStringLiteral("qtbase"),
                         QStringLiteral("_"),
                         QStringLiteral(":/translations")));
    QApplication::installTranslator(&qtTexts);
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
            dialog->resize(std::min(width, 820), 520);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            shot(dialog.get(), QStringLiteral("export-file-dialog"));
        }
        shown.shell.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown.shell));

        desktop->showShortcuts();
        shot(&shown.shell, QStringLiteral("keyboard-shortcuts"));
        shown.openOverlay()->finish();

        shown.answerFileDialog(dir.filePath(QStringLiteral("orvex-visao-geral-marco.xlsx")));
        desktop->exportSpreadsheet();
        shot(&shown.shell, QStringLiteral("export-saved"));

        QFile blocker(dir.filePath(QStringLiteral("relatorios")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        shown.answerFileDialog(dir.filePath(QStringLiteral("relatorios/geral.pdf")));
        desktop->exportPdf();
        shot(&shown.shell, QStringLiteral("export-failed"));

        FootNotice::of(&shown.shell)->dismiss();
        desktop->showTvDialog();
        shot(&shown.shell, QStringLiteral("tv-mode-dialog"));
        QTest::mouseClick(shown.shell.findChild<QPushButton *>(QStringLiteral("tvStart")),
                          Qt::LeftButton);
        QPointer<OfficeTvMode> tv = desktop->tvMode();
        QVERIFY(tv);
        QTRY_VERIFY(tv->stampText().startsWith(QStringLiteral("Atualizado")));
        // Out of full screen, to be seen at the widths of a window.
        tv->setWindowState(Qt::WindowNoState);
        tv->resize(width, width == 480 ? 860 : 720);
        shot(tv, QStringLiteral("tv-mode"));
        QTest::keyClick(tv, Qt::Key_Space);
        QTRY_VERIFY(!tv);
    }
}

QTEST_MAIN(TestDashboardDesktop)
#include "tst_dashboard_desktop.moc"

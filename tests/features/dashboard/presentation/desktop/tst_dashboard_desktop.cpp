#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "core/ui/overlay.h"
#include "core/ui/segmented_selector.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"
#include "features/dashboard/presentation/desktop/office_tv_dialog.h"
#include "features/dashboard/presentation/desktop/office_tv_mode.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "support/fixtures.h"
#include "support/host_process.h"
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
        const bool loaded = QTest::qWaitFor(
            [&] { return shell.contentState() == DashboardShell::ContentState::Loaded; });
        QTest::qWait(20); // the page is shown on the next turn of the event loop
        return loaded;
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
    HostProcess pdftotext;
    pdftotext.start(test::hostProgram(QStringLiteral("pdftotext")),
                    {QStringLiteral("-layout"), test::hostPath(path), QStringLiteral("-")});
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
    QTest::addColumn<int>("page");
    QTest::newRow("Ctrl+1 overview") << int(Qt::Key_1) << 0;
    QTest::newRow("Ctrl+3 KPIs") << int(Qt::Key_3) << 2;
    QTest::newRow("Ctrl+5 finance") << int(Qt::Key_5) << 4;
    QTest::newRow("Ctrl+7 benchmark") << int(Qt::Key_7) << 6;
}

void TestDashboardDesktop::pageShortcutsOpenThePages()
{
    QFETCH(int, key);
    QFETCH(int, page);
    ShownShell shown;
    QVERIFY(shown.start());
    if (page == 0)
        shown.shell._setPage(3);
    QTest::keyClick(&shown.shell, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(shown.shell.pageIndex(), page);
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
    shown.shell._setPeriod(start, end);
    QTRY_COMPARE(shown.shell.contentState(), DashboardShell::ContentState::Loaded);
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
    QCOMPARE(shown.shell.pageIndex(), 5);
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

    // The dialog keeps the keyboard: a page shortcut does not act behind it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(shown.shell.pageIndex(), 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!shown.openOverlay());
    QTest::keyClick(&shown.shell, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(shown.shell.pageIndex(), 2);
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
    shown.shell._setPage(3);
    const QString salesPath = dir.filePath(QStringLiteral("vendas.xlsx"));
    shown.answerFileDialog(salesPath);
    QTest::keyClick(&shown.shell, Qt::Key_E, Qt::ControlModifier);
    const QList<QVariantList> hours = sheetValues(salesPath, QStringLiteral("Vendas por horario"));
    QVERIFY(hours.size() >= 3);
    QCOMPARE(hours.at(1).at(0).toString(), QStringLiteral("08:00 - 09:00"));
    QCOMPARE(hours.at(1).at(1).toDouble(), 5100.5);
    QCOMPARE(hours.at(2).at(1).toDouble(), 7200.5);

    // The summary page hands out its gross profit by section and product.
    shown.shell._setPage(1);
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
    shown.shell._setPage(6); // the store evaluation compares the stores' sales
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

void TestDashboardDesktop::abcClassesAreExported()
{
    ShownShell shown;
    // Classes A to E end at 55, 95, 98, 99 and 100 % of the sales.
    shown.backend.benchmark = R"({"benchmarks":[],"storeProfiles":[],"abcSettings":)"
                              R"({"aPercent":55,"bPercent":40,"cPercent":3,"dPercent":1,)"
                              R"("ePercent":1}})";
    QVERIFY(shown.start());
    shown.shell._setPage(6);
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
    if (test::hostProgram(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) reads the PDF back");
    ShownShell shown;
    QVERIFY(shown.start());
    shown.shell.resize(1280, 480); // most of the page is below the visible area
    shown.shell._setPage(4);
    QTest::qWait(50);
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
    for (int page = 0; page < 7; ++page)
        dialog->findChild<QCheckBox *>(QStringLiteral("tvPage%1").arg(page))
            ->setChecked(page == 1 || page == 4);
    dialog->findChild<QSpinBox *>(QStringLiteral("tvRotateSeconds"))->setValue(20);
    dialog->findChild<QSpinBox *>(QStringLiteral("tvRefreshMinutes"))->setValue(2);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("tvStart")), Qt::LeftButton);

    QPointer<OfficeTvMode> tv = desktop->tvMode();
    QVERIFY(tv);
    QVERIFY(tv->isFullScreen());
    QCOMPARE(tv->currentPage(), 1);
    QTRY_COMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:00"));
    QCOMPARE(shown.backend.summaries().size(), 2); // the shell's load and the first refresh
    QVERIFY(!tv->stampStale());
    tv->resize(1280, 720);
    QTest::qWait(50);

    shown.clock.advance(19);
    QTest::qWait(50);
    QCOMPARE(tv->currentPage(), 1);
    shown.clock.advance(1);
    QTRY_COMPARE(tv->currentPage(), 4);
    shown.clock.advance(20);
    QTRY_COMPARE(tv->currentPage(), 1);
    QCOMPARE(shown.backend.summaries().size(), 2);

    shown.clock.advance(80); // two minutes after the first refresh
    QTRY_COMPARE(shown.backend.summaries().size(), 3);
    QTRY_COMPARE(tv->stampText(), QStringLiteral("Atualizado às 10:02"));

    QTest::keyClick(tv, Qt::Key_Space);
    QTRY_VERIFY(!tv);
    QCOMPARE(shown.shell.pageIndex(), 0);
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
        onePage.pages = {0};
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
    OfficeTvSettings chosen;
    chosen.pages = {2, 6};
    chosen.rotateSeconds = 45;
    chosen.refreshMinutes = 10;
    chosen.save(settings);
    QSettings again(dir.filePath(QStringLiteral("orvex.ini")), QSettings::IniFormat);
    QCOMPARE(OfficeTvSettings::load(again), chosen);

    // Values from elsewhere are brought back into range.
    again.setValue(QStringLiteral("modoTv/paginas"), QStringLiteral("9,x"));
    again.setValue(QStringLiteral("modoTv/segundosPorPagina"), 1);
    again.setValue(QStringLiteral("modoTv/minutosEntreAtualizacoes"), 100000);
    const OfficeTvSettings repaired = OfficeTvSettings::load(again);
    QCOMPARE(repaired.pages, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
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
            QTest::qWait(120);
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

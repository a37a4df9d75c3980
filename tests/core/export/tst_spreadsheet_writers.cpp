/*
 * Checks the CSV and XLSX exports with one small sales table whose cells hold the awkward cases:
 * separators and quotes in text, a text that looks like a formula, an amount that rounds to zero,
 * and empty cells. CSV output is compared byte by byte, while a workbook is written to a temporary
 * folder and read back as JSON. The file writers return an optional error text, so an empty
 * optional means success. A failed write must give such a text and leave no file of its own
 * behind.
 */
#include "core/export/spreadsheet_writers.h"
#include "support/workbook_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace orvex;
using namespace orvex::test;

namespace {

ExportTable salesTable()
{
    ExportTable table;
    table.title = QStringLiteral("Vendas por filial");
    // The last column asks for 0 decimals, so 321.0 is written as 321 in the CSV; the money and
    // percent columns give no count and come out with two.
    table.columns = {{QStringLiteral("Filial"), ExportColumnKind::text},
                     {QStringLiteral("Dia"), ExportColumnKind::date},
                     {QStringLiteral("Vendas"), ExportColumnKind::money},
                     {QStringLiteral("Margem"), ExportColumnKind::percent},
                     {QStringLiteral("Cupons"), ExportColumnKind::number, 0}};
    // Cells follow the order of the columns. An empty QVariant is a cell without a value, which is
    // not the same as 0.0.
    table.rows = {
        {QStringLiteral("Centro; Loja \"1\""), QDate(2026, 12, 1), 1234567.891, 12.5, 321.0},
        {QStringLiteral("=HYPERLINK(\"x\")"), QDate(2026, 12, 15), -0.001, -3.25, 0.0},
        {QStringLiteral("Praia"), QVariant(), QVariant(), 100.0, 7.0},
    };
    return table;
}

} // namespace

class TestSpreadsheetWriters : public QObject
{
    Q_OBJECT
private slots:
    void csvIsWhatExcelInBrazilOpens();
    void csvSeparatesSeveralTables();
    void xlsxHoldsRealNumbersAndDates();
    void unwritableFolderLeavesNothing_data();
    void unwritableFolderLeavesNothing();
    void fileNames();
};

void TestSpreadsheetWriters::csvIsWhatExcelInBrazilOpens()
{
    const QByteArray bytes = csvBytes({salesTable()});
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The byte order mark is a literal of its own because a hex escape takes in as many hex digits
    // as follow, and the F of "Filial" is one. In the rows, 1234567.891 becomes 1234567,89 without
    // thousands dots, and the formula-looking text gets a leading apostrophe before its quotes are
    // doubled.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "Filial;Dia;Vendas;Margem;Cupons\r\n"
                                "\"Centro; Loja \"\"1\"\"\";01/12/2026;1234567,89;12,50;321\r\n"
                                "\"'=HYPERLINK(\"\"x\"\")\";15/12/2026;0,00;-3,25;0\r\n"
                                "Praia;;;100,00;7\r\n";
    // Note that -0.001 is expected as 0,00 without a sign, unlike in formatBrazilianNumber, which
    // keeps it.
    QCOMPARE(bytes, expected);
    // Every line ends in CRLF; no bare LF.
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
}

void TestSpreadsheetWriters::csvSeparatesSeveralTables()
{
    ExportTable second;
    second.title = QStringLiteral("Resumo");
    second.columns = {{QStringLiteral("Total"), ExportColumnKind::money}};
    second.rows = {{2.5}};
    const QByteArray bytes = csvBytes({salesTable(), second});
    // With more than one table each starts with its title, which a single table leaves out. A
    // blank line parts them, and the second gets no byte order mark.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFVendas por filial\r\nFilial;Dia;"));
    QVERIFY(bytes.endsWith("Praia;;;100,00;7\r\n\r\nResumo\r\nTotal\r\n2,50\r\n"));
}

void TestSpreadsheetWriters::xlsxHoldsRealNumbersAndDates()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orvex-vendas.xlsx"));
    ExportTable second = salesTable();
    second.title = QStringLiteral("Vendas por filial"); // same name: the sheet gets a suffix
    QVERIFY(!writeXlsxFile({salesTable(), second}, path));
    QVERIFY(QFileInfo(path).size() > 0);
    // The finished workbook must be the only file listed, with no working file beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});

    const QJsonObject book = readWorkbook(path);
    // Sheet names have to be unique within a workbook, hence the suffix. QJsonObject returns its
    // keys sorted, so this says nothing about the order of the sheets.
    QCOMPARE(book.keys(),
             (QStringList{QStringLiteral("Vendas por filial"),
                          QStringLiteral("Vendas por filial (2)")}));
    const QJsonArray rows = book.value(QStringLiteral("Vendas por filial")).toArray();
    // One header row and three data rows, so data row n of the table is row n counted from 1.
    QCOMPARE(rows.size(), 4);
    const auto cell = [&](int row, int column) {
        return rows.at(row).toArray().at(column).toObject();
    };
    QCOMPARE(cell(0, 2).value(QStringLiteral("value")).toString(), QStringLiteral("Vendas"));
    QCOMPARE(cell(1, 0).value(QStringLiteral("value")).toString(),
             QStringLiteral("Centro; Loja \"1\""));
    QCOMPARE(cell(1, 1).value(QStringLiteral("value")).toString(), QStringLiteral("2026-12-01"));
    QCOMPARE(cell(1, 1).value(QStringLiteral("format")).toString(), QStringLiteral("dd/mm/yyyy"));
    QVERIFY(cell(1, 2).value(QStringLiteral("value")).isDouble());
    // The workbook keeps the full amount and leaves rounding to the cell format, where the CSV
    // writes the rounded text.
    QCOMPARE(cell(1, 2).value(QStringLiteral("value")).toDouble(), 1234567.891);
    QVERIFY(cell(1, 2).value(QStringLiteral("format")).toString().contains(QStringLiteral("R$")));
    // A percent format shows the value times 100, so 12.5 has to be stored as 0.125.
    QCOMPARE(cell(1, 3).value(QStringLiteral("value")).toDouble(), 0.125);
    QCOMPARE(cell(1, 3).value(QStringLiteral("format")).toString(), QStringLiteral("0.00%"));
    QCOMPARE(cell(1, 4).value(QStringLiteral("value")).toDouble(), 321.0);
    // Text stays text in a workbook: a formula-looking name is not a formula.
    QCOMPARE(cell(2, 0).value(QStringLiteral("value")).toString(),
             QStringLiteral("=HYPERLINK(\"x\")"));
    // A missing entry would read as undefined, not null, so the empty date must be reported as a
    // cell that holds nothing.
    QVERIFY(cell(3, 1).value(QStringLiteral("value")).isNull());
}

void TestSpreadsheetWriters::unwritableFolderLeavesNothing_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("csv, read-only folder") << QStringLiteral("csv") << true;
    QTest::newRow("xlsx, read-only folder") << QStringLiteral("xlsx") << true;
    QTest::newRow("csv, folder is a file") << QStringLiteral("csv") << false;
    QTest::newRow("xlsx, folder is a file") << QStringLiteral("xlsx") << false;
}

void TestSpreadsheetWriters::unwritableFolderLeavesNothing()
{
    QFETCH(QString, extension);
    QFETCH(bool, readOnly);
    QTemporaryDir dir;
    QString folder = dir.path();
    if (readOnly) {
        // Without write permission the folder can still be entered and listed, but no file can be
        // created in it.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Root, and any user on Windows (where the attribute does not apply to
        // folders), still writes into it.
        QFile probe(QDir(folder).filePath(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            // Permissions go back before the skip, so that the temporary folder can be cleaned up.
            QFile::setPermissions(
                folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user writes into read-only folders");
        }
    } else {
        // A file where the folder should be.
        folder = dir.filePath(QStringLiteral("relatorios"));
        // The empty file stays on disk after this block, so the path built below runs through a
        // file and cannot be created.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    const QString path = QDir(folder).filePath(QStringLiteral("orvex-vendas.") + extension);
    const std::optional<QString> failure = extension == QStringLiteral("csv")
                                               ? writeCsvFile({salesTable()}, path)
                                               : writeXlsxFile({salesTable()}, path);
    // Restored before the checks, because a failing QVERIFY returns at once and files left in a
    // read-only folder could not be removed.
    QVERIFY(QFile::setPermissions(
        dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QVERIFY(failure);
    QVERIFY(failure->startsWith(QStringLiteral("Nao foi possivel salvar \"orvex-vendas.")));
    // Hidden files are listed too, so a leftover working file with a dot name would show up.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, readOnly ? QStringList() : QStringList{QStringLiteral("relatorios")});
}

void TestSpreadsheetWriters::fileNames()
{
    QCOMPARE(exportFileName(exportFileSlug(QStringLiteral("Vendas")),
                            QDate(2026, 12, 1),
                            QDate(2026, 12, 15),
                            QStringLiteral("xlsx")),
             QStringLiteral("orvex-vendas-2026-12-01_a_2026-12-15.xlsx"));
    QCOMPARE(exportFileSlug(QStringLiteral("Visão Geral")), QStringLiteral("visao-geral"));
    // The outer blanks vanish, and the blank, slash and blank in the middle become a single
    // hyphen.
    QCOMPARE(exportFileSlug(QStringLiteral("  Preço / Filial ")), QStringLiteral("preco-filial"));
}

QTEST_MAIN(TestSpreadsheetWriters)
#include "tst_spreadsheet_writers.moc"

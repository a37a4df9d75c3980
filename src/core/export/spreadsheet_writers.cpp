/*
 * Turns the tables of a page into CSV bytes or an XLSX workbook and puts the result at the wanted
 * path. Both ways end in writeFileAtomically(), so a failed export leaves an existing file as it
 * was. The CSV side builds everything in memory from csvCell() upwards; the XLSX side loads its
 * library on first use, fills one sheet per table in a scratch folder and reads the finished book
 * back. decimalsOf() serves both, so a value has the same number of decimals in either file. The
 * file writers return nullopt on success and a message for the user otherwise.
 */
#include "core/export/spreadsheet_writers.h"

#include "core/formatters/number_formatters.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QSaveFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace orvex {

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kCrLf("\r\n");
constexpr int kMaxSheetName = 31;

// The decimals `value` is written with in `column`.
int decimalsOf(const ExportColumn &column, double value)
{
    switch (column.kind) {
    case ExportColumnKind::money:
        return 2;
    case ExportColumnKind::percent:
    case ExportColumnKind::number:
        // Decided for each value, not for the column: with one decimal and this flag set, 12 is
        // written as "12" and 12.5 as "12,5" in the same CSV column.
        if (column.wholeWithoutDecimals && value == std::trunc(value))
            return 0;
        return std::clamp(column.decimals, 0, 10);
    case ExportColumnKind::text:
    case ExportColumnKind::date:
        break;
    }
    return 0;
}

// A text a spreadsheet would read as a formula is written with a leading
// apostrophe, so an item or store name can never run as one.
QString defusedText(const QString &text)
{
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

// Quotes a field only if it holds the separator, a quote or a line break. Inner quotes are doubled
// before the outer ones are added, or those would be doubled too: a;"b" becomes "a;""b""".
QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvCell(const ExportColumn &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (column.kind) {
    case ExportColumnKind::text:
        // The apostrophe goes in before the quoting, so that it ends up inside the quotes: =A;B
        // becomes "'=A;B".
        return csvField(defusedText(value.toString()));
    case ExportColumnKind::date:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case ExportColumnKind::number:
    case ExportColumnKind::money:
    case ExportColumnKind::percent: {
        const double number = value.toDouble();
        // NaN and infinity have no spreadsheet form and become an empty cell, as in writeSheet().
        if (!std::isfinite(number))
            return {};
        // Rounded as the pages round (halves away from zero), no "-0,00".
        QString text = fixedMagnitude(number, decimalsOf(column, number));
        // The sign depends on the rounded text, not on the number: -0.004 with two decimals rounds
        // to 0.00 and gets no minus.
        if (number < 0 && text.toDouble() != 0)
            text.prepend(QLatin1Char('-'));
        return text.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    }
    return {};
}

QByteArray csvLine(const QStringList &cells)
{
    return cells.join(QLatin1Char(';')).toUtf8() + kCrLf;
}

// Sheet names: at most 31 characters, none of []:*?/\, unique in the book.
QString sheetName(const QString &title, QStringList &used)
{
    QString name = title;
    // Forbidden characters become blanks, and simplified() then merges and trims them, so "A/B: C"
    // turns into "A B C".
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, QLatin1Char(' '));
    name = name.simplified().left(kMaxSheetName);
    if (name.isEmpty())
        name = QStringLiteral("Tabela");
    QString candidate = name;
    // Compared without regard to case, as spreadsheets do for sheet names. The name is cut to make
    // room for the suffix: a full name of 31 characters keeps 27 before " (2)" and 26 before "
    // (10)".
    for (int n = 2; used.contains(candidate, Qt::CaseInsensitive); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        candidate = name.left(kMaxSheetName - suffix.size()) + suffix;
    }
    used.append(candidate);
    return candidate;
}

// libxlsxwriter, with the OpenSSL it links, is loaded when the first workbook
// is written, not with the program: most sessions export none, and binding the
// two libraries is a noticeable part of every start-up.
struct XlsxLibrary
{
    // decltype only takes the signature from the library's header; it does not use the function,
    // so the program need not link to it.
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
    bool loaded = false;
};

template<typename Function> bool bind(QLibrary &library, const char *name, Function &function)
{
    // The target's type comes from the field passed in. A missing symbol leaves the pointer null
    // and gives false.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// The library, or one whose `loaded` is false when it cannot be loaded.
const XlsxLibrary &xlsxLibrary()
{
    // The static runs this once, even with several threads. A failed load is kept as well, so it
    // is not tried again until the program restarts.
    static const XlsxLibrary library = [] {
        XlsxLibrary lxw;
        QLibrary file(QStringLiteral(ORVEX_XLSXWRITER_LIBRARY));
        if (!file.load()) {
            qWarning("Orvex BI: %s", qPrintable(file.errorString()));
            return lxw;
        }
        // The chain stops at the first missing symbol, so `loaded` is true only when each pointer
        // is set. The pointers stay valid after `file` is destroyed, since a QLibrary does not
        // unload its library then.
        lxw.loaded = bind(file, "workbook_new_opt", lxw.workbook_new_opt) &&
                     bind(file, "workbook_add_format", lxw.workbook_add_format) &&
                     bind(file, "workbook_add_worksheet", lxw.workbook_add_worksheet) &&
                     bind(file, "workbook_close", lxw.workbook_close) &&
                     bind(file, "format_set_bold", lxw.format_set_bold) &&
                     bind(file, "format_set_num_format", lxw.format_set_num_format) &&
                     bind(file, "worksheet_write_string", lxw.worksheet_write_string) &&
                     bind(file, "worksheet_write_number", lxw.worksheet_write_number) &&
                     bind(file, "worksheet_write_datetime", lxw.worksheet_write_datetime) &&
                     bind(file, "worksheet_set_column", lxw.worksheet_set_column) &&
                     bind(file, "worksheet_freeze_panes", lxw.worksheet_freeze_panes);
        return lxw;
    }();
    return library;
}

// The formats of one workbook. The library owns them and frees them with the book, so this struct
// must not be carried over to another one.
struct XlsxFormats
{
    lxw_format *header = nullptr;
    lxw_format *money = nullptr;
    lxw_format *date = nullptr;
    // Number and percent formats by their count of decimals, made as cells
    // ask for them: a cell shows as many decimals as the page does.
    std::map<int, lxw_format *> numbers;
    std::map<int, lxw_format *> percents;
};

lxw_format *numberFormat(const XlsxLibrary &lxw, lxw_workbook *book, const char *code)
{
    lxw_format *format = lxw.workbook_add_format(book);
    lxw.format_set_num_format(format, code);
    return format;
}

// "#,##0" or "0%" with `decimals` zeros after the point.
lxw_format *cellFormat(const XlsxLibrary &lxw,
                       lxw_workbook *book,
                       std::map<int, lxw_format *> &made,
                       const QByteArray &whole,
                       const QByteArray &suffix,
                       int decimals)
{
    // One format is shared by all cells of the book with the same number of decimals, instead of
    // adding a new one for each cell.
    auto found = made.find(decimals);
    if (found != made.end())
        return found->second;
    QByteArray code = whole;
    if (decimals > 0)
        code += '.' + QByteArray(decimals, '0');
    code += suffix;
    lxw_format *format = numberFormat(lxw, book, code.constData());
    made.emplace(decimals, format);
    return format;
}

// Measures the title and the cells' plain text in characters and adds 2 for spacing. The clamp
// keeps the column readable: a longest text of 4 gives 10, one of 20 gives 22 and one of 100 gives
// 60.
double columnWidth(const ExportTable &table, int column)
{
    qsizetype widest = table.columns.at(column).title.size();
    for (const QVariantList &row : table.rows) {
        if (column < row.size())
            widest = std::max(widest, row.at(column).toString().size());
    }
    return std::clamp(double(widest) + 2.0, 10.0, 60.0);
}

void writeSheet(const XlsxLibrary &lxw,
                lxw_workbook *book,
                const ExportTable &table,
                XlsxFormats &formats,
                QStringList &usedNames)
{
    const QByteArray name = sheetName(table.title, usedNames).toUtf8();
    lxw_worksheet *sheet = lxw.workbook_add_worksheet(book, name.constData());
    for (int c = 0; c < table.columns.size(); ++c) {
        const ExportColumn &column = table.columns.at(c);
        lxw.worksheet_write_string(
            sheet, 0, lxw_col_t(c), column.title.toUtf8().constData(), formats.header);
        lxw.worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), columnWidth(table, c), nullptr);
    }
    // Keeps the title row in view while the data scrolls below it.
    lxw.worksheet_freeze_panes(sheet, 1, 0);
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVariantList &row = table.rows.at(r);
        // Row 0 holds the column titles, so the table's row 0 lands in sheet row 1.
        const auto sheetRow = lxw_row_t(r + 1);
        // A row shorter than the columns leaves its last cells empty, and cells beyond the last
        // column are ignored.
        for (int c = 0; c < table.columns.size() && c < row.size(); ++c) {
            const QVariant &value = row.at(c);
            if (!value.isValid() || value.isNull())
                continue;
            const ExportColumn &column = table.columns.at(c);
            const auto sheetColumn = lxw_col_t(c);
            switch (column.kind) {
            case ExportColumnKind::text:
                // Written as a string cell, which a spreadsheet does not evaluate, so the text
                // needs no apostrophe as in the CSV.
                lxw.worksheet_write_string(
                    sheet, sheetRow, sheetColumn, value.toString().toUtf8().constData(), nullptr);
                break;
            case ExportColumnKind::date: {
                const QDate date = value.toDate();
                if (!date.isValid())
                    break;
                lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0.0};
                lxw.worksheet_write_datetime(sheet, sheetRow, sheetColumn, &when, formats.date);
                break;
            }
            case ExportColumnKind::number:
            case ExportColumnKind::money:
            case ExportColumnKind::percent: {
                const double number = value.toDouble();
                if (!std::isfinite(number))
                    break;
                const int decimals = decimalsOf(column, number);
                lxw_format *format =
                    column.kind == ExportColumnKind::money ? formats.money
                    : column.kind == ExportColumnKind::percent
                        ? cellFormat(lxw, book, formats.percents, "0", "%", decimals)
                        : cellFormat(lxw, book, formats.numbers, "#,##0", "", decimals);
                // A percent format multiplies by 100 for display: 12.5 percent points are stored
                // as 0.125 and shown as 12.5 %.
                const double stored =
                    column.kind == ExportColumnKind::percent ? number / 100.0 : number;
                lxw.worksheet_write_number(sheet, sheetRow, sheetColumn, stored, format);
                break;
            }
            }
        }
    }
}

} // namespace

QByteArray csvBytes(const QList<ExportTable> &tables)
{
    // The byte order mark lets spreadsheet programs recognise the text as UTF-8 and show accented
    // letters correctly.
    QByteArray bytes = kBom;
    // Titles appear only when there are tables to tell apart; a single table starts directly with
    // its header line. An empty list gives just the byte order mark.
    const bool titled = tables.size() > 1;
    bool first = true;
    for (const ExportTable &table : tables) {
        if (!first)
            bytes += kCrLf;
        first = false;
        if (titled)
            bytes += csvLine({csvField(defusedText(table.title))});
        QStringList header;
        for (const ExportColumn &column : table.columns)
            header.append(csvField(defusedText(column.title)));
        bytes += csvLine(header);
        for (const QVariantList &row : table.rows) {
            QStringList cells;
            // Short rows are padded with empty fields, so each line has as many fields as the
            // header.
            for (int c = 0; c < table.columns.size(); ++c)
                cells.append(c < row.size() ? csvCell(table.columns.at(c), row.at(c)) : QString());
            bytes += csvLine(cells);
        }
    }
    return bytes;
}

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // The order matters: only commit() replaces the target, and it is reached only after the file
    // opened and took all the bytes. A partial write counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return exportWriteFailure(path); // QSaveFile removes its temporary file
    return std::nullopt;
}

std::optional<QString> writeCsvFile(const QList<ExportTable> &tables, const QString &path)
{
    return writeFileAtomically(path, csvBytes(tables));
}

std::optional<QString> writeXlsxFile(const QList<ExportTable> &tables, const QString &path)
{
    const XlsxLibrary &lxw = xlsxLibrary();
    if (!lxw.loaded)
        return exportWriteFailure(path);
    // The library writes to a file name only: build the book in a private
    // folder, then move the finished bytes into place in one step.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return exportWriteFailure(path);
    const QString bookPath = scratch.filePath(QStringLiteral("book.xlsx"));
    // These byte arrays have names so that the raw pointers handed to the library stay valid until
    // the book is closed.
    const QByteArray bookPathBytes = QFile::encodeName(bookPath);
    const QByteArray tmpdir = QFile::encodeName(scratch.path());
    lxw_workbook_options options{};
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *book = lxw.workbook_new_opt(bookPathBytes.constData(), &options);
    if (!book)
        return exportWriteFailure(path);

    XlsxFormats formats;
    formats.header = lxw.workbook_add_format(book);
    lxw.format_set_bold(formats.header);
    // The part after the semicolon is for negative values and puts the minus before the currency
    // sign.
    formats.money = numberFormat(lxw, book, "\"R$\" #,##0.00;-\"R$\" #,##0.00");
    formats.date = numberFormat(lxw, book, "dd/mm/yyyy");

    QStringList usedNames;
    for (const ExportTable &table : tables)
        writeSheet(lxw, book, table, formats, usedNames);
    // A workbook must have at least one sheet; with nullptr the library chooses its name.
    if (tables.isEmpty())
        lxw.workbook_add_worksheet(book, nullptr);
    // Closing is what writes the file, and it frees the book and its formats even when it fails.
    // No path between creating the book and this line returns early, so the book is not leaked.
    if (lxw.workbook_close(book) != LXW_NO_ERROR)
        return exportWriteFailure(path);

    // Declared after `scratch`, so it is closed before the folder is removed; Windows refuses to
    // delete an open file.
    QFile built(bookPath);
    if (!built.open(QIODevice::ReadOnly))
        return exportWriteFailure(path);
    return writeFileAtomically(path, built.readAll());
}

} // namespace orvex

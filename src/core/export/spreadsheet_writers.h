#pragma once

#include "orvex/orvex_app_export.h"

#include "core/export/export_table.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orvex {

// CSV as Excel set to Brazilian Portuguese opens it by a double click: UTF-8
// with a byte-order mark, ";" between cells, "," as decimal separator, no
// thousands separator, dates as dd/MM/yyyy, CRLF line ends. Several tables
// follow one another, each after its title line, a blank line between them.
ORVEX_APP_EXPORT QByteArray csvBytes(const QList<ExportTable> &tables);

// Each writer writes the whole file or nothing: the bytes go to a temporary
// file beside `path` that replaces it only when complete. On failure the
// result is the message for the user and no file is left behind.
ORVEX_APP_EXPORT std::optional<QString> writeCsvFile(const QList<ExportTable> &tables,
                                                     const QString &path);
// An .xlsx workbook with one sheet per table: numbers and dates as real
// cells, money in the "R$" format, percents as percent cells.
ORVEX_APP_EXPORT std::optional<QString> writeXlsxFile(const QList<ExportTable> &tables,
                                                      const QString &path);

// Writes `bytes` to `path` whole or not at all.
ORVEX_APP_EXPORT std::optional<QString> writeFileAtomically(const QString &path,
                                                            const QByteArray &bytes);

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace orvex {

// How a column's cells are written: as text, or as numbers and dates that a
// spreadsheet can compute with.
enum class ExportColumnKind { text, number, money, percent, date };

struct ORVEX_APP_EXPORT ExportColumn
{
    QString title;
    ExportColumnKind kind = ExportColumnKind::text;
    int decimals = 2; // for number columns; money and percent always use 2

    bool operator==(const ExportColumn &) const = default;
};

// One table of a page as a spreadsheet receives it. A cell is a QString,
// a double (percent columns hold percent points: 12.5 for 12,5 %) or a QDate;
// a null QVariant is an empty cell.
struct ORVEX_APP_EXPORT ExportTable
{
    QString title; // the sheet's name; also the CSV section title when there are several
    QList<ExportColumn> columns;
    QList<QVariantList> rows;

    bool isEmpty() const { return rows.isEmpty(); }
    bool operator==(const ExportTable &) const = default;
};

// A file name without the characters file systems refuse, e.g. for a page
// title in "orvex-vendas-2026-12-01_a_2026-12-15.xlsx".
ORVEX_APP_EXPORT QString exportFileSlug(const QString &text);
// "orvex-" + slug + "-" + start + "_a_" + end + "." + extension, dates in ISO form.
ORVEX_APP_EXPORT QString exportFileName(const QString &pageSlug,
                                        QDate start,
                                        QDate end,
                                        const QString &extension);

// The message shown when `path` cannot be written.
ORVEX_APP_EXPORT QString exportWriteFailure(const QString &path);

} // namespace orvex

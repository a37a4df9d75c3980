#pragma once

#include "orvex/orvex_app_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace orvex {

// What an exported page says about itself above the page.
struct ORVEX_APP_EXPORT PagePdfStamp
{
    QString pageTitle;
    QString companyGroup;
    QString stores;
    QString period;
    QDateTime exportedAt;

    QStringList lines() const;
};

// A band of a page, in its own pixels, that a sheet break must not cross:
// from `top` up to (not including) `bottom`.
struct ORVEX_APP_EXPORT PageBand
{
    int top = 0;
    int bottom = 0;

    bool operator==(const PageBand &) const = default;
};

// The bands of `page`: every visible widget that fits in `sheetHeight` is kept
// whole (a card with all its rows); a taller one gives the bands of its
// children instead, and a taller list or table those of its header and rows.
ORVEX_APP_EXPORT QList<PageBand> pageBands(const QWidget *page, int sheetHeight);

// Where each sheet's part of a page `height` tall ends: the first sheet holds
// at most `firstSheet` of it (the stamp is above), the others `nextSheets`.
// Each part ends as low as it can without crossing a band; only where a band
// alone is taller than a sheet is it cut at the sheet's foot.
ORVEX_APP_EXPORT QList<int>
pageSliceEnds(const QList<PageBand> &bands, int height, int firstSheet, int nextSheets);

// Writes `page` whole (every section, not only the part scrolled into view)
// onto A4 sheets, scaled to the sheet's width and continued on as many sheets
// as it needs, the stamp above it. Sheets break between cards and sections,
// never through one that fits on a sheet. Written whole or not at all: the
// result is the message for the user when `path` cannot be written.
ORVEX_APP_EXPORT std::optional<QString>
writePagePdf(QWidget *page, const PagePdfStamp &stamp, const QString &path);

} // namespace orvex

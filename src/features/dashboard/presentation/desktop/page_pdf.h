#pragma once

#include "orvex/orvex_app_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QFontMetrics;
class QWidget;

namespace orvex {

// What an exported page says about itself above the page.
struct ORVEX_APP_EXPORT PagePdfStamp
{
    QString pageTitle;
    QString companyGroup;
    // Every selected store by its short label; none: "Nenhuma filial".
    QStringList stores;
    QString period;
    QDateTime exportedAt;

    // Title, group, stores, period and export time, one line each.
    QStringList lines() const;
    // The same fitted to `width` in `body`'s font: the stores' line wraps
    // between stores (inside a store only when it alone is wider), the
    // others are cut with "…" only where a line alone is wider.
    QStringList wrappedLines(const QFontMetrics &body, int width) const;
};

// The least size of any text on an exported sheet, in points.
inline constexpr qreal kPdfMinimumTextPoints = 8.0;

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

// The smallest text `page` draws as it is laid out now, in its own pixels
// (the font's pixel size times the scale it is painted at); 0 when it draws none.
ORVEX_APP_EXPORT qreal smallestTextPixels(QWidget *page);

// The width at which `page` is laid out on a sheet `sheetPoints` wide so
// that its smallest text comes out at kPdfMinimumTextPoints or more: the
// widest that does, from 1280 (or the page's own width when wider, or its
// maximum when narrower) down to `narrowest`, measured anew at each width
// tried, as narrower forms may use other fonts. The same for every window
// width. `page` is left laid out at the width returned.
ORVEX_APP_EXPORT int pdfLayoutWidth(QWidget *page, qreal sheetPoints, int narrowest = 480);

// Writes `page` whole (every section, not only the part scrolled into view)
// onto A4 sheets, laid out for the time of writing at pdfLayoutWidth() and
// scaled evenly to the sheet's width (charts keep their proportions), and
// continued on as many sheets as it needs, the stamp above it. Sheets break
// between cards and sections, never through one that fits on a sheet. The
// page is laid out at its own width again before this returns; its parent
// does not lay it out meanwhile. Written whole or not at all: the result is
// the message for the user when `path` cannot be written.
ORVEX_APP_EXPORT std::optional<QString>
writePagePdf(QWidget *page, const PagePdfStamp &stamp, const QString &path);

} // namespace orvex

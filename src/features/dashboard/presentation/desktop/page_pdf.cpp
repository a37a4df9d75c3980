#include "features/dashboard/presentation/desktop/page_pdf.h"

#include "core/export/export_table.h"
#include "core/formatters/date_formatters.h"
#include "core/theme/app_theme.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace orvex {

namespace {

constexpr qreal kMarginMm = 12;
constexpr int kStampGap = 12;

void addBand(
    QList<PageBand> &bands, const QWidget *page, const QWidget *widget, int top, int height)
{
    const int y = widget->mapTo(page, QPoint(0, top)).y();
    if (height > 0)
        bands.append({y, y + height});
}

// A list or table taller than a sheet breaks between its rows.
void addRowBands(QList<PageBand> &bands, const QWidget *page, const QAbstractItemView *view)
{
    if (const auto *table = qobject_cast<const QTableView *>(view)) {
        if (table->horizontalHeader()->isVisible())
            addBand(bands, page, table->horizontalHeader(), 0, table->horizontalHeader()->height());
    }
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const QWidget *viewport = view->viewport();
    for (int row = 0, rows = model->rowCount(view->rootIndex()); row < rows; ++row) {
        const QRect rect = view->visualRect(model->index(row, 0, view->rootIndex()));
        if (rect.isValid() && rect.bottom() >= 0 && rect.top() < viewport->height())
            addBand(bands, page, viewport, rect.top(), rect.height());
    }
}

void collectBands(QList<PageBand> &bands,
                  const QWidget *page,
                  const QWidget *parent,
                  int sheetHeight)
{
    const QObjectList &children = parent->children();
    for (const QObject *object : children) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (!child || child->isWindow() || child->isHidden() || child->height() <= 0)
            continue;
        if (child->height() <= sheetHeight) {
            addBand(bands, page, child, 0, child->height());
        } else if (const auto *view = qobject_cast<const QAbstractItemView *>(child)) {
            addRowBands(bands, page, view);
        } else {
            collectBands(bands, page, child, sheetHeight);
        }
    }
}

} // namespace

QList<PageBand> pageBands(const QWidget *page, int sheetHeight)
{
    QList<PageBand> bands;
    if (page)
        collectBands(bands, page, page, sheetHeight);
    return bands;
}

QList<int> pageSliceEnds(const QList<PageBand> &bands, int height, int firstSheet, int nextSheets)
{
    QList<int> ends;
    if (height <= 0)
        return ends;
    firstSheet = std::max(1, firstSheet);
    nextSheets = std::max(1, nextSheets);
    const auto crossed = [&bands](int y) {
        return std::any_of(bands.cbegin(), bands.cend(), [y](const PageBand &band) {
            return band.top < y && y < band.bottom;
        });
    };
    // Every band edge, highest first: a sheet ends at its foot when no band
    // crosses it, else at the first edge above it that no band crosses.
    QList<int> edges;
    edges.reserve(bands.size() * 2);
    for (const PageBand &band : bands)
        edges << band.top << band.bottom;
    std::sort(edges.begin(), edges.end(), std::greater<>());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    int start = 0;
    while (start < height) {
        const int limit = start + (ends.isEmpty() ? firstSheet : nextSheets);
        if (limit >= height) {
            ends.append(height);
            break;
        }
        // Left at the sheet's foot only when every edge above it is crossed
        // by a band taller than a sheet.
        int end = limit;
        if (crossed(limit)) {
            auto edge = std::lower_bound(edges.cbegin(), edges.cend(), limit, std::greater<>());
            bool found = false;
            for (; edge != edges.cend() && *edge > start; ++edge) {
                if (!crossed(*edge)) {
                    end = *edge;
                    found = true;
                    break;
                }
            }
            // The first sheet, shortened by the stamp, may leave the page's
            // first card to the next sheet rather than cut it.
            const bool firstFitsNext = std::all_of(
                bands.cbegin(), bands.cend(), [limit, nextSheets](const PageBand &band) {
                    return !(band.top < limit && limit < band.bottom) || band.bottom <= nextSheets;
                });
            if (!found && ends.isEmpty() && firstFitsNext)
                end = 0;
        }
        ends.append(end);
        start = end;
    }
    return ends;
}

QStringList PagePdfStamp::lines() const
{
    return {QStringLiteral("Solvane Orvex BI · %1").arg(pageTitle),
            QStringLiteral("Grupo: %1").arg(companyGroup),
            QStringLiteral("Filiais: %1").arg(stores),
            QStringLiteral("Período: %1").arg(period),
            QStringLiteral("Exportado em %1 às %2")
                .arg(formatDayMonthYear(exportedAt.date()),
                     exportedAt.toString(QStringLiteral("HH:mm")))};
}

std::optional<QString> writePagePdf(QWidget *page, const PagePdfStamp &stamp, const QString &path)
{
    if (!page || page->width() <= 0 || page->height() <= 0)
        return exportWriteFailure(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return exportWriteFailure(path);
    {
        QPdfWriter writer(&file);
        writer.setTitle(stamp.lines().first());
        writer.setCreator(QStringLiteral("Solvane Orvex BI"));
        // At the screen's resolution the widgets keep their own proportions;
        // the painter's scale then fits the page to the sheet's width.
        writer.setResolution(page->logicalDpiX());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        const QRect sheet = writer.pageLayout().paintRectPixels(writer.resolution());
        QPainter painter;
        if (!painter.begin(&writer))
            return exportWriteFailure(path);

        // The stamp, in the page's own typeface.
        QFont title = AppTheme::font(typeSize::cardTitle, QFont::Bold);
        QFont body = AppTheme::font(typeSize::small);
        int y = 0;
        const QStringList lines = stamp.lines();
        for (int i = 0; i < lines.size(); ++i) {
            painter.setFont(i == 0 ? title : body);
            painter.setPen(i == 0 ? QColor::fromRgba(brand::darkTeal)
                                  : QColor::fromRgba(brand::text));
            const QFontMetrics metrics(painter.font());
            painter.drawText(QRect(0, y, sheet.width(), metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(lines.at(i), Qt::ElideRight, sheet.width()));
            y += metrics.height() + 2;
        }
        y += kStampGap / 2;
        painter.setPen(QPen(QColor::fromRgba(brand::slate), 0.5));
        painter.drawLine(0, y, sheet.width(), y);
        y += kStampGap;

        const qreal scale = std::min<qreal>(1.0, qreal(sheet.width()) / page->width());
        const int sheetHeight = int(sheet.height() / scale);
        const QList<int> ends = pageSliceEnds(pageBands(page, sheetHeight),
                                              page->height(),
                                              int((sheet.height() - y) / scale),
                                              sheetHeight);
        int source = 0;
        int top = y;
        for (qsizetype sheetIndex = 0; sheetIndex < ends.size(); ++sheetIndex) {
            if (sheetIndex > 0) {
                writer.newPage();
                top = 0;
            }
            const int end = ends.at(sheetIndex);
            const int slice = end - source;
            if (slice <= 0)
                continue; // the stamp alone on the first sheet
            painter.save();
            painter.translate(0, top);
            painter.scale(scale, scale);
            painter.setClipRect(QRect(0, 0, page->width(), slice));
            page->render(&painter,
                         QPoint(0, 0),
                         QRegion(0, source, page->width(), slice),
                         QWidget::DrawChildren);
            painter.restore();
            source = end;
        }
        painter.end();
    }
    if (!file.commit())
        return exportWriteFailure(path);
    return std::nullopt;
}

} // namespace orvex

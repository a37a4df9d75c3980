#include "features/dashboard/presentation/desktop/page_pdf.h"

#include "core/export/export_table.h"
#include "core/formatters/date_formatters.h"
#include "core/theme/app_theme.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QTableView>
#include <QTextItem>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvex {

namespace {

constexpr qreal kMarginMm = 12;
constexpr int kStampGap = 12;
// The stamp's title and lines, in points.
constexpr qreal kStampTitlePoints = 12;
constexpr qreal kStampBodyPoints = 9;
// Layout passes a width change may take to settle: a form chosen by width
// may change the height, which may bring a scroll bar, and so on.
constexpr int kSettlePasses = 6;
// The widest a page is laid out for a sheet: the dashboard's content width.
constexpr int kWidest = 1280;

// A paint device that draws nothing and keeps the smallest text painted on
// it, in device pixels: the font's size times the painter's scale.
class TextSizeProbe final : public QPaintDevice
{
public:
    TextSizeProbe(QSize size, int dpi)
        : m_size(size)
        , m_dpi(dpi)
    {}

    qreal smallest() const { return m_engine.smallest; }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / m_dpi);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / m_dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return m_dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine final : public QPaintEngine
    {
    public:
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {}
        bool begin(QPaintDevice *device) override
        {
            m_dpi = device->logicalDpiY();
            return true;
        }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void
        drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
        {}
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            if (item.text().trimmed().isEmpty())
                return;
            const QFont font = item.font();
            const qreal size =
                font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * m_dpi / 72.0;
            const qreal scale = std::sqrt(std::abs(painter()->transform().determinant()));
            if (size > 0 && scale > 0)
                smallest = smallest > 0 ? std::min(smallest, size * scale) : size * scale;
        }
        Type type() const override { return QPaintEngine::User; }

        qreal smallest = 0;

    private:
        int m_dpi = 96;
    };

    QSize m_size;
    int m_dpi;
    mutable Engine m_engine;
};

// Keeps the widgets around a page from laying it out while it is laid out
// for the sheet: its parent's layout would put it back at the parent's
// width, a scroll area around it would resize its content. What they were
// asked meanwhile they are asked again afterwards, once the page is back at
// its own size, on the next turn of the event loop.
class AncestorLayoutHold final : public QObject
{
public:
    explicit AncestorLayoutHold(QWidget *page)
    {
        for (QWidget *at = page->parentWidget(); at; at = at->parentWidget()) {
            m_held.append(at);
            at->installEventFilter(this);
        }
    }
    ~AncestorLayoutHold() override
    {
        for (const QPointer<QWidget> &widget : std::as_const(m_held)) {
            if (!widget)
                continue;
            widget->removeEventFilter(this);
            if (m_asked.contains(widget.data()))
                QCoreApplication::postEvent(widget, new QEvent(QEvent::LayoutRequest));
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::LayoutRequest)
            return false;
        m_asked.insert(watched);
        return true;
    }

private:
    QList<QPointer<QWidget>> m_held;
    QSet<QObject *> m_asked;
};

// Forms chosen on a resize are arranged by the posted layout requests and
// the calls a widget queued for itself.
void settleLayouts()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Lays `page` out `width` wide and as tall as it then needs, until it settles.
void layOutAt(QWidget *page, int width)
{
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        const int height = std::max(page->hasHeightForWidth() ? page->heightForWidth(width)
                                                              : page->sizeHint().height(),
                                    page->minimumSizeHint().height());
        if (page->size() == QSize(width, height) && pass > 0)
            break;
        page->resize(width, std::max(1, height));
        settleLayouts();
    }
}

// Back at the size the page's parent gave it.
void layOutAgain(QWidget *page, QSize size)
{
    page->resize(size);
    settleLayouts();
}

// The stores after "Filiais: ", as many to a line as fit; a store wider
// than a line alone is broken between its words.
QStringList storeLines(const QStringList &stores, const QFontMetrics &metrics, int width)
{
    const QString prefix = QStringLiteral("Filiais: ");
    if (stores.isEmpty())
        return {prefix + QStringLiteral("Nenhuma filial")};
    QStringList lines;
    QString line = prefix;
    bool lineHasStore = false;
    const auto fits = [&metrics, width](const QString &text) {
        return metrics.horizontalAdvance(text) <= width;
    };
    for (qsizetype i = 0; i < stores.size(); ++i) {
        const QString item =
            stores.at(i) + (i + 1 < stores.size() ? QStringLiteral(",") : QString());
        const QString joined = lineHasStore ? line + QLatin1Char(' ') + item : line + item;
        if (fits(joined)) {
            line = joined;
            lineHasStore = true;
            continue;
        }
        if (lineHasStore) {
            lines.append(line);
            line.clear();
        }
        // Word by word when the store alone does not fit either.
        for (const QString &word : item.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString next =
                line.isEmpty() || line == prefix ? line + word : line + QLatin1Char(' ') + word;
            if (fits(next) || line.isEmpty() || line == prefix) {
                line = next;
            } else {
                lines.append(line);
                line = word;
            }
        }
        lineHasStore = true;
    }
    lines.append(line);
    return lines;
}

// Turns a span inside a nested widget into page coordinates, the one system the cuts use. The page
// must be an ancestor of the widget, as mapTo requires.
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
        // Row rectangles are relative to the viewport, so rows scrolled out of it are left out:
        // they are not drawn and must not affect the cuts. A row partly in view counts with its
        // full height.
        if (rect.isValid() && rect.bottom() >= 0 && rect.top() < viewport->height())
            addBand(bands, page, viewport, rect.top(), rect.height());
    }
}

// Walks down until a widget fits on a sheet, then keeps it whole without looking inside. For
// sheets of 1000, a card of 400 is one band, while one of 1500 is opened and its children are
// tried. A tall widget with no children gives no band and may be cut anywhere.
void collectBands(QList<PageBand> &bands,
                  const QWidget *page,
                  const QWidget *parent,
                  int sheetHeight)
{
    const QObjectList &children = parent->children();
    for (const QObject *object : children) {
        const auto *child = qobject_cast<const QWidget *>(object);
        // isHidden tells a widget hidden on its own account from one whose parent is merely not
        // shown, so a page not on screen still gives its bands.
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

// Returns the bottom of each slice, the last being the page height. The first sheet has its own
// height because the stamp takes part of it.
QList<int> pageSliceEnds(const QList<PageBand> &bands, int height, int firstSheet, int nextSheets)
{
    QList<int> ends;
    if (height <= 0)
        return ends;
    // At least one pixel a sheet, so that the limit lies below the start even when the stamp
    // leaves no room.
    firstSheet = std::max(1, firstSheet);
    nextSheets = std::max(1, nextSheets);
    const auto crossed = [&bands](int y) {
        // Strict on both sides: a band from 100 to 200 is crossed at 150 but not at 100 or 200, so
        // cuts may fall on edges.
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
            // With edges in falling order, this finds the first one at or above the limit: for
            // 900, 600, 300 and a limit of 700 it is 600. Edges must lie below the start, or the
            // slice would be empty.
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
            // For a band from 0 to 900, a first sheet of 700 and later ones of 1000, the first end
            // is 0 and the card starts the second sheet. Allowed for the first sheet alone, since
            // repeating it would never advance.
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
            QStringLiteral("Filiais: %1")
                .arg(stores.isEmpty() ? QStringLiteral("Nenhuma filial")
                                      : stores.join(QStringLiteral(", "))),
            QStringLiteral("Período: %1").arg(period),
            QStringLiteral("Exportado em %1 às %2")
                .arg(formatDayMonthYear(exportedAt.date()),
                     exportedAt.toString(QStringLiteral("HH:mm")))};
}

QStringList PagePdfStamp::wrappedLines(const QFontMetrics &body, int width) const
{
    QStringList wrapped;
    const QStringList all = lines();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (i == 2)
            wrapped << storeLines(stores, body, width);
        else
            wrapped << body.elidedText(all.at(i), Qt::ElideRight, width);
    }
    return wrapped;
}

qreal smallestTextPixels(QWidget *page)
{
    if (!page || page->width() <= 0 || page->height() <= 0)
        return 0;
    TextSizeProbe probe(page->size(), page->logicalDpiY());
    QPainter painter(&probe);
    page->render(&painter, QPoint(), QRegion(page->rect()), QWidget::DrawChildren);
    painter.end();
    return probe.smallest();
}

int pdfLayoutWidth(QWidget *page, qreal sheetPoints, int narrowest)
{
    // The widest form first, whatever the window's width: the sheet is the
    // same for every window.
    int width = std::max({narrowest, page->width(), std::min(page->maximumWidth(), kWidest)});
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        layOutAt(page, width);
        // A page of a fixed or least width stays wider than asked.
        if (page->width() > width)
            break;
        const qreal smallest = smallestTextPixels(page);
        if (smallest <= 0)
            break;
        // The sheet shows the page `width` wide in `sheetPoints`.
        const int widest = int(std::floor(smallest * sheetPoints / kPdfMinimumTextPoints));
        if (width <= widest || width <= narrowest)
            break;
        width = std::max(narrowest, widest);
    }
    return page->width();
}

std::optional<QString> writePagePdf(QWidget *page, const PagePdfStamp &stamp, const QString &path)
{
    if (!page || page->width() <= 0 || page->height() <= 0)
        return exportWriteFailure(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return exportWriteFailure(path);
    const QSize shown = page->size();
    {
        QPdfWriter writer(&file);
        writer.setTitle(stamp.lines().first());
        writer.setCreator(QStringLiteral("Solvane Orvex BI"));
        // At the screen's resolution the widgets' fonts given in points keep
        // their screen size in the page's pixels.
        writer.setResolution(page->logicalDpiX());
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        const QRect sheet = writer.pageLayout().paintRectPixels(writer.resolution());
        const qreal pointsPerPixel = 72.0 / writer.resolution();

        const AncestorLayoutHold hold(page);
        const int width = pdfLayoutWidth(page, sheet.width() * pointsPerPixel);

        QPainter painter;
        if (!painter.begin(&writer)) {
            layOutAgain(page, shown);
            return exportWriteFailure(path);
        }

        // The stamp, in the page's own typeface: every store named.
        QFont title = AppTheme::font(typeSize::cardTitle, QFont::Bold);
        title.setPixelSize(qRound(kStampTitlePoints / pointsPerPixel));
        QFont body = AppTheme::font(typeSize::small);
        body.setPixelSize(qRound(kStampBodyPoints / pointsPerPixel));
        int y = 0;
        const QFontMetrics titleMetrics(title, &writer);
        const QFontMetrics bodyMetrics(body, &writer);
        QStringList lines = stamp.wrappedLines(bodyMetrics, sheet.width());
        lines.first() =
            titleMetrics.elidedText(stamp.lines().first(), Qt::ElideRight, sheet.width());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            painter.setFont(i == 0 ? title : body);
            painter.setPen(i == 0 ? QColor::fromRgba(brand::darkTeal)
                                  : QColor::fromRgba(brand::text));
            const QFontMetrics &metrics = i == 0 ? titleMetrics : bodyMetrics;
            painter.drawText(QRect(0, y, sheet.width(), metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter,
                             lines.at(i));
            y += metrics.height() + 2;
        }
        y += kStampGap / 2;
        painter.setPen(QPen(QColor::fromRgba(brand::slate), 0.5));
        painter.drawLine(0, y, sheet.width(), y);
        y += kStampGap;

        // One scale for the whole page: charts keep their proportions.
        const qreal scale = qreal(sheet.width()) / width;
        const int sheetHeight = int(sheet.height() / scale);
        const int firstSheetHeight = int((sheet.height() - y) / scale);
        // Bands as the first sheet holds them: a page that would fit on a
        // whole sheet but not below the stamp starts there, card by card.
        const QList<int> ends = pageSliceEnds(
            pageBands(page, firstSheetHeight), page->height(), firstSheetHeight, sheetHeight);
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
            // No clip of our own: the region given to render() keeps the
            // slice to itself, and the PDF engine intersects a clip of ours
            // wrongly with the clips of the widgets inside (cards after a
            // donut or a benchmark card came out cut).
            page->render(&painter,
                         QPoint(0, 0),
                         QRegion(0, source, page->width(), slice),
                         QWidget::DrawChildren);
            painter.restore();
            source = end;
        }
        painter.end();
        layOutAgain(page, shown);
    }
    if (!file.commit())
        return exportWriteFailure(path);
    return std::nullopt;
}

} // namespace orvex

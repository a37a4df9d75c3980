#include "features/dashboard/presentation/desktop/page_pdf.h"

#include "core/export/export_table.h"
#include "core/theme/app_theme.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QWidget>

#include <algorithm>

namespace orvex {

namespace {

constexpr qreal kMarginMm = 12;
constexpr int kStampGap = 12;

} // namespace

QStringList PagePdfStamp::lines() const
{
    return {QStringLiteral("Solvane Orvex BI · %1").arg(pageTitle),
            QStringLiteral("Grupo: %1").arg(companyGroup),
            QStringLiteral("Filiais: %1").arg(stores),
            QStringLiteral("Período: %1").arg(period),
            QStringLiteral("Exportado em %1")
                .arg(exportedAt.toString(QStringLiteral("dd/MM/yyyy 'às' HH:mm")))};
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
        int source = 0;
        int top = y;
        while (source < page->height()) {
            const int slice =
                std::min(page->height() - source, int((sheet.height() - top) / scale));
            painter.save();
            painter.translate(0, top);
            painter.scale(scale, scale);
            painter.setClipRect(QRect(0, 0, page->width(), slice));
            page->render(&painter,
                         QPoint(0, 0),
                         QRegion(0, source, page->width(), slice),
                         QWidget::DrawChildren);
            painter.restore();
            source += slice;
            if (source < page->height()) {
                writer.newPage();
                top = 0;
            }
        }
        painter.end();
    }
    if (!file.commit())
        return exportWriteFailure(path);
    return std::nullopt;
}

} // namespace orvex

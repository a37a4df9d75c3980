/*
 * Measures, places and paints a product's price, with a rounded pill for a pending new price.
 * priceCellContent picks the text, color and pill; priceCellSize and layoutPriceCell work out the
 * geometry from that content, and paintPriceCell draws it on the caller's painter.
 * PriceWithPending wraps the same functions in a widget, so its size hints, painting and tooltip
 * area agree. The functions keep no state, so fonts and the trimmed text must match between
 * measuring and drawing.
 */
#include "features/dashboard/presentation/screens/operacional/price_cell.h"

#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/operacional_formatters.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace orvex::detail {

namespace {

constexpr int kPillPadX = 8;
constexpr int kPillPadY = 3;
constexpr int kGap = 8;
constexpr int kCompactGap = 4;

QFont priceFont(bool compact)
{
    return AppTheme::font(compact ? typeSize::small + 1 : typeSize::body, QFont::Bold);
}

QFont pillFont(bool compact)
{
    return AppTheme::font(compact ? typeSize::small - 1 : typeSize::small, QFont::Bold);
}

QSize textSize(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// Text plus padding on both sides: a text of 100 by 14 pixels gives a pill of 116 by 20.
QSize pillSize(const QString &text, bool compact)
{
    const QSize inner = textSize(pillFont(compact), text);
    return {inner.width() + 2 * kPillPadX, inner.height() + 2 * kPillPadY};
}

// Beside the price when both fit on the line, under it otherwise.
bool pillBeside(const PriceCellContent &content, bool compact, int width)
{
    // Compact cells always stack, which is why the width below is measured with the regular font
    // only.
    if (compact || !content.pill)
        return false;
    // A price 70 wide and a pill 150 wide need 70 + 8 + 150 = 228 pixels: at 228 they share the
    // line, at 227 the pill goes under.
    const int needed = textSize(priceFont(false), content.text.trimmed()).width() + kGap +
                       pillSize(*content.pill, false).width();
    return needed <= width;
}

} // namespace

// The order of the checks matters: a missing record hides everything else, and a zero price counts
// as missing only when no change is pending. With one pending, the zero is shown as a price next
// to its pill.
PriceCellContent priceCellContent(const StoreProductPrice &product, bool hasPriceRecord)
{
    if (!hasPriceRecord)
        return {QStringLiteral("Sem cadastro de preço"), brand::slate, std::nullopt};
    // The pending state alone is not enough; without a value there would be nothing to put in the
    // pill.
    const bool pending = product.hasPendingPriceChange() && product.pendingPrice;
    if (!pending && product.currentPrice == 0)
        return {QStringLiteral("Sem preço de venda"), brand::amber, std::nullopt};
    PriceCellContent content{operacional::formatCurrency(product.currentPrice), brand::green, {}};
    if (pending)
        content.pill = QStringLiteral("Alterar para ") +
                       operacional::formatCurrency(*product.pendingPrice).trimmed();
    return content;
}

// The available width only decides between side by side and stacked. The result may be wider than
// it when the price or the pill alone does not fit.
QSize priceCellSize(const PriceCellContent &content, bool compact, int availableWidth)
{
    const QSize price = textSize(priceFont(compact), content.text.trimmed());
    if (!content.pill)
        return price;
    const QSize pill = pillSize(*content.pill, compact);
    if (pillBeside(content, compact, availableWidth))
        return {price.width() + kGap + pill.width(), std::max(price.height(), pill.height())};
    return {std::max(price.width(), pill.width()),
            price.height() + (compact ? kCompactGap : kGap / 2) + pill.height()};
}

PriceCellLayout layoutPriceCell(const PriceCellContent &content, bool compact, const QRect &rect)
{
    const QSize whole = priceCellSize(content, compact, rect.width());
    // Centers the block, but never above the rect: 24 pixels in a height of 40 start 8 down, while
    // 44 in a height of 20 start at the top and run over the bottom.
    const int top = rect.top() + std::max(0, (rect.height() - whole.height()) / 2);
    const QSize price = textSize(priceFont(compact), content.text.trimmed());
    if (!content.pill)
        return {QRect(rect.left(), top, rect.width(), price.height()), {}};
    const QSize pill = pillSize(*content.pill, compact);
    if (pillBeside(content, compact, rect.width()))
        return {QRect(rect.left(),
                      top + (whole.height() - price.height()) / 2,
                      price.width(),
                      price.height()),
                QRect(rect.left() + price.width() + kGap,
                      top + (whole.height() - pill.height()) / 2,
                      pill.width(),
                      pill.height())};
    const int pillTop = top + price.height() + (compact ? kCompactGap : kGap / 2);
    // The price takes the full width, but the pill keeps its own, because this rect is also the
    // tooltip's hit area.
    return {QRect(rect.left(), top, rect.width(), price.height()),
            QRect(rect.left(), pillTop, pill.width(), pill.height())};
}

void paintPriceCell(QPainter &painter,
                    const QRect &rect,
                    const PriceCellContent &content,
                    bool compact)
{
    const PriceCellLayout layout = layoutPriceCell(content, compact, rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(priceFont(compact));
    painter.setPen(QColor::fromRgba(content.color));
    painter.drawText(layout.price,
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     content.text.trimmed());
    if (content.pill) {
        // The 1 pixel outline is centered on its path, so half a pixel is taken off each side to
        // keep it inside the pill's rect.
        const QRectF pill = QRectF(layout.pill).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
        painter.fillPath(path, tinted(brand::amber, 0.14));
        painter.setPen(QPen(tinted(brand::amber, 0.5), 1));
        painter.drawPath(path);
        painter.setFont(pillFont(compact));
        painter.setPen(QColor::fromRgba(brand::amber).darker(125));
        painter.drawText(layout.pill, Qt::AlignCenter | Qt::TextSingleLine, *content.pill);
    }
    painter.restore();
}

PriceWithPending::PriceWithPending(const StoreProductPrice &product,
                                   bool compact,
                                   bool hasPriceRecord,
                                   QWidget *parent)
    : QWidget(parent)
    , m_content(priceCellContent(product, hasPriceRecord))
    , m_compact(compact)
{
    setObjectName(QStringLiteral("priceWithPending"));
    // The text is painted rather than held in a label, so assistive tools can read it only from
    // this name.
    setAccessibleName(m_content.pill ? m_content.text.trimmed() + QLatin1Char(' ') + *m_content.pill
                                     : m_content.text.trimmed());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height depends on whether the pill fits beside the price, so the layout has to ask again
    // for each width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize PriceWithPending::sizeHint() const
{
    return priceCellSize(m_content, m_compact);
}

QSize PriceWithPending::minimumSizeHint() const
{
    // With no width available the pill never fits beside the price, so this is the narrowest form,
    // the stacked one.
    return priceCellSize(m_content, m_compact, 0);
}

int PriceWithPending::heightForWidth(int width) const
{
    return priceCellSize(m_content, m_compact, width).height();
}

void PriceWithPending::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPriceCell(painter, rect(), m_content, m_compact);
}

bool PriceWithPending::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Without a pill its rect is null and contains no point, so the tooltip is hidden
        // everywhere on the cell.
        if (layoutPriceCell(m_content, m_compact, rect()).pill.contains(help->pos()))
            QToolTip::showText(help->globalPos(), kPendingPriceTooltip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace orvex::detail

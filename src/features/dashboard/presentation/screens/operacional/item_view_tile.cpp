#include "features/dashboard/presentation/screens/operacional/item_view_tile.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/presentation/screens/operacional/item_formatters.h"
#include "features/dashboard/presentation/screens/operacional/product_thumb.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvex::detail {

using namespace operacional;

namespace {

constexpr int kPad = 14;
constexpr int kThumb = 42;
constexpr int kChevron = 28;
constexpr int kFlowGapX = 14;
constexpr int kFlowGapY = 6;
constexpr int kTitleGap = 4;

QFont titleFont()
{
    return AppTheme::font(typeSize::body, QFont::Bold);
}

QFont subtitleFont()
{
    return AppTheme::font(typeSize::small);
}

} // namespace

ItemTileHeader::ItemTileHeader(const ItemView &item, ProductPhotoLoader *photos, QWidget *parent)
    : QWidget(parent)
    , m_title(item.product().displayDescription())
{
    setObjectName(QStringLiteral("itemTileHeader"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_title);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    const StoreProductPrice &product = item.product();
    m_thumb = new ProductThumb(product.photoUrl, kThumb, photos, this);
    m_thumb->move(kPad, kPad);
    m_segments = {QStringLiteral("Código interno: ") + _dash(product.productCode),
                  QStringLiteral("Barras: ") + _dash(product.barcode),
                  QStringLiteral("UN: ") + _dash(product.unit)};
    if (item.rows.size() > 1) {
        m_segments.append(QString::number(item.rows.size()) + QStringLiteral(" filiais"));
    } else {
        const ProductWithStore &row = item.rows.constFirst();
        m_price = priceCellContent(row.product, row.hasPriceRecord);
        m_chip = new QPushButton(icon(QStringLiteral("edit")), _regularPriceActionLabel(row), this);
        m_chip->setObjectName(QStringLiteral("itemPriceChip"));
        m_chip->setToolTip(_regularPriceActionTooltip(row));
        m_chip->setEnabled(row.hasPriceRecord);
        m_chip->setCursor(Qt::PointingHandCursor);
        m_chip->setIconSize(QSize(16, 16));
        m_chip->setFont(AppTheme::font(typeSize::small, QFont::DemiBold));
        m_chip->setStyleSheet(QStringLiteral(
            "QPushButton { color: #007D83; background: rgba(0,125,131,0.07);"
            " border: 1px solid rgba(0,125,131,0.35); border-radius: 8px; padding: 3px 10px; }"
            "QPushButton:hover { background: rgba(0,125,131,0.14); }"
            "QPushButton:disabled { color: #94A3B8; background: transparent;"
            " border-color: #E2E8F0; }"));
        connect(m_chip, &QPushButton::clicked, this, &ItemTileHeader::editRequested);
    }
}

ItemTileHeader::Placed ItemTileHeader::place(int width) const
{
    if (width == m_cachedWidth)
        return m_cached;
    Placed placed;
    const int left = kPad + kThumb + 12;
    const int textWidth = std::max(60, width - left - kPad - kChevron);

    // The description on at most two lines, the second cut with an ellipsis.
    const QFont title = titleFont();
    const QFontMetrics titleMetrics(title);
    QTextLayout layout(m_title, title);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    first.setLineWidth(textWidth);
    const QString firstText = m_title.mid(first.textStart(), first.textLength()).trimmed();
    const QString rest = m_title.mid(first.textStart() + first.textLength()).trimmed();
    layout.endLayout();
    placed.titleLines.append(firstText);
    if (!rest.isEmpty())
        placed.titleLines.append(titleMetrics.elidedText(rest, Qt::ElideRight, textWidth));
    int y = kPad + int(placed.titleLines.size()) * titleMetrics.lineSpacing() + kTitleGap;

    // The subtitle's pieces flow left to right and wrap.
    const QFontMetrics small(subtitleFont());
    int x = left;
    int lineHeight = 0;
    auto put = [&](QSize size) {
        if (x > left && x + size.width() > left + textWidth) {
            x = left;
            y += lineHeight + kFlowGapY;
            lineHeight = 0;
        }
        const QRect rect(x, y, std::min(size.width(), textWidth), size.height());
        x += rect.width() + kFlowGapX;
        lineHeight = std::max(lineHeight, size.height());
        return rect;
    };
    for (const QString &segment : m_segments)
        placed.segments.append(put({small.horizontalAdvance(segment) + 6, small.height() + 4}));
    if (m_price)
        placed.price = put(priceCellSize(*m_price, false, textWidth));
    if (m_chip)
        placed.chip = put(m_chip->sizeHint());
    // Pieces of one line share its middle.
    const int bottom = y + lineHeight;
    placed.height = std::max(kPad + kThumb + kPad, bottom + kPad);
    m_cachedWidth = width;
    m_cached = placed;
    return placed;
}

int ItemTileHeader::heightForWidth(int width) const
{
    return place(width).height;
}

QSize ItemTileHeader::sizeHint() const
{
    return {480, heightForWidth(480)};
}

QSize ItemTileHeader::minimumSizeHint() const
{
    return {240, kPad + kThumb + kPad};
}

void ItemTileHeader::setExpanded(bool expanded)
{
    m_expanded = expanded;
    update();
}

void ItemTileHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const Placed placed = place(width());
    if (m_chip)
        m_chip->setGeometry(placed.chip);
    m_thumb->move(kPad, std::min(kPad, (placed.height - kThumb) / 2));
}

void ItemTileHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Placed placed = place(width());
    const int left = kPad + kThumb + 12;
    const QFont title = titleFont();
    const QFontMetrics titleMetrics(title);
    painter.setFont(title);
    painter.setPen(QColor::fromRgba(brand::text));
    for (qsizetype i = 0; i < placed.titleLines.size(); ++i)
        painter.drawText(
            QPoint(left, kPad + titleMetrics.ascent() + int(i) * titleMetrics.lineSpacing()),
            placed.titleLines.at(i));

    painter.setFont(subtitleFont());
    painter.setPen(QColor::fromRgba(brand::slate));
    for (qsizetype i = 0; i < placed.segments.size(); ++i)
        painter.drawText(
            placed.segments.at(i),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(painter.font())
                .elidedText(m_segments.at(i), Qt::ElideRight, placed.segments.at(i).width()));
    if (m_price)
        paintPriceCell(painter, placed.price, *m_price, false);

    const QRectF chevron(width() - kPad - 24, kPad + (kThumb - 24) / 2.0, 24, 24);
    paintIcon(painter,
              chevron,
              m_expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
              QColor::fromRgba(brand::slate));
    if (hasFocus()) {
        painter.setPen(QPen(tinted(brand::teal, 0.6), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(2, 2, -2, -2), radius::card - 2, radius::card - 2);
    }
}

void ItemTileHeader::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit toggled();
    QWidget::mouseReleaseEvent(event);
}

void ItemTileHeader::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit toggled();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ItemTileHeader::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Placed placed = place(width());
        if (m_price && layoutPriceCell(*m_price, false, placed.price).pill.contains(help->pos()))
            QToolTip::showText(help->globalPos(), kPendingPriceTooltip, this);
        else if (placed.titleLines.size() > 1 && placed.titleLines.last().endsWith(QChar(0x2026)))
            QToolTip::showText(help->globalPos(), m_title, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

ItemViewTile::ItemViewTile(ItemView item,
                           bool storeTable,
                           int year,
                           EditRow onEdit,
                           ProductPhotoLoader *photos,
                           QWidget *parent)
    : QWidget(parent)
    , m_item(std::move(item))
    , m_storeTable(storeTable)
    , m_year(year)
    , m_onEdit(std::move(onEdit))
{
    setObjectName(QStringLiteral("itemViewTile"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_header = new ItemTileHeader(m_item, photos, this);
    m_layout->addWidget(m_header);
    connect(m_header, &ItemTileHeader::toggled, this, [this] { setExpanded(!m_expanded); });
    connect(m_header, &ItemTileHeader::editRequested, this, [this] {
        if (m_onEdit)
            m_onEdit(m_item.rows.constFirst());
    });
}

void ItemViewTile::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    if (expanded && !m_body)
        buildBody();
    if (m_body)
        m_body->setVisible(expanded);
    m_header->setExpanded(expanded);
    update();
}

void ItemViewTile::buildBody()
{
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("itemTileBody"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(kPad, 0, kPad, kPad);
    column->setSpacing(10);
    if (m_storeTable)
        column->addWidget(buildItemStoresTable(m_item.rows, m_onEdit));
    else
        column->addWidget(buildSingleStoreDetails(m_item.rows.constFirst(), m_onEdit));
    if (hasMovementsIn(m_item.rows, m_year))
        column->addWidget(buildMonthlyMovementGrid(m_item.rows, m_year));
    m_layout->addWidget(m_body);
}

void ItemViewTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, radius::card - 2, radius::card - 2);
    painter.fillPath(path,
                     m_expanded ? QColor::fromRgba(brand::surface) : QColor(255, 255, 255, 215));
    painter.setPen(
        QPen(m_expanded ? tinted(brand::teal, 0.35) : QColor::fromRgba(brand::border), 1));
    painter.drawPath(path);
}

} // namespace orvex::detail

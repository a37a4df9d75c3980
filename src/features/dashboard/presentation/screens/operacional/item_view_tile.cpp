/*
 * Draws one item as an expandable tile: a header with the photo, description, codes and, for a
 * single-row item, its price and edit button, above a body of tables made by a callback. The
 * header's geometry comes from one function of its width, which sizing, resizing, painting and
 * tooltips share, so what is drawn, clicked and hovered lines up. That function caches its result
 * by width alone, which relies on the header's texts, price and button staying as the constructor
 * set them. An edit click travels from the button through the header's signal to the tile, which
 * calls the edit callback with the item's first row.
 */
#include "features/dashboard/presentation/screens/operacional/item_view_tile.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "core/ui/plain_text.h"
#include "features/dashboard/presentation/screens/operacional/item_formatters.h"
#include "features/dashboard/presentation/screens/operacional/product_photo.h"
#include "features/dashboard/presentation/screens/operacional/product_thumb.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace orvex::detail {

using namespace operacional;

namespace {

// The tile's header row already keeps 12 by 10 around the header.
constexpr int kPadX = 2;
constexpr int kPadY = 4;
// With the side padding and a gap of 12, the text column starts at 2 + 42 + 12 = 56; place() and
// paintEvent() each work out this sum and must agree.
constexpr int kThumb = 42;
constexpr int kFlowGapX = 14;
constexpr int kFlowGapY = 6;
constexpr int kTitleGap = 4;

// Measuring, line breaking and painting all take the title's font from here: with different fonts
// the computed breaks would no longer fit the drawn text.
QFont titleFont()
{
    return AppTheme::font(typeSize::body, QFont::Bold);
}

QFont subtitleFont()
{
    return AppTheme::font(typeSize::small);
}

} // namespace

// Needs at least one row in the item: anything but several rows takes the branch that reads the
// first one. The price and the button exist just in that branch, so the other methods test for
// them before use.
ItemTileHeader::ItemTileHeader(const ItemView &item, ProductPhotoLoader *photos, QWidget *parent)
    : QWidget(parent)
    , m_title(item.product().displayDescription())
{
    setObjectName(QStringLiteral("itemTileHeader"));
    setAccessibleName(m_title);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    const StoreProductPrice &product = item.product();
    // Without a loader or with a blank address m_photos is not set here, and askForPhoto() then
    // returns at once.
    if (photos && !product.photoUrl.trimmed().isEmpty()) {
        m_photos = photos;
        m_photo = product.photoUrl;
    }
    m_segments = {QStringLiteral("Código interno: ") + dashIfBlank(product.productCode),
                  QStringLiteral("Barras: ") + dashIfBlank(product.barcode),
                  QStringLiteral("UN: ") + dashIfBlank(product.unit)};
    if (item.rows.size() > 1) {
        m_segments.append(QString::number(item.rows.size()) + QStringLiteral(" filiais"));
    } else {
        const ProductWithStore &row = item.rows.constFirst();
        m_price = priceCellContent(row.product, row.hasPriceRecord);
        m_chip = new QPushButton(icon(QStringLiteral("edit")), regularPriceActionLabel(row), this);
        m_chip->setObjectName(QStringLiteral("itemPriceChip"));
        m_chip->setToolTip(regularPriceActionTooltip(row));
        m_chip->setEnabled(row.hasPriceRecord);
        m_chip->setCursor(Qt::PointingHandCursor);
        m_chip->setIconSize(QSize(16, 16));
        m_chip->setFont(AppTheme::font(typeSize::small, QFont::DemiBold));
        // Styled by the page's one style sheet (itemTileStyleSheet()).
        connect(m_chip, &QPushButton::clicked, this, &ItemTileHeader::editRequested);
    }
}

// Measures the texts once, on the first place() call, because their widths don't depend on the
// header's width. The price cell is measured in both arrangements so that place() can choose
// between them for each width.
void ItemTileHeader::measure() const
{
    if (m_measured)
        return;
    m_measured = true;
    m_titleWidth = QFontMetrics(titleFont()).horizontalAdvance(m_title);
    const QFontMetrics small(subtitleFont());
    // Keeps the same order as m_segments: paintEvent() looks up both lists with one index.
    for (const QString &segment : m_segments)
        m_segmentWidths.append(small.horizontalAdvance(segment));
    if (m_price) {
        m_priceBeside = priceCellSize(*m_price, false);
        m_priceStacked = priceCellSize(*m_price, false, 0);
    }
}

// Lays out the whole header for a width: title lines, then the code pieces, price and button in
// one wrapping flow, and the height they need.
ItemTileHeader::Placed ItemTileHeader::place(int width) const
{
    if (width == m_cachedWidth)
        return m_cached;
    measure();
    Placed placed;
    const int left = kPadX + kThumb + 12;
    // The floor of 60 keeps the column usable in a very narrow header; at a width of 100 the
    // remainder would be 42, so the text column runs past the right edge instead.
    const int textWidth = std::max(60, width - left - kPadX);

    // The description on at most two lines, the second cut with an ellipsis.
    const QFont title = titleFont();
    const QFontMetrics titleMetrics(title);
    if (m_titleWidth <= textWidth) {
        placed.titleLines.append(m_title);
    } else {
        QTextLayout layout(m_title, title);
        layout.beginLayout();
        // Just the first line is broken by the layout; whatever follows it is taken as one string
        // and shortened to fit the second line.
        QTextLine first = layout.createLine();
        first.setLineWidth(textWidth);
        const QString firstText = m_title.mid(first.textStart(), first.textLength()).trimmed();
        const QString rest = m_title.mid(first.textStart() + first.textLength()).trimmed();
        layout.endLayout();
        placed.titleLines.append(firstText);
        if (!rest.isEmpty())
            placed.titleLines.append(titleMetrics.elidedText(rest, Qt::ElideRight, textWidth));
    }
    int y = kPadY + int(placed.titleLines.size()) * titleMetrics.lineSpacing() + kTitleGap;

    // The subtitle's pieces flow left to right and wrap.
    const int segmentHeight = QFontMetrics(subtitleFont()).height() + 4;
    int x = left;
    int lineHeight = 0;
    auto put = [&](QSize size) {
        // A piece that starts a line never wraps, so one wider than the column is narrowed to it
        // rather than leaving an empty line. For example, with left 56 and a column of 200, a
        // piece of 120 puts the next at 56 + 120 + 14 = 190; one of 90 would end at 280, past 256,
        // and moves down.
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
    for (const int segmentWidth : std::as_const(m_segmentWidths))
        placed.segments.append(put({segmentWidth + 6, segmentHeight}));
    // Beside the price when both fit on the line, under it otherwise (as priceCellSize).
    if (m_price)
        placed.price = put(m_priceBeside.width() <= textWidth ? m_priceBeside : m_priceStacked);
    if (m_chip)
        placed.chip = put(m_chip->sizeHint());
    // Pieces of one line share its middle.
    const int bottom = y + lineHeight;
    // The thumbnail sets the least height, 4 + 42 + 4 = 50: text ending at 44 would need 48 and
    // still gets 50, while text ending at 70 gets 74.
    placed.height = std::max(kPadY + kThumb + kPadY, bottom + kPadY);
    m_cachedWidth = width;
    m_cached = placed;
    return placed;
}

int ItemTileHeader::heightForWidth(int width) const
{
    // Layouts ask at a few widths in turn (the scroll area's with and without
    // its scroll bar, the size hint's): remember the last few.
    for (const auto &[known, height] : m_heights) {
        if (known == width)
            return height;
    }
    const int height = place(width).height;
    // Overwrites the entries in rotation, so the oldest remembered width gives way first.
    m_heights[m_nextHeight] = {width, height};
    m_nextHeight = (m_nextHeight + 1) % int(m_heights.size());
    return height;
}

QSize ItemTileHeader::sizeHint() const
{
    // The height depends on the width, so the hint picks 480 and gives the height that belongs to
    // it.
    return {480, heightForWidth(480)};
}

QSize ItemTileHeader::minimumSizeHint() const
{
    return {240, kPadY + kThumb + kPadY};
}

void ItemTileHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const Placed placed = place(width());
    // No layout manages the button; it is put here into the same placement from which paintEvent()
    // draws the price beside it.
    if (m_chip)
        m_chip->setGeometry(placed.chip);
}

QRect ItemTileHeader::thumbRect() const
{
    return {kPadX, kPadY, kThumb, kThumb};
}

void ItemTileHeader::askForPhoto()
{
    // Asked when first painted, so only the tiles someone scrolls to fetch and decode photos.
    if (!m_photos)
        return;
    ProductPhotoLoader *photos = m_photos;
    // Cleared before loading, so later paints, including the one the arriving image triggers,
    // don't ask again.
    m_photos = nullptr;
    photos->load(m_photo, this, [this](const QImage &image) {
        m_image = image;
        update(thumbRect());
    });
}

void ItemTileHeader::paintEvent(QPaintEvent *)
{
    askForPhoto();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ProductThumb::paintThumb(painter, thumbRect(), m_image);
    const Placed placed = place(width());
    const int left = kPadX + kThumb + 12;
    const QFont title = titleFont();
    const QFontMetrics titleMetrics(title);
    painter.setFont(title);
    painter.setPen(QColor::fromRgba(brand::text));
    for (qsizetype i = 0; i < placed.titleLines.size(); ++i)
        painter.drawText(
            QPoint(left, kPadY + titleMetrics.ascent() + int(i) * titleMetrics.lineSpacing()),
            placed.titleLines.at(i));

    painter.setFont(subtitleFont());
    painter.setPen(QColor::fromRgba(brand::slate));
    for (qsizetype i = 0; i < placed.segments.size(); ++i) {
        const QRect &rect = placed.segments.at(i);
        // The rectangle is the text's width plus 6 unless the column narrowed it, so this holds
        // just for pieces too wide for the column.
        const bool cut = m_segmentWidths.at(i) > rect.width();
        painter.drawText(rect,
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         cut ? QFontMetrics(painter.font())
                                   .elidedText(m_segments.at(i), Qt::ElideRight, rect.width())
                             : m_segments.at(i));
    }
    if (m_price)
        paintPriceCell(painter, placed.price, *m_price, false);
}

bool ItemTileHeader::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Placed placed = place(width());
        // The price pill comes first; elsewhere on the header the full description shows if its
        // second line ends in an ellipsis. Otherwise a tooltip still open is hidden.
        if (m_price && layoutPriceCell(*m_price, false, placed.price).pill.contains(help->pos()))
            QToolTip::showText(help->globalPos(), kPendingPriceTooltip, this);
        else if (placed.titleLines.size() > 1 && placed.titleLines.last().endsWith(QChar(0x2026)))
            QToolTip::showText(help->globalPos(), plainToolTip(m_title), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// The base class is initialised before the members, so the header reads the item before it is
// moved into m_item. The body callback uses m_item, m_year and m_onEdit, so it must not run until
// the constructor's initialisers are done.
ItemViewTile::ItemViewTile(ItemView item,
                           bool storeTable,
                           int year,
                           EditRow onEdit,
                           ProductPhotoLoader *photos,
                           QWidget *parent)
    : ExpandableTile(
          new ItemTileHeader(item, photos),
          [this](QWidget *bodyParent) { return buildBody(bodyParent); },
          parent)
    , m_item(std::move(item))
    , m_storeTable(storeTable)
    , m_year(year)
    , m_onEdit(std::move(onEdit))
{
    setObjectName(QStringLiteral("itemViewTile"));
    // Product id 7 with code A1 gives the key "item/7/A1".
    setKey(QStringLiteral("item/") + m_item.product().productId + QLatin1Char('/') +
           m_item.product().productCode);
    // The header wraps on narrow widths: the tile's height follows its width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(header(), &ItemTileHeader::editRequested, this, [this] {
        // The callback may be empty, and calling an empty std::function throws. The header's
        // button exists just for a single-row item, so the first row is the one shown.
        if (m_onEdit)
            m_onEdit(m_item.rows.constFirst());
    });
    // The frame's fill and border colour depend on the expanded state, so a change needs a
    // repaint.
    connect(this, &ExpandableTile::expandedChanged, this, [this] { update(); });
}

QWidget *ItemViewTile::buildBody(QWidget *parent)
{
    // Each widget is made in its place: moving a built table under the page's
    // style sheet would restyle every one of its parts again.
    auto *body = new QWidget(parent);
    body->setObjectName(QStringLiteral("itemTileBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(kPadX, 0, kPadX, kPadX);
    column->setSpacing(10);
    if (m_storeTable)
        column->addWidget(buildItemStoresTable(m_item.rows, m_onEdit, body));
    else
        column->addWidget(buildSingleStoreDetails(m_item.rows.constFirst(), m_onEdit, body));
    // The month grid sits under the store table, below what an opening shows
    // at first: it follows once the frame with the opened tile is painted (a
    // timer of 0 ms would run before the frame's update request), while the
    // opening's animation is still under way.
    if (hasMovementsIn(m_item.rows, m_year)) {
        // With the body as context, the timer's call is dropped if the body is destroyed first.
        // The rows and year are captured by value, so the call doesn't reach back into the tile.
        QTimer::singleShot(1, body, [body, column, rows = m_item.rows, year = m_year] {
            column->addWidget(buildMonthlyMovementGrid(rows, year, body));
        });
    }
    return body;
}

void ItemViewTile::paintEvent(QPaintEvent *event)
{
    {
        // The enclosing block ends this painter before the base class paints, since a widget can
        // have just one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards centres the 1-pixel border on the outermost pixels; on the widget's
        // very edge, half of it would be cut off.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(frame, radius::card - 2, radius::card - 2);
        painter.fillPath(
            path, isExpanded() ? QColor::fromRgba(brand::surface) : QColor(255, 255, 255, 215));
        painter.setPen(
            QPen(isExpanded() ? tinted(brand::teal, 0.35) : QColor::fromRgba(brand::border), 1));
        painter.drawPath(path);
    }
    // The hover tint and the focus ring over the frame.
    ExpandableTile::paintEvent(event);
}

} // namespace orvex::detail

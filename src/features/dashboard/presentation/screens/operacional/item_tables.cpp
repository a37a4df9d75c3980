/*
 * Shows an item's prices, costs and monthly movements per store in tables that are as tall as
 * their content. Two read-only models feed one view class: the models answer custom roles, and the
 * shared delegate decides from the roles that come back valid whether to draw a price, an edit
 * button, a movement or plain text. A click on the edit button travels from the delegate through
 * the view's signal to the callback given to the builder function. Column widths are worked out
 * when the view is polished, by a cheaper measure that has to agree with the delegate's drawing.
 */
#include "features/dashboard/presentation/screens/operacional/item_tables.h"

#include "core/theme/app_theme.h"
#include "core/ui/icon_button.h"
#include "core/ui/material_icon.h"
#include "core/ui/plain_text.h"
#include "features/dashboard/presentation/operacional_formatters.h"
#include "features/dashboard/presentation/screens/operacional/item_formatters.h"
#include "features/dashboard/presentation/screens/operacional/price_cell.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace orvex::detail {

using namespace operacional;
using Column = ItemStoresModel::Column;

namespace {

constexpr int kRowHeight = 48;
constexpr int kMovementRowHeight = 34;
// Enters the drawing, the delegate's size hint and the fast width measure alike, and equals the
// headings' side padding in the style sheet, so headings and cells start at the same x.
constexpr int kCellPadding = 12;
constexpr int kActionWidth = 52;
constexpr int kActionDiameter = 32;

// The model finds the meaning of a section number through this list, so reordering it moves
// headings and cells together.
const QList<Column> kStoreTableColumns{Column::Store,
                                       Column::Stock,
                                       Column::Cost,
                                       Column::AverageCost,
                                       Column::Cmv,
                                       Column::Price,
                                       Column::Action,
                                       Column::LastSale,
                                       Column::LastSaleDate,
                                       Column::GrossProfit,
                                       Column::Markup,
                                       Column::Margin,
                                       Column::Document,
                                       Column::LastPurchaseDate,
                                       Column::LastPurchaseQuantity,
                                       Column::LastPurchasePrice,
                                       Column::Supplier};

// Has no store or action column: the store's name and the edit button stand above this table.
const QList<Column> kSingleStoreColumns{Column::Stock,
                                        Column::Price,
                                        Column::Cost,
                                        Column::AverageCost,
                                        Column::Cmv,
                                        Column::LastSale,
                                        Column::LastSaleDate,
                                        Column::GrossProfit,
                                        Column::Markup,
                                        Column::Margin,
                                        Column::LastPurchaseDate,
                                        Column::Document,
                                        Column::LastPurchaseQuantity,
                                        Column::LastPurchasePrice,
                                        Column::Supplier};

const QStringList kMonths{QStringLiteral("Jan"),
                          QStringLiteral("Fev"),
                          QStringLiteral("Mar"),
                          QStringLiteral("Abr"),
                          QStringLiteral("Mai"),
                          QStringLiteral("Jun"),
                          QStringLiteral("Jul"),
                          QStringLiteral("Ago"),
                          QStringLiteral("Set"),
                          QStringLiteral("Out"),
                          QStringLiteral("Nov"),
                          QStringLiteral("Dez")};

// The layout matters for a few columns whose wording differs between the two tables. An unlisted
// value gets an empty heading.
QString heading(Column column, ItemStoresModel::Layout layout)
{
    const bool table = layout == ItemStoresModel::Layout::StoreTable;
    switch (column) {
    case Column::Store:
        return QStringLiteral("Loja");
    case Column::Stock:
        return QStringLiteral("Saldo");
    case Column::Cost:
        return QStringLiteral("Custo");
    case Column::AverageCost:
        return table ? QStringLiteral("Custo medio") : QStringLiteral("Custo médio");
    case Column::Cmv:
        return QStringLiteral("CMV");
    case Column::Price:
        return QStringLiteral("Preço atual");
    case Column::Action:
        return QStringLiteral("Ação");
    case Column::LastSale:
        return QStringLiteral("Últ. venda");
    case Column::LastSaleDate:
        return QStringLiteral("Data venda");
    case Column::GrossProfit:
        return QStringLiteral("Lucro bruto");
    case Column::Markup:
        return QStringLiteral("Markup");
    case Column::Margin:
        return QStringLiteral("Margem");
    case Column::Document:
        return table ? QStringLiteral("Nota") : QStringLiteral("Nota entrada");
    case Column::LastPurchaseDate:
        return QStringLiteral("Últ. entrada");
    case Column::LastPurchaseQuantity:
        return QStringLiteral("Qtd. entrada");
    case Column::LastPurchasePrice:
        return QStringLiteral("Preço compra");
    case Column::Supplier:
        return QStringLiteral("Fornecedor");
    }
    return {};
}

IconButton *editButton(const QString &tooltip, bool enabled, QWidget *parent)
{
    auto *button = new IconButton(QStringLiteral("edit"), tooltip, parent);
    button->setObjectName(QStringLiteral("itemEditButton"));
    button->setDiameter(36);
    button->setIconPixelSize(20);
    button->setEnabled(enabled);
    return button;
}

// The delegate draws with this font and fitColumns measures with it; if the two parted, texts
// could be cut off or columns come out too wide.
QFont cellFont()
{
    return AppTheme::font(typeSize::small + 1);
}

// One line of text as wide as its characters' advances: no shaping, which is
// what measuring a whole string costs, and within a pixel or two of the
// shaped width for Latin text (kerning only narrows it). Other scripts and
// combining marks are shaped. Each character's advance is looked up once: a
// table's cells repeat the same few digits and letters.
class CharAdvances
{
public:
    explicit CharAdvances(const QFont &font)
        : m_metrics(font)
    {
        // -1 marks an advance not looked up yet; 0 would not do, as a character can really have no
        // width.
        m_advances.fill(-1);
    }

    qreal width(const QString &text)
    {
        qreal width = 0;
        for (const QChar c : text) {
            // One character beyond the table sends the whole text to the font metrics, and the sum
            // so far is dropped.
            if (c.unicode() >= m_advances.size())
                return m_metrics.horizontalAdvance(text);
            qreal &advance = m_advances[c.unicode()];
            if (advance < 0)
                advance = m_metrics.horizontalAdvance(c);
            width += advance;
        }
        return width;
    }

private:
    QFontMetricsF m_metrics;
    // One slot per code below 0x300, the point where Unicode's combining diacritical marks begin,
    // so accented Latin letters such as "ç" are still covered.
    std::array<qreal, 0x300> m_advances;
};

// What the delegate's size hint says for the cell's width, measured without
// shaping text; `cellAdvances` are of the cells' usual font.
int cellWidth(const QModelIndex &index, CharAdvances &cellAdvances)
{
    // The cases are tested in the same order as in the delegate's sizeHint, and a change to one
    // needs the same change in the other.
    const QVariant price = index.data(ItemStoresModel::PriceRole);
    if (price.isValid())
        return priceCellSize(price.value<PriceCellContent>(), true).width() + kCellPadding * 2;
    if (index.data(ItemStoresModel::EditableRole).isValid())
        return kActionWidth;
    const QString text = index.data(Qt::DisplayRole).toString().trimmed();
    const QVariant font = index.data(Qt::FontRole);
    // A cell with a font of its own gets a temporary table of advances, so widths of different
    // fonts do not mix in the shared one.
    const qreal textWidth =
        font.isValid() ? CharAdvances(font.value<QFont>()).width(text) : cellAdvances.width(text);
    // An invalid value converts to 0, so cells that are not movements get no pill allowance.
    const bool pill = index.data(MonthlyMovementModel::MovementRole).toDouble() != 0;
    // Rounded up, so that a fraction of a pixel does not cut the text. A movement text of 41.3 px
    // needs 42 + 24 + 16 = 82.
    return int(std::ceil(textWidth)) + kCellPadding * 2 + (pill ? 16 : 0);
}

// The headings' sizes, kept until what they depend on changes. QHeaderView
// measures every heading again after any section is resized, and the table
// asks for the row's size on each of its geometry updates; fitting the
// columns asks for each heading's once more.
class ItemHeaderView : public QHeaderView
{
public:
    explicit ItemHeaderView(QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
        // Kept sizes are looked up by section number, which may mean another column once the count
        // changes.
        connect(this, &QHeaderView::sectionCountChanged, this, [this] { forget(); });
    }

    QSize sizeHint() const override
    {
        // A default QSize is invalid, which here means that nothing is kept.
        if (!m_sizeHint.isValid()) {
            // Measuring polishes the header first, which forgets what was kept.
            const QSize measured = QHeaderView::sizeHint();
            m_sizeHint = measured;
        }
        return m_sizeHint;
    }

    void setModel(QAbstractItemModel *model) override
    {
        // Done before the base class takes the model, because it may measure sections while doing
        // so and must not meet sizes of the former headings.
        forget();
        if (model)
            connect(model, &QAbstractItemModel::headerDataChanged, this, [this] { forget(); });
        QHeaderView::setModel(model);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        // The list may be empty or shorter than the header, and a slot may be unmeasured; either
        // way the section is measured below.
        if (logicalIndex < m_sectionSizes.size() && m_sectionSizes.at(logicalIndex).isValid())
            return m_sectionSizes.at(logicalIndex);
        const QSize measured = QHeaderView::sectionSizeFromContents(logicalIndex);
        // Looked at after the measuring, not before, because measuring can lead to forget() and
        // empty the list. A list of the wrong length is replaced by one of invalid sizes.
        if (m_sectionSizes.size() != count())
            m_sectionSizes = QList<QSize>(count());
        // Guards against an index beyond the header's count; such a size is returned but not kept.
        if (logicalIndex < m_sectionSizes.size())
            m_sectionSizes[logicalIndex] = measured;
        return measured;
    }

    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::LayoutDirectionChange:
            // Forgotten before the base class handles the event, so anything measured during the
            // handling already uses the new look.
            forget();
            break;
        default:
            break;
        }
        return QHeaderView::event(event);
    }

private:
    void forget() const
    {
        m_sizeHint = {};
        m_sectionSizes.clear();
    }

    // Mutable because Qt's measuring functions, which fill both caches, are const.
    mutable QSize m_sizeHint;
    mutable QList<QSize> m_sectionSizes;
};

// Gives the button's place to both painting and click testing, so the two agree. QRect::center()
// rounds down for even sizes, hence the + 1: in a 52 by 48 cell at the origin the centre is (25,
// 23), the circle starts at (10, 8), and 10 px stay free on either side and 8 above and below.
QRect actionCircle(const QRect &cell)
{
    return QRect(cell.center().x() - kActionDiameter / 2 + 1,
                 cell.center().y() - kActionDiameter / 2 + 1,
                 kActionDiameter,
                 kActionDiameter);
}

} // namespace

// The rows are taken by value and moved in, so the model keeps its own data whatever becomes of
// the caller's list.
ItemStoresModel::ItemStoresModel(QList<ProductWithStore> rows, Layout layout, QObject *parent)
    : QAbstractTableModel(parent)
    , m_rows(std::move(rows))
    , m_layout(layout)
    , m_columns(layout == Layout::StoreTable ? kStoreTableColumns : kSingleStoreColumns)
{}

int ItemStoresModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ItemStoresModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Gives the plain text of a cell. Profit figures are derived from the product on each call, so
// there are no stored results to keep in step.
QString ItemStoresModel::text(const ProductWithStore &row, Column column) const
{
    const StoreProductPrice &p = row.product;
    switch (column) {
    case Column::Store:
        return storeNumberLabel(row.store);
    case Column::Stock:
        return formatNumberOrZero(p.stockBalance);
    case Column::Cost:
        return formatCurrencyOrZero(p.costPrice);
    case Column::AverageCost:
        return formatCurrencyOrZero(p.averageCost);
    case Column::Cmv:
        return formatCurrency(ProductProfitMetrics::from(p).cmv);
    case Column::Price: {
        const PriceCellContent content = priceCellContent(p, hasRecord(row));
        // The pill's text is part of the display text, although the delegate paints the price from
        // PriceRole instead.
        return content.pill ? content.text + QLatin1Char(' ') + *content.pill : content.text;
    }
    case Column::Action:
        return {};
    case Column::LastSale:
        return formatCurrencyOrZero(p.lastSalePrice);
    case Column::LastSaleDate:
        return formatShortDate(p.lastSaleDate);
    case Column::GrossProfit:
        return formatCurrency(ProductProfitMetrics::from(p).grossProfit);
    case Column::Markup:
        return formatPercent(ProductProfitMetrics::from(p).markup);
    case Column::Margin:
        return formatPercent(ProductProfitMetrics::from(p).margin);
    case Column::Document:
        return dashIfBlank(p.lastPurchaseDocument);
    case Column::LastPurchaseDate:
        return formatShortDate(p.lastPurchaseDate);
    case Column::LastPurchaseQuantity:
        return formatNumberOrZero(p.lastPurchaseQuantity);
    case Column::LastPurchasePrice:
        return formatCurrencyOrZero(p.lastPurchasePrice);
    case Column::Supplier:
        return dashIfBlank(p.lastSupplier);
    }
    return {};
}

bool ItemStoresModel::hasRecord(const ProductWithStore &row) const
{
    // The single store's details always treat the row as having a price record.
    return m_layout == Layout::SingleStore || row.hasPriceRecord;
}

QVariant ItemStoresModel::data(const QModelIndex &index, int role) const
{
    // Also turns away positions past the end, which the list lookups below would not survive.
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const ProductWithStore &row = m_rows.at(index.row());
    const Column column = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return text(row, column);
    case Qt::ToolTipRole:
        // The cell shows just the store's number, so the tooltip supplies the name.
        if (column == Column::Store)
            return plainToolTip(row.store.storeName);
        if (column == Column::Action)
            return regularPriceActionTooltip(row);
        return {};
    case Qt::ForegroundRole:
        if (column == Column::Cost && m_layout == Layout::SingleStore)
            return QColor::fromRgba(brand::amber);
        return {};
    case Qt::FontRole:
        // The bold font is wider than the usual one, so it is handed out as a role, which lets
        // measuring and painting use the same font.
        if (column == Column::Cost && m_layout == Layout::SingleStore)
            return AppTheme::font(typeSize::small + 1, QFont::Bold);
        return {};
    case PriceRole:
        // A valid answer is what marks the cell as a price for the delegate, so other columns must
        // answer with an invalid value.
        if (column == Column::Price)
            return QVariant::fromValue(priceCellContent(row.product, hasRecord(row)));
        return {};
    case EditableRole:
        // Carries two facts: a valid answer means the cell holds the edit button, and its value
        // tells whether the button is enabled. Returning false for other columns would draw a
        // disabled button there.
        if (column == Column::Action)
            return row.hasPriceRecord;
        return {};
    default:
        return {};
    }
}

QVariant ItemStoresModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_columns.size())
        return {};
    return heading(m_columns.at(section), m_layout);
}

double
MonthlyMovementModel::quantity(const StoreProductPrice &product, int year, int month, bool entries)
{
    double value = 0;
    for (const ItemMonthlyMovement &movement : product.monthlyMovements) {
        // The search goes on after a match, so with two entries for the same month the later one
        // counts; they are not added up. A month without an entry stays 0.
        if (movement.year == year && movement.month == month)
            value = entries ? movement.entriesQuantity : movement.exitsQuantity;
    }
    return value;
}

MonthlyMovementModel::MonthlyMovementModel(const QList<ProductWithStore> &rows,
                                           int year,
                                           QObject *parent)
    : QAbstractTableModel(parent)
{
    for (const ProductWithStore &row : rows) {
        for (const bool entries : {true, false}) {
            Line line{storeNumberLabel(row.store), row.store.storeName, entries, {}};
            // Months are numbered from 1 in the data and from 0 in the array, so March goes to
            // position 2.
            for (int month = 1; month <= 12; ++month)
                line.months[month - 1] = quantity(row.product, year, month, entries);
            m_lines.append(line);
        }
    }
}

int MonthlyMovementModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int MonthlyMovementModel::columnCount(const QModelIndex &parent) const
{
    // The store, the kind of movement and twelve months.
    return parent.isValid() ? 0 : 14;
}

QVariant MonthlyMovementModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const Line &line = m_lines.at(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (column == 0)
            return line.store;
        if (column == 1)
            return line.entries ? QStringLiteral("Entrada") : QStringLiteral("Saida");
        // The first two columns were dealt with above, so column 4 reads position 2, which is
        // March.
        return formatItemNumber(line.months[column - 2]);
    }
    if (role == Qt::ToolTipRole && column == 0)
        return plainToolTip(line.storeName);
    // Zeros are answered as well: the delegate recognises a movement cell by the value being valid
    // and then picks the look by its amount.
    if (role == MovementRole && column >= 2)
        return line.months[column - 2];
    if (role == EntryRole)
        return line.entries;
    return {};
}

QVariant MonthlyMovementModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("Loja");
    if (section == 1)
        return QStringLiteral("Tipo");
    // value() gives an empty heading for a section outside the twelve months.
    return kMonths.value(section - 2);
}

// The fonts are made once here because painting and measuring run for many cells.
ItemCellDelegate::ItemCellDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_cellFont(cellFont())
    , m_movementPlain(AppTheme::font(typeSize::small))
    , m_movementBold(AppTheme::font(typeSize::small, QFont::Bold))
{}

void ItemCellDelegate::paint(QPainter *painter,
                             const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    // The line under each row, drawn here rather than by a style sheet rule
    // that would be looked up for every cell.
    painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1),
                      QColor::fromRgba(brand::border));
    const QRect cell = option.rect.adjusted(kCellPadding, 0, -kCellPadding / 2, 0);
    // The delegate serves both models and asks each for the other's roles too, so the numbers
    // behind PriceRole, EditableRole and MovementRole must all differ. The first role with a valid
    // answer decides the look, and each special case returns before the plain text at the end.
    const QVariant price = index.data(ItemStoresModel::PriceRole);
    if (price.isValid()) {
        paintPriceCell(*painter, cell, price.value<PriceCellContent>(), true);
        return;
    }
    const QVariant editable = index.data(ItemStoresModel::EditableRole);
    if (editable.isValid()) {
        const bool enabled = editable.toBool();
        const QRect circle = actionCircle(option.rect);
        // Each branch that changes the painter restores it, since the view uses the same painter
        // for the following cells.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The hover state belongs to the whole cell, so the circle is tinted even with the pointer
        // beside it, while a click has to land inside the circle.
        if (enabled && (option.state & QStyle::State_MouseOver)) {
            QPainterPath path;
            path.addEllipse(QRectF(circle));
            painter->fillPath(path, tinted(brand::teal, 0.12));
        }
        // 6 px off each side of the 32 px circle leave a 20 px icon. lighter(100) keeps the colour
        // as it is, while 150 makes the slate of a disabled button paler.
        paintIcon(
            *painter,
            QRectF(circle).adjusted(6, 6, -6, -6),
            QStringLiteral("edit"),
            QColor::fromRgba(enabled ? brand::teal : brand::slate).lighter(enabled ? 100 : 150));
        painter->restore();
        return;
    }
    const QVariant movement = index.data(MonthlyMovementModel::MovementRole);
    if (movement.isValid()) {
        const double value = movement.toDouble();
        const QString text = formatItemNumber(value);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // A zero is drawn in a pale plain font without a pill, so that months with movement stand
        // out.
        if (value != 0) {
            const QRgb color =
                index.data(MonthlyMovementModel::EntryRole).toBool() ? brand::teal : brand::green;
            const QFont &font = m_movementBold;
            // The 16 px leave 8 on each side of the figure. cellWidth and sizeHint add the same
            // amount for non-zero movements and must follow any change.
            const int width = QFontMetrics(font).horizontalAdvance(text) + 16;
            const QRectF pill(cell.left(), cell.center().y() - 11, width, 22);
            QPainterPath path;
            path.addRoundedRect(pill, 11, 11);
            painter->fillPath(path, tinted(color, 0.14));
            painter->setFont(font);
            painter->setPen(QColor::fromRgba(color).darker(110));
            painter->drawText(pill, Qt::AlignCenter, text);
        } else {
            painter->setFont(m_movementPlain);
            painter->setPen(QColor::fromRgba(brand::slate).lighter(130));
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        painter->restore();
        return;
    }
    painter->save();
    const QVariant font = index.data(Qt::FontRole);
    // The fallback must be the font that fitColumns measures with.
    painter->setFont(font.isValid() ? font.value<QFont>() : m_cellFont);
    const QVariant color = index.data(Qt::ForegroundRole);
    painter->setPen(color.isValid() ? color.value<QColor>() : QColor::fromRgba(brand::text));
    painter->drawText(cell,
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString().trimmed());
    painter->restore();
}

// fitColumns does not call this but uses cellWidth, so the widths given here and there have to be
// kept alike. The option is not needed, as the content alone decides the size.
QSize ItemCellDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option);
    const QVariant price = index.data(ItemStoresModel::PriceRole);
    if (price.isValid())
        return priceCellSize(price.value<PriceCellContent>(), true) + QSize(kCellPadding * 2, 12);
    if (index.data(ItemStoresModel::EditableRole).isValid())
        return {kActionWidth, kRowHeight};
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : m_cellFont);
    const QString text = index.data(Qt::DisplayRole).toString().trimmed();
    // In a cell without the role the invalid value converts to 0, so no pill width is added.
    const bool pill = index.data(MonthlyMovementModel::MovementRole).toDouble() != 0;
    return {metrics.horizontalAdvance(text) + kCellPadding * 2 + (pill ? 16 : 0), metrics.height()};
}

bool ItemCellDelegate::editorEvent(QEvent *event,
                                   QAbstractItemModel *model,
                                   const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // toBool() is false for a disabled button and equally for cells without the role, so both fall
    // through to the base class. The view hands mouse events to the delegate even with edit
    // triggers off.
    if (event->type() == QEvent::MouseButtonRelease &&
        index.data(ItemStoresModel::EditableRole).toBool()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Both the mouse position and option.rect are in the viewport's coordinates, so they can
        // be compared directly.
        if (mouse->button() == Qt::LeftButton &&
            actionCircle(option.rect).contains(mouse->position().toPoint())) {
            emit editRequested(index.row());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool ItemCellDelegate::helpEvent(QHelpEvent *event,
                                 QAbstractItemView *view,
                                 const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    const QVariant price = index.data(ItemStoresModel::PriceRole);
    if (price.isValid()) {
        // Must be the same rectangle that paint() uses, or the area that answers would lie beside
        // the drawn pill.
        const QRect cell = option.rect.adjusted(kCellPadding, 0, -kCellPadding / 2, 0);
        if (layoutPriceCell(price.value<PriceCellContent>(), true, cell)
                .pill.contains(event->pos())) {
            QToolTip::showText(event->globalPos(), kPendingPriceTooltip, view);
            return true;
        }
    }
    // Anywhere else the base class shows the model's ToolTipRole text.
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// Takes ownership of the model, which the builder functions create without a parent. Setup runs
// from parts to whole: header, delegate and behaviour first, then the model, then the height.
ItemTableView::ItemTableView(QAbstractTableModel *model, QWidget *parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("itemTable"));
    // Replaces the default header, so this has to come before the horizontalHeader() calls below,
    // whose settings would otherwise go to the discarded one.
    setHorizontalHeader(new ItemHeaderView(this));
    model->setParent(this);
    auto *delegate = new ItemCellDelegate(this);
    connect(delegate, &ItemCellDelegate::editRequested, this, &ItemTableView::editRequested);
    setItemDelegate(delegate);
    // Without tracking, hover would not be noticed until a button is pressed, and the edit circle
    // would not light up.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is there at any width lets fittedHeight() add its height without knowing whether
    // the columns fit.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    verticalHeader()->hide();
    // The kind of model sets the row height: 34 px for movements and 48 for stores, whose rows
    // hold the 32 px edit circle.
    const bool movements = qobject_cast<MonthlyMovementModel *>(model) != nullptr;
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(movements ? kMovementRowHeight : kRowHeight);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    // The headings keep the font they inherit, its size given by the style
    // sheet, in the regular weight.
    horizontalHeader()->setStretchLastSection(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The model comes last: the headers and the view measure their sections
    // as it arrives, so what they are measured with is set first.
    setModel(model);
    // Columns and height follow the heading's look, which the page's style
    // sheet gives once the table is polished in it.
    setFixedHeight(fittedHeight());
}

bool ItemTableView::event(QEvent *event)
{
    // The base class goes first, so the measuring below finds the view in its final look.
    const bool handled = QTableView::event(event);
    if (event->type() == QEvent::Polish) {
        // The header has its own font and padding from the style sheet, and it must have them
        // before the headings are measured.
        horizontalHeader()->ensurePolished();
        fitColumns();
        setFixedHeight(fittedHeight());
    }
    return handled;
}

QString itemTableStyleSheet()
{
    // Qt writes the "::" of a namespaced class as "--" in style sheet selectors, so renaming the
    // class or its namespace means changing these texts. The 12 px side padding matches
    // kCellPadding.
    return themed(QStringLiteral(
        "orvex--detail--ItemTableView { background: transparent; }"
        "orvex--detail--ItemTableView QHeaderView::section { background: transparent;"
        " color: {slate}; border: none; border-bottom: 1px solid {border}; padding: 6px 12px; }"
        "QFrame#singleStoreDetails { border: 1px solid {border}; border-radius: 12px;"
        " background: {page70}; }"));
}

void ItemTableView::fitColumns()
{
    // What resizeColumnsToContents() gives, without asking the delegate for
    // every cell's size hint: that shapes each cell's text, and an item sold in
    // 60 stores has thousands of cells.
    QAbstractItemModel *items = model();
    // Shared by all columns, so a digit's advance is looked up once for the whole table.
    CharAdvances cellAdvances(cellFont());
    for (int column = 0; column < items->columnCount(); ++column) {
        // Starting from the heading's width keeps the heading readable over narrow cells or an
        // empty table.
        int width = horizontalHeader()->sectionSizeHint(column);
        for (int row = 0; row < items->rowCount(); ++row)
            width = std::max(width, cellWidth(items->index(row, column), cellAdvances));
        // The last section may still end up wider, as it stretches over any space left.
        horizontalHeader()->resizeSection(column, width);
    }
}

// Adds up everything the view has to show, so no row needs scrolling. Five stores take 5 * 48 =
// 240 px besides the heading, the scroll bar and the frame.
int ItemTableView::fittedHeight() const
{
    int height = horizontalHeader()->sizeHint().height();
    for (int row = 0; row < model()->rowCount(); ++row)
        height += rowHeight(row);
    return height + horizontalScrollBar()->sizeHint().height() + 2 * frameWidth();
}

QSize ItemTableView::sizeHint() const
{
    return {horizontalHeader()->length(), fittedHeight()};
}

QSize ItemTableView::minimumSizeHint() const
{
    // Columns may be wider than this and are then reached by scrolling, whereas the height cannot
    // shrink without hiding rows.
    return {120, fittedHeight()};
}

QWidget *
buildItemStoresTable(const QList<ProductWithStore> &rows, const EditRow &onEdit, QWidget *parent)
{
    // Created without a parent because the view adopts it.
    auto *model = new ItemStoresModel(rows, ItemStoresModel::Layout::StoreTable);
    auto *table = new ItemTableView(model, parent);
    table->setObjectName(QStringLiteral("itemStoresTable"));
    // The table is the connection's context and the model its child, so the captured pointer is
    // not used after the table is gone. The view shows the model directly, without sorting, so the
    // row number from the delegate fits rowAt.
    QObject::connect(table, &ItemTableView::editRequested, table, [model, onEdit](int row) {
        if (onEdit)
            onEdit(model->rowAt(row));
    });
    return table;
}

QWidget *
buildSingleStoreDetails(const ProductWithStore &row, const EditRow &onEdit, QWidget *parent)
{
    auto *box = new QFrame(parent);
    box->setObjectName(QStringLiteral("singleStoreDetails")); // framed by itemTableStyleSheet()
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 10, 12, 4);
    layout->setSpacing(6);
    auto *header = new QHBoxLayout;
    auto *name = new QLabel(row.store.storeName, box);
    name->setObjectName(QStringLiteral("singleStoreName"));
    name->setTextFormat(Qt::PlainText);
    name->setFont(AppTheme::font(typeSize::body, QFont::Bold));
    name->setWordWrap(true);
    // Room for two lines and 2 px; a longer name is cut off there.
    name->setMaximumHeight(QFontMetrics(name->font()).lineSpacing() * 2 + 2);
    header->addWidget(name, 1);
    // Follows the same rule as the action column of the stores table: without a price record the
    // button is disabled and its tooltip tells why.
    IconButton *edit = editButton(regularPriceActionTooltip(row), row.hasPriceRecord, box);
    // Row and callback are captured by copy, as the references passed in may no longer exist when
    // the button is clicked.
    QObject::connect(edit, &QAbstractButton::clicked, edit, [row, onEdit] {
        if (onEdit)
            onEdit(row);
    });
    header->addWidget(edit);
    layout->addLayout(header);
    // The single row goes in as a list of one, so this table shares the model, view and delegate
    // of the larger one.
    auto *table =
        new ItemTableView(new ItemStoresModel({row}, ItemStoresModel::Layout::SingleStore), box);
    table->setObjectName(QStringLiteral("singleStoreTable"));
    layout->addWidget(table);
    return box;
}

bool hasMovementsIn(const QList<ProductWithStore> &rows, int year)
{
    for (const ProductWithStore &row : rows) {
        for (const ItemMonthlyMovement &movement : row.product.monthlyMovements) {
            // A movement with zero quantities counts as well; what matters is that the year has an
            // entry.
            if (movement.year == year)
                return true;
        }
    }
    return false;
}

// Does not check whether the year has movements: without them, each line shows twelve zeros.
// hasMovementsIn answers that question beforehand.
QWidget *buildMonthlyMovementGrid(const QList<ProductWithStore> &rows, int year, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("monthlyMovementGrid"));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(6);
    auto *title =
        new QLabel(QStringLiteral("Entradas e saidas por mes - ") + QString::number(year), box);
    title->setObjectName(QStringLiteral("monthlyMovementTitle"));
    title->setFont(AppTheme::font(typeSize::body, QFont::Bold));
    layout->addWidget(title);
    auto *table = new ItemTableView(new MonthlyMovementModel(rows, year), box);
    table->setObjectName(QStringLiteral("monthlyMovementTable"));
    layout->addWidget(table);
    return box;
}

} // namespace orvex::detail

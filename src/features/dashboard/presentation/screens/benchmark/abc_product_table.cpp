/*
 * Shows a list of products as a read-only table that is always drawn at its full size. The model
 * keeps the entries and answers each role on request; the delegate reads those roles back through
 * the index and paints the cell itself. The table creates both, fixes its columns and rows, and
 * computes its size once in its constructor, so the entries have to be complete when it is built.
 */
#include "features/dashboard/presentation/screens/benchmark/abc_product_table.h"

#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/ui/plain_text.h"

#include <QHeaderView>
#include <QPainter>

namespace orvex::detail {

namespace {

// Widths in Column order, shared by the header sections, the size hints and the total width, so
// the three agree. A new column needs an entry here, or its width is zero.
constexpr int kColumnWidths[AbcProductModel::ColumnCount] = {
    AbcProductTable::kDescriptionWidth, 132, 120, 124, 86, 86};

} // namespace

AbcProductModel::AbcProductModel(QList<AbcCurveEntry> entries, QObject *parent)
    : QAbstractTableModel(parent)
    , m_entries(std::move(entries))
{}

int AbcProductModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int AbcProductModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString AbcProductModel::cellText(const AbcCurveProduct &p, int column)
{
    switch (column) {
    case Description:
        return p.description;
    case Sales:
        return formatBrazilianCurrency(p.salesTotal);
    case FinalCost:
        return formatBrazilianCurrency(p.finalCost);
    case GrossProfit:
        return formatBrazilianCurrency(p.grossProfit);
    case Margin:
        // The percentages are already on a 0 to 100 scale, so only the sign is appended.
        return formatBrazilianNumber(p.marginPercent, 1) + QLatin1Char('%');
    case Markup:
        return formatBrazilianNumber(p.markupPercent, 1) + QLatin1Char('%');
    default:
        return {};
    }
}

QVariant AbcProductModel::data(const QModelIndex &index, int role) const
{
    // Checking the row keeps at() within the list; a column outside the enum gets an empty text
    // from cellText. Each entry must carry a product, since it is dereferenced next.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const AbcCurveProduct &p = *m_entries.at(index.row()).product;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return cellText(p, column);
    case Qt::ToolTipRole:
        return plainToolTip(cellText(p, column));
    case SkuRole:
        return p.sku;
    case LossRole:
        return p.profitTotal < 0;
    case Qt::BackgroundRole:
        // The tint depends on the row's total profit, not on the column, so it covers the whole
        // row. The gross profit figure is coloured by its own sign: a product with profitTotal -5
        // and grossProfit 10 shows a green figure on a red tint.
        if (p.profitTotal < 0)
            return tinted(brand::red, 0.07);
        return {};
    case Qt::ForegroundRole:
        if (column == GrossProfit)
            return QColor::fromRgba(p.grossProfit < 0 ? brand::red : brand::green);
        return QColor::fromRgba(brand::text);
    case Qt::FontRole:
        if (column == Sales || column == GrossProfit)
            return AppTheme::font(13, QFont::Bold);
        return AppTheme::font(13);
    case Qt::TextAlignmentRole:
        return int(column == Description ? Qt::AlignLeft | Qt::AlignVCenter
                                         : Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant AbcProductModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Built on the first call and reused after that; the order must follow Column, because the
    // section number is the index.
    static const QString titles[ColumnCount] = {QStringLiteral("Descricao"),
                                                QStringLiteral("Venda total"),
                                                QStringLiteral("Custo final"),
                                                QStringLiteral("Lucro bruto"),
                                                QStringLiteral("Margem"),
                                                QStringLiteral("Markup")};
    if (role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return titles[section];
    if (role == Qt::TextAlignmentRole)
        return int(section == Description ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void AbcProductDelegate::paint(QPainter *painter,
                               const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    // The view hands the same painter to one cell after another, so pen and font must be restored
    // on both ways out of this method.
    painter->save();
    const QVariant background = index.data(Qt::BackgroundRole);
    // Rows without a loss return an invalid variant, which does not convert to a colour, so
    // nothing is filled.
    if (background.canConvert<QColor>())
        painter->fillRect(option.rect, background.value<QColor>());
    painter->setPen(QColor::fromRgba(brand::border));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());

    // The 12 and 10 pixel side insets equal the header's padding, which lines up titles and cells.
    // An 86 wide column leaves 64 for its figure.
    const QRect box = option.rect.adjusted(12, 4, -10, -4);
    if (index.column() != AbcProductModel::Description) {
        painter->setFont(index.data(Qt::FontRole).value<QFont>());
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, index.data().toString());
        painter->restore();
        return;
    }
    const QString sku = index.data(AbcProductModel::SkuRole).toString();
    const QFont bold = AppTheme::font(13, QFont::Bold);
    const QFont small = AppTheme::font(11);
    const QFontMetrics boldMetrics(bold);
    const QFontMetrics smallMetrics(small);
    const int textHeight = boldMetrics.height() + (sku.isEmpty() ? 0 : smallMetrics.height() + 1);
    // Centres the one or two lines as a block. With line heights 16 and 14 and the 1 pixel gap,
    // the text takes 31 of the 38 available and starts 3 below the top of the box.
    int y = box.top() + (box.height() - textHeight) / 2;
    painter->setFont(bold);
    painter->setPen(QColor::fromRgba(brand::text));
    painter->drawText(QRect(box.left(), y, box.width(), boldMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      boldMetrics.elidedText(index.data().toString(), Qt::ElideRight, box.width()));
    if (!sku.isEmpty()) {
        y += boldMetrics.height() + 1;
        painter->setFont(small);
        painter->setPen(QColor::fromRgba(brand::slate));
        painter->drawText(QRect(box.left(), y, box.width(), smallMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          smallMetrics.elidedText(sku, Qt::ElideRight, box.width()));
    }
    painter->restore();
}

QSize AbcProductDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    // An invalid index has column -1; the clamp turns it into 0 and keeps the lookup inside the
    // array.
    return {kColumnWidths[qBound(0, index.column(), int(AbcProductModel::ColumnCount) - 1)],
            AbcProductTable::kRowHeight};
}

AbcProductTable::AbcProductTable(QList<AbcCurveEntry> entries, QWidget *parent)
    : QTableView(parent)
    , m_model(new AbcProductModel(std::move(entries), this))
{
    setObjectName(QStringLiteral("abcProductTable"));
    // The model must be set before the resizeSection calls below, because the header has no
    // sections to resize until then.
    setModel(m_model);
    // A view does not take ownership of its delegate, so the parent is what deletes it.
    setItemDelegate(new AbcProductDelegate(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    QHeaderView *header = horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setFixedHeight(kHeaderHeight);
    header->setHighlightSections(false);
    header->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: %1; color: %2; border: none;"
                       " border-bottom: 1px solid %3; padding: 0 10px 0 12px; font-size: 12px;"
                       " font-weight: 700; }")
            .arg(cssColor(brand::slate, 0.06), cssColor(brand::slate), cssColor(brand::border)));
    for (int column = 0; column < AbcProductModel::ColumnCount; ++column)
        header->resizeSection(column, kColumnWidths[column]);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; border: none; }"));
    // With no scroll bars, the widget has to hold every row: ten rows give 36 + 460 = 496 high,
    // and an empty list leaves just the header. The height is not recomputed later.
    setFixedSize(naturalWidth(), kHeaderHeight + kRowHeight * m_model->rowCount());
}

int AbcProductTable::naturalWidth() const
{
    int width = 0;
    // The present widths add up to 788.
    for (int w : kColumnWidths)
        width += w;
    return width;
}

} // namespace orvex::detail

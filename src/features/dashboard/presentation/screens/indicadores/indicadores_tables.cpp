/*
 * Lays out the two KPI tables, each a titled card holding either a grid or a notice that there is
 * nothing to show. The table classes turn domain items into rows of finished text, and the grid
 * knows nothing of KPIs: it takes headings, rows and the number of left-aligned columns. The grid
 * measures its natural column widths once, at construction, then reuses them on each resize to
 * share out spare width and set its own height. Headings and row texts are matched by position.
 */
#include "features/dashboard/presentation/screens/indicadores/indicadores_tables.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/empty_state.h"
#include "core/ui/section_card.h"
#include "features/dashboard/presentation/screens/indicadores/indicadores_formatters.h"
#include "features/dashboard/presentation/store_drill_down.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace orvex {

namespace {

constexpr int kEmptyHeight = 160;
constexpr int kRowHeight = 44;
constexpr int kHeaderHeight = 40;
// The view's own margin around a cell's text, inside the item padding; the
// heading gets it too so that headings and figures line up.
constexpr int kItemTextMargin = 3;

// The card both tables sit in, with its heading.
SectionCard *headedCard(const QString &title, QWidget *owner)
{
    // The card goes into a layout set on the owner, so the owner must not have a layout yet.
    auto *card = new SectionCard(title, {}, owner);
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(card);
    return card;
}

} // namespace

namespace detail {

// The texts are copied into a model owned by the view and do not change afterwards; new figures
// need a new grid. The order matters: the model and style sheet must be in place before the widths
// are measured, and the widths before the two fit calls.
IndicadoresGrid::IndicadoresGrid(const QStringList &headers,
                                 int textColumns,
                                 const QList<QStringList> &rows,
                                 QWidget *parent)
    : QTableView(parent)
    , m_model(new QStandardItemModel(int(rows.size()), int(headers.size()), this))
{
    setObjectName(QStringLiteral("indicadoresGrid"));
    for (int column = 0; column < headers.size(); ++column) {
        const Qt::Alignment alignment =
            Qt::AlignVCenter | (column < textColumns ? Qt::AlignLeft : Qt::AlignRight);
        m_model->setHeaderData(column, Qt::Horizontal, headers.at(column));
        // The alignment is stored as an int, the form cellAlignment reads back for the cells.
        m_model->setHeaderData(column, Qt::Horizontal, int(alignment), Qt::TextAlignmentRole);
        for (int row = 0; row < rows.size(); ++row) {
            // value() gives an empty text when a row is shorter than the headings, so a short row
            // leaves blank cells. The model takes ownership of the item in setItem.
            auto *item = new QStandardItem(rows.at(row).value(column));
            item->setTextAlignment(alignment);
            item->setEditable(false);
            m_model->setItem(row, column, item);
        }
    }
    setModel(m_model);

    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setShowGrid(false);
    setWordWrap(false);
    setFrameShape(QFrame::NoFrame);
    // The grid is made as tall as its content, so vertical scrolling is left to whatever holds it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setFixedHeight(kHeaderHeight);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(false);

    const QColor tint = tinted(brand::teal, 0.08);
    // Each arg() fills the lowest-numbered marker still left, so the calls must stay in the order
    // %1 to %8.
    setStyleSheet(
        QStringLiteral(
            "QTableView { background: transparent; font-size: %1px; }"
            "QTableView::item { border-bottom: 1px solid %2; padding: 0 %3px; }"
            "QHeaderView::section { background: %4; color: %5; font-weight: 700; "
            "font-size: %6px; border: none; padding: 0 %7px; }"
            "QTableCornerButton::section { background: transparent; border: none; }"
            "QScrollBar:horizontal { height: 8px; background: transparent; }"
            "QScrollBar::handle:horizontal { background: %8; "
            "border-radius: 4px; min-width: 40px; }"
            "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }")
            .arg(typeSize::body)
            .arg(QColor::fromRgba(brand::border).name())
            .arg(kColumnGap / 2)
            .arg(tint.name(QColor::HexArgb))
            .arg(QColor::fromRgba(brand::darkTeal).name())
            .arg(typeSize::small + 1)
            .arg(kColumnGap / 2 + kItemTextMargin)
            .arg(cssColor(brand::slate, 0.35)));

    // Natural widths: the widest text of each column (heading included) and the
    // gap, measured in the fonts the style sheet gives once polished.
    ensurePolished();
    // The header is a widget of its own, and polishing the table does not by itself promise that
    // the header has its final font.
    horizontalHeader()->ensurePolished();
    const QFontMetrics body(font());
    QFont headerFont = horizontalHeader()->font();
    // The style sheet draws headings at weight 700, so they are measured in bold; a lighter font
    // could give columns too narrow for them.
    headerFont.setBold(true);
    const QFontMetrics heading(headerFont);
    for (int column = 0; column < headers.size(); ++column) {
        int width = heading.horizontalAdvance(headers.at(column));
        for (const QStringList &row : rows)
            width = std::max(width, body.horizontalAdvance(row.value(column)));
        // Adds the gap, the text margin on both sides and 2 px to spare: a widest text of 90 px
        // gives 90 + 28 + 6 + 2 = 126.
        m_naturalWidths.append(width + kColumnGap + 2 * kItemTextMargin + 2);
    }
    fitColumns();
    fitHeight();
}

QString IndicadoresGrid::cellText(int row, int column) const
{
    // An index outside the table yields an invalid value and so an empty text.
    return m_model->data(m_model->index(row, column)).toString();
}

Qt::Alignment IndicadoresGrid::cellAlignment(int row, int column) const
{
    return Qt::Alignment(m_model->data(m_model->index(row, column), Qt::TextAlignmentRole).toInt());
}

int IndicadoresGrid::rowCountShown() const
{
    return m_model->rowCount();
}

// The base class updates the viewport first, since fitColumns reads its width.
void IndicadoresGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumns();
    fitHeight();
}

void IndicadoresGrid::fitColumns()
{
    int natural = 0;
    for (int width : std::as_const(m_naturalWidths))
        natural += width;
    // With natural widths adding up to 700 in a viewport of 900, the first column gets the spare
    // 200. When the columns do not fit, spare is 0 and they keep their natural widths, which
    // brings on the scroll bar.
    const int spare = std::max(0, viewport()->width() - natural);
    for (int column = 0; column < m_naturalWidths.size(); ++column)
        setColumnWidth(column, m_naturalWidths.at(column) + (column == 0 ? spare : 0));
}

// As tall as the heading, the rows and, when the columns do not fit, the scroll bar.
void IndicadoresGrid::fitHeight()
{
    int natural = 0;
    for (int width : std::as_const(m_naturalWidths))
        natural += width;
    // The bar's height is added when the columns are wider than the grid, as it would otherwise
    // cover part of the last row. Three rows that fit give 40 + 3 * 44 = 172 px.
    const int bar = natural > width() ? horizontalScrollBar()->sizeHint().height() : 0;
    const int height = kHeaderHeight + m_model->rowCount() * kRowHeight + bar;
    // Setting the height can cause another resizeEvent, which comes back here; skipping an
    // unchanged height lets that settle. setFixedHeight sets the minimum too, so minimumHeight()
    // tells the last height set.
    if (minimumHeight() != height)
        setFixedHeight(height);
}

} // namespace detail

IndicadoresTable::IndicadoresTable(const QList<IndicadorItem> &items,
                                   IndicadoresAggregation aggregation,
                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("indicadoresTable"));
    SectionCard *card = headedCard(QStringLiteral("Indicadores"), this);
    if (items.isEmpty()) {
        auto *empty = new EmptyState(QStringLiteral("Sem indicadores para o período."),
                                     QStringLiteral("bar_chart"),
                                     kEmptyHeight,
                                     card);
        empty->setObjectName(QStringLiteral("indicadoresEmptyTable"));
        card->contentLayout()->addWidget(empty);
        // m_grid stays null on this path, so callers of grid() must expect null for an empty
        // period.
        return;
    }
    QList<QStringList> rows;
    for (const IndicadorItem &item : items)
        rows.append(_rowForItem(item, aggregation));
    m_grid = new detail::IndicadoresGrid(headers(), 1, rows, card);
    card->contentLayout()->addWidget(m_grid);
}

// The order must match the texts in _rowForItem, as nothing else ties a heading to its figures.
QStringList IndicadoresTable::headers()
{
    return {QStringLiteral("Período"),
            QStringLiteral("Vendas"),
            QStringLiteral("Ticket Médio"),
            QStringLiteral("Clientes (cupons)"),
            QStringLiteral("Preço Médio"),
            QStringLiteral("Produtos por Cupom")};
}

QStringList IndicadoresTable::_rowForItem(const IndicadorItem &item,
                                          IndicadoresAggregation aggregation)
{
    // An average price or products-per-receipt figure that is not known leaves its cell blank,
    // which keeps it apart from a real zero.
    return {formatIndicadorPeriod(item.date, aggregation),
            formatIndicadorCurrency(item.sales),
            formatIndicadorCurrency(item.averageTicket),
            QString::number(item.receipts),
            item.averagePrice ? formatIndicadorCurrency(*item.averagePrice) : QString(),
            item.productsPerReceipt ? formatIndicadorNumber(*item.productsPerReceipt) : QString()};
}

IndicadoresStoreComparisonTable::IndicadoresStoreComparisonTable(
    const QList<IndicadorStoreGroup> &groups, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("indicadoresStoreComparisonTable"));
    SectionCard *card = headedCard(QStringLiteral("KPIs de vendas por empresa"), this);
    QList<QStringList> rows;
    QStringList stores;
    for (const IndicadorStoreGroup &group : groups) {
        // Groups without items are left out of both lists together, so that position n in stores
        // names the store shown in row n.
        if (!group.items.isEmpty()) {
            rows.append(_rowForGroup(group));
            stores.append(group.label);
        }
    }
    if (rows.isEmpty()) {
        auto *empty = new QLabel(QStringLiteral("Sem indicadores por empresa."), card);
        empty->setObjectName(QStringLiteral("indicadoresEmptyComparison"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setFixedHeight(kEmptyHeight);
        empty->setStyleSheet(textStyle(typeSize::body, 400, QColor::fromRgba(brand::slate)));
        card->contentLayout()->addWidget(empty);
        // As in the KPI table, grid() stays null when there are no rows.
        return;
    }
    m_grid = new detail::IndicadoresGrid(headers(), 1, rows, card);
    // The lambda keeps its own copy of the labels, since it can run long after this constructor. A
    // row outside the list gives an empty label.
    attachStoreDrillDown(m_grid, [stores](int row) { return stores.value(row); });
    card->contentLayout()->addWidget(m_grid);
}

QStringList IndicadoresStoreComparisonTable::headers()
{
    return {QStringLiteral("Empresa"),
            QStringLiteral("Vendas"),
            QStringLiteral("Ticket Médio"),
            QStringLiteral("Cupons")};
}

QStringList IndicadoresStoreComparisonTable::_rowForGroup(const IndicadorStoreGroup &group)
{
    // Summed up once per group, so the three figures come from the same totals.
    const IndicadorTotals totals = group.totals();
    return {group.label,
            formatIndicadorCurrency(totals.sales),
            formatIndicadorCurrency(totals.averageTicket),
            QString::number(totals.receipts)};
}

} // namespace orvex

/*
 * Builds the gross profitability card from one RentabilidadeData: a summary with the margin donut
 * and three money rows, then one expandable tile per section. Everything is laid out once in the
 * constructors, so new figures need a new panel; only the summary changes afterwards, when its
 * width crosses kWideFrom. Sales totals are handed down level by level, so a section's bar is its
 * share of the period and a product's bar its share of the section. The figures arrive ready made:
 * the code here formats and colours them and works out only the shares.
 */
#include "features/dashboard/presentation/screens/financeiro/rentabilidade_panel.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/expandable_tile.h"
#include "core/ui/flow_layout.h"
#include "core/ui/horizontal_bar.h"
#include "core/ui/icon_tile.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_empty_state.h"
#include "features/dashboard/presentation/screens/financeiro/financeiro_formatters.h"
#include "features/dashboard/presentation/screens/financeiro/rentabilidade_geometry.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

namespace orvex {

const QString RentabilidadePanel::kNoData =
    QStringLiteral("Sem dados de rentabilidade no período.");
const QString RentabilidadePanel::kNoSections =
    QStringLiteral("Sem seções de rentabilidade no período.");
const QString RentabilidadePanel::kNoProducts = QStringLiteral("Sem produtos nessa seção.");

namespace detail {

namespace {

// Full alpha here; the donut and the share bars soften the track themselves with setAlphaF, each
// with its own strength.
constexpr QRgb kTrackDark = 0xFF334155;
constexpr QRgb kTrackLight = 0xFFE5E7EB;
constexpr QRgb kPurple = 0xFF7C3AED;

// Lightness runs from 0 to 255, so 128 splits the range in half. The callers ask while they are
// being built, which means a widget keeps the track tone of the palette it was created under.
bool isDark(const QWidget *widget)
{
    return widget->palette().color(QPalette::Window).lightness() < 128;
}

QColor muted()
{
    return QColor::fromRgba(brand::slate);
}

// Only the height is fixed; the width comes from the layout the line is added to. The braces
// around border are a placeholder for themed() to fill, so the string must not go to setStyleSheet
// directly.
QWidget *divider(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QStringLiteral("rentabilidadeDivider"));
    line->setFixedHeight(1);
    line->setStyleSheet(themed(QStringLiteral("background: {border};")));
    return line;
}

// Labels in this panel carry names and figures from the data. QLabel's default format guesses, and
// would render a text that looks like HTML as rich text, hence the explicit plain format.
QLabel *plainLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

} // namespace

// Zero counts as a gain and is green. Not a number fails the comparison and comes out red.
QColor profitColor(double profit)
{
    return QColor::fromRgba(profit >= 0 ? brand::green : brand::red);
}

// The theme is passed in rather than read from the palette, and the fixed size keeps the ring
// square whatever the layout around it offers.
MarginDonut::MarginDonut(double value, bool darkTheme, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_dark(darkTheme)
{
    setObjectName(QStringLiteral("rentabilidadeDonut"));
    setFixedSize(210, 210);
}

// The order matters: the full track is painted first and the value arc goes over it with the same
// box and width. Angles are in sixteenths of a degree, where 90 * 16 = 1440 is the top and a
// negative span runs clockwise, so -360 * 16 = -5760 is one whole turn.
void MarginDonut::paintEvent(QPaintEvent *)
{
    const rentabilidade::MarginDonutGeometry geometry =
        rentabilidade::marginDonutGeometry(size(), m_value);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor track = QColor::fromRgba(m_dark ? kTrackDark : kTrackLight);
    track.setAlphaF(0.65f);
    painter.setPen(QPen(track, geometry.strokeWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(geometry.box, geometry.qtStartAngle, -360 * 16);
    // A margin of zero, which is also what donutMargin makes of a negative one, leaves just the
    // track on screen.
    if (geometry.qtValueSpan == 0)
        return;
    painter.setPen(QPen(QColor::fromRgba(geometry.positive ? brand::green : brand::red),
                        geometry.strokeWidth,
                        Qt::SolidLine,
                        Qt::RoundCap));
    painter.drawArc(geometry.box, geometry.qtStartAngle, geometry.qtValueSpan);
}

MarginSummary::MarginSummary(const RentabilidadeData &data, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rentabilidadeMarginSummary"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // The ring gets the clamped margin while the label below prints the raw one: a margin of 130
    // is drawn as 100 but reads "130,00%".
    auto *donut = new MarginDonut(rentabilidade::donutMargin(data.margemBruta), isDark(this), this);
    // The layout sits on the donut itself, so the labels lie on top of the painted ring. The
    // margin of 30 is wider than the 18 of the ring and leaves 210 - 60 = 150 for the text; the
    // equal stretches above and below keep the two lines centred.
    auto *centre = new QVBoxLayout(donut);
    centre->setContentsMargins(30, 30, 30, 30);
    centre->setSpacing(0);
    auto *margin = plainLabel(financeiro::formatPercent(data.margemBruta),
                              textStyle(26, 800, QColor::fromRgba(brand::text)),
                              donut);
    margin->setObjectName(QStringLiteral("rentabilidadeMargin"));
    margin->setAlignment(Qt::AlignCenter);
    auto *word =
        plainLabel(QStringLiteral("Margem"), textStyle(typeSize::small, 500, muted()), donut);
    word->setAlignment(Qt::AlignCenter);
    centre->addStretch(1);
    centre->addWidget(margin);
    centre->addWidget(word);
    centre->addStretch(1);
    column->addWidget(donut, 0, Qt::AlignHCenter);
    auto *profit = plainLabel(financeiro::formatCurrency(data.lucroBruto),
                              textStyle(typeSize::cardTitle, 700, profitColor(data.lucroBruto)),
                              this);
    profit->setObjectName(QStringLiteral("rentabilidadeProfit"));
    profit->setAlignment(Qt::AlignCenter);
    column->addWidget(profit);
}

// The caption takes the stretch, which pushes the figure to the right edge. Callers pass an empty
// colour for neutral amounts and profitColor for a profit.
MetricRow::MetricRow(const QString &label,
                     const QString &value,
                     const QColor &valueColor,
                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rentabilidadeMetricRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(12);
    auto *caption = plainLabel(label, textStyle(typeSize::body, 500, muted()), this);
    caption->setObjectName(QStringLiteral("metricRowLabel"));
    auto *figure = new ElidedLabel(value, this);
    figure->setObjectName(QStringLiteral("metricRowValue"));
    figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    figure->setStyleSheet(textStyle(typeSize::body, 700, valueColor));
    row->addWidget(caption, 1);
    row->addWidget(figure);
}

// The label prints the percent as given, and barFraction turns the same number into the filled
// part against a maximum of 100. Bar and text share one colour; the track depends on the theme and
// is more opaque in the light one.
SalesShareBar::SalesShareBar(double percent, const QColor &color, int thickness, QWidget *parent)
    : QWidget(parent)
    , m_bar(new HorizontalBar(color, thickness, this))
    , m_percent(plainLabel(
          financeiro::formatPercent(percent), textStyle(typeSize::small, 700, color), this))
{
    setObjectName(QStringLiteral("rentabilidadeShareBar"));
    m_bar->setFraction(barFraction(percent, 100.0));
    QColor track = QColor::fromRgba(isDark(this) ? kTrackDark : kTrackLight);
    track.setAlphaF(isDark(this) ? 0.70f : 0.90f);
    m_bar->setTrackColor(track);
    m_bar->setFixedHeight(thickness);
    m_percent->setObjectName(QStringLiteral("rentabilidadeSharePercent"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_bar, 1, Qt::AlignVCenter);
    row->addWidget(m_percent);
}

// The share is measured against the section, not the period: a product selling 50 in a section of
// 200 shows 25%, even if the store sold 1000.
ProductRow::ProductRow(int rank,
                       const RentabilidadeProdutoData &product,
                       double sectionSales,
                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rentabilidadeProductRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(10);
    auto *number =
        plainLabel(QString::number(rank), textStyle(typeSize::small, 700, muted()), this);
    // A fixed width keeps the names of all rows on one left edge, whether the rank has one digit
    // or two.
    number->setFixedWidth(30);
    row->addWidget(number, 0, Qt::AlignTop);
    // Created without a parent because row->addLayout adopts it below; its widgets already belong
    // to the row widget.
    auto *middle = new QVBoxLayout;
    middle->setSpacing(3);
    auto *name = new ElidedLabel(product.nome, this);
    name->setObjectName(QStringLiteral("rentabilidadeProductName"));
    name->setStyleSheet(textStyle(typeSize::body, 700));
    auto *figures =
        plainLabel(QStringLiteral("Qtd ") + financeiro::formatQuantity(product.quantidade) +
                       QStringLiteral("  Venda ") + financeiro::formatCurrency(product.vendaTotal) +
                       QStringLiteral("  Margem ") + financeiro::formatPercent(product.margemBruta),
                   textStyle(typeSize::small, 400, muted()),
                   this);
    figures->setObjectName(QStringLiteral("rentabilidadeProductFigures"));
    figures->setWordWrap(true); // the whole line, wrapped on a narrow window
    middle->addWidget(name);
    middle->addWidget(figures);
    middle->addWidget(new SalesShareBar(rentabilidade::salesShare(product.vendaTotal, sectionSales),
                                        QColor::fromRgba(kPurple),
                                        5,
                                        this));
    row->addLayout(middle, 1);
    auto *profit = plainLabel(financeiro::formatCurrency(product.lucroBruto),
                              textStyle(typeSize::body, 700, profitColor(product.lucroBruto)),
                              this);
    profit->setObjectName(QStringLiteral("rentabilidadeProductProfit"));
    row->addWidget(profit, 0, Qt::AlignTop);
}

// The layout is created before the children are added, and arrange(0) comes last because it needs
// both m_layout and m_margin in place.
RentabilidadeSummary::RentabilidadeSummary(const RentabilidadeData &data, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this))
    , m_margin(new MarginSummary(data, this))
{
    setObjectName(QStringLiteral("rentabilidadeSummary"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(20);
    auto *metrics = new QWidget(this);
    metrics->setObjectName(QStringLiteral("rentabilidadeMetricSummary"));
    auto *rows = new QVBoxLayout(metrics);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // This stretch and the one after the last row centre the three rows vertically when the taller
    // donut stands beside them.
    rows->addStretch(1);
    rows->addWidget(new MetricRow(
        QStringLiteral("Venda total"), financeiro::formatCurrency(data.vendaTotal), {}, metrics));
    rows->addWidget(divider(metrics));
    rows->addWidget(new MetricRow(
        QStringLiteral("Último custo"), financeiro::formatCurrency(data.ultimoCusto), {}, metrics));
    rows->addWidget(divider(metrics));
    rows->addWidget(new MetricRow(QStringLiteral("Lucro bruto"),
                                  financeiro::formatCurrency(data.lucroBruto),
                                  profitColor(data.lucroBruto),
                                  metrics));
    rows->addStretch(1);
    m_layout->addWidget(m_margin);
    m_layout->addWidget(metrics, 1);
    // No width is known yet, so the summary starts stacked and the first resize event corrects it.
    arrange(0);
}

// The layout's direction is the only record of the current arrangement; there is no separate flag
// to keep in step.
bool RentabilidadeSummary::isSideBySide() const
{
    return m_layout->direction() == QBoxLayout::LeftToRight;
}

void RentabilidadeSummary::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

// Switches at kWideFrom: 759 stacks the two halves, 760 puts them side by side. A resize that
// stays on the same side returns early and leaves the layout untouched. Width 0 skips that
// shortcut, since at construction the layout is already stacked and the narrow limits would
// otherwise not be applied.
void RentabilidadeSummary::arrange(int width)
{
    const bool wide = width >= kWideFrom;
    if (wide == isSideBySide() && width > 0)
        return;
    m_layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (wide) {
        m_margin->setFixedWidth(280);
    } else {
        // setFixedWidth sets both the minimum and the maximum to 280, so both have to be released
        // for the donut half to use the full width again.
        m_margin->setMinimumWidth(0);
        m_margin->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// The header is built at once, while the cost, profit and product rows are left to a function
// given to the tile. Here totalSales is the period's sales and feeds the bar in the header; the
// product bars inside use the section's own sales.
QWidget *sectionTile(const RentabilidadeSecaoData &section, double totalSales, QWidget *parent)
{
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    const QColor teal = QColor::fromRgba(brand::teal);
    row->addWidget(
        new IconTile(QStringLiteral("category"), teal, tinted(brand::teal, 0.12), 36, 20, header),
        0,
        Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    auto *name = new ElidedLabel(section.nome, header);
    name->setObjectName(QStringLiteral("rentabilidadeSectionName"));
    name->setStyleSheet(textStyle(typeSize::body, 700));
    column->addWidget(name);
    auto *figures = new QWidget(header);
    auto *flow = new FlowLayout(figures, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setRowSpacing(2);
    auto *sales =
        plainLabel(QStringLiteral("Venda ") + financeiro::formatCurrency(section.vendaTotal),
                   textStyle(typeSize::small, 400, muted()),
                   figures);
    sales->setObjectName(QStringLiteral("rentabilidadeSectionSales"));
    auto *margin =
        plainLabel(QStringLiteral("Margem ") + financeiro::formatPercent(section.margemBruta),
                   textStyle(typeSize::small, 400, muted()),
                   figures);
    margin->setObjectName(QStringLiteral("rentabilidadeSectionMargin"));
    flow->addWidget(sales);
    flow->addWidget(margin);
    column->addWidget(figures);
    column->addWidget(new SalesShareBar(rentabilidade::salesShare(section.vendaTotal, totalSales),
                                        QColor::fromRgba(brand::green),
                                        6,
                                        header));
    row->addLayout(column, 1);

    auto *tile = new ExpandableTile(
        header,
        [section] {
            auto *body = new QWidget;
            body->setObjectName(QStringLiteral("rentabilidadeSectionBody"));
            auto *lines = new QVBoxLayout(body);
            // The left margin of 48 equals the header's 36 icon plus its spacing of 12, which
            // lines the rows up with the section name.
            lines->setContentsMargins(48, 0, 0, 4);
            lines->setSpacing(0);
            lines->addWidget(new MetricRow(QStringLiteral("Custo"),
                                           financeiro::formatCurrency(section.ultimoCusto),
                                           {},
                                           body));
            lines->addWidget(divider(body));
            lines->addWidget(new MetricRow(QStringLiteral("Lucro"),
                                           financeiro::formatCurrency(section.lucroBruto),
                                           profitColor(section.lucroBruto),
                                           body));
            // With no products the message stands in for the rows, and the loop below simply adds
            // nothing.
            if (section.produtos.isEmpty()) {
                lines->addSpacing(8);
                lines->addWidget(new FinanceiroEmptyState(
                    RentabilidadePanel::kNoProducts, QStringLiteral("inventory_2"), body));
            }
            // Ranks follow the order of the list, starting at 1; nothing is sorted here, so the
            // data must arrive in the order to be shown.
            int rank = 0;
            for (const RentabilidadeProdutoData &product : section.produtos)
                lines->addWidget(new ProductRow(++rank, product, section.vendaTotal, body));
            return body;
        },
        parent);
    tile->setObjectName(QStringLiteral("rentabilidadeSectionTile"));
    // The key is made from the name, not the position, so it stays the same when the sections come
    // in another order.
    tile->setKey(QStringLiteral("section/") + section.nome);
    return tile;
}

} // namespace detail

// Three outcomes: without data the card holds one message; with data but no sections, the summary
// and a message; otherwise the summary and the tiles. The early returns keep the message and the
// content it replaces from appearing together.
RentabilidadePanel::RentabilidadePanel(const RentabilidadeData &data, QWidget *parent)
    : FinanceiroSectionCard(
          QStringLiteral("Rentabilidade Bruta"), QStringLiteral("show_chart"), parent)
{
    setObjectName(QStringLiteral("rentabilidadePanel"));
    if (!data.hasData()) {
        bodyLayout()->addWidget(
            new FinanceiroEmptyState(kNoData, QStringLiteral("show_chart"), this));
        return;
    }
    bodyLayout()->setSpacing(16);
    bodyLayout()->addWidget(new detail::RentabilidadeSummary(data, this));
    if (data.secoes.isEmpty()) {
        bodyLayout()->addWidget(
            new FinanceiroEmptyState(kNoSections, QStringLiteral("category"), this));
        return;
    }
    // The tiles get a container of their own so that they can sit 8 apart while the blocks of the
    // card stay 16 apart.
    auto *sections = new QWidget(this);
    sections->setObjectName(QStringLiteral("rentabilidadeSections"));
    auto *list = new QVBoxLayout(sections);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    // The period's sales are the base of every section's share: 300 out of 1200 gives a bar of
    // 25%.
    for (const RentabilidadeSecaoData &section : data.secoes)
        list->addWidget(detail::sectionTile(section, data.vendaTotal, sections));
    bodyLayout()->addWidget(sections);
}

} // namespace orvex

/*
 * Builds the cards of the sales summary: the period's metrics, the top products, purchases against
 * sales, the alerts, and the month against its goal. Each card receives its data in the
 * constructor and turns it into text there, so new figures call for a new card. Metric tiles are
 * placed by MetricWrap, which takes its column count, height and tile rectangles from
 * metricWrapGeometry, so the three agree for a given width. The month card joins such a wrap with
 * a goal summary and up to two lines about pacing.
 */
#include "features/dashboard/presentation/screens/resumo/resumo_cards.h"

#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/fit_text_label.h"
#include "core/ui/horizontal_bar.h"
#include "core/ui/icon_tile.h"
#include "core/ui/material_icon.h"
#include "core/ui/metric_tile.h"
#include "features/dashboard/presentation/dashboard_info_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex {

namespace {

constexpr QRgb kOrange = 0xFFF97316;
constexpr QRgb kPurple = 0xFF7C3AED;
constexpr QRgb kBlue = 0xFF2563EB;
constexpr QRgb kPink = 0xFFDB2777;

QColor muted()
{
    return QColor::fromRgba(brand::slate);
}

// Plain text is forced because a QLabel otherwise guesses the format, and a message that looks
// like markup would be interpreted instead of shown as written.
QLabel *wrappingLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

} // namespace

namespace detail {

// Lays out equal tiles row by row, from the left. For 9 tiles at width 700 there are 3 columns
// with a gap of 10, tiles of (700 - 20) / 3 = 226 and 3 rows; tile 4 lands in row 1, column 1, at
// x = 236. The 2 pixels lost to the division stay free at the right edge.
MetricWrapGeometry metricWrapGeometry(int width, int count)
{
    MetricWrapGeometry geometry;
    geometry.columns = width >= 980 ? 4 : width >= 640 ? 3 : 2;
    geometry.gap = width >= 640 ? 10 : 8;
    // Widths smaller than the gaps would give a negative tile: at width 0 with 2 columns the
    // division yields -4, which is raised to 0.
    geometry.tileWidth =
        std::max(0, (width - (geometry.columns - 1) * geometry.gap) / geometry.columns);
    // Rounds up so that a partly filled row counts: 9 tiles in 4 columns give (9 + 3) / 4 = 3
    // rows.
    const int rows = (count + geometry.columns - 1) / geometry.columns;
    // Without tiles the height is 0; the formula alone would give minus one gap.
    geometry.height = rows > 0 ? rows * kMetricTileHeight + (rows - 1) * geometry.gap : 0;
    for (int i = 0; i < count; ++i) {
        const int row = i / geometry.columns;
        const int column = i % geometry.columns;
        geometry.tiles.append(QRect(column * (geometry.tileWidth + geometry.gap),
                                    row * (kMetricTileHeight + geometry.gap),
                                    geometry.tileWidth,
                                    kMetricTileHeight));
    }
    return geometry;
}

MetricWrap::MetricWrap(const QList<QWidget *> &tiles, QWidget *parent)
    : QWidget(parent)
    , m_tiles(tiles)
{
    setObjectName(QStringLiteral("resumoMetricWrap"));
    // The height follows from the width, so the policy makes layouts ask heightForWidth and fixes
    // the height at the answer.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The wrap becomes the parent of the tiles, whoever had them before, and so deletes them with
    // itself. Their order in the list is the order on screen.
    for (QWidget *tile : m_tiles)
        tile->setParent(this);
}

int MetricWrap::columns() const
{
    return metricWrapGeometry(width(), int(m_tiles.size())).columns;
}

int MetricWrap::heightForWidth(int width) const
{
    return metricWrapGeometry(width, int(m_tiles.size())).height;
}

QSize MetricWrap::sizeHint() const
{
    // Before the first resize there may be no width to work with; 640 is the narrowest width that
    // gives three columns.
    const int w = width() > 0 ? width() : 640;
    return {w, heightForWidth(w)};
}

QSize MetricWrap::minimumSizeHint() const
{
    // The smallest width of 160 still holds two tiles of (160 - 8) / 2 = 76. The height is taken
    // at the current width when that is larger, because a wide wrap needs fewer rows than a narrow
    // one.
    return {160, heightForWidth(std::max(width(), 160))};
}

void MetricWrap::resizeEvent(QResizeEvent *event)
{
    // The geometry holds one rectangle per tile in the same order, so one index serves both lists.
    const MetricWrapGeometry geometry = metricWrapGeometry(width(), int(m_tiles.size()));
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setGeometry(geometry.tiles[i]);
    // A new width can change the number of rows, and the parent layout must then ask for the
    // height again. Changes of height alone are ignored, otherwise a parent that cannot grant the
    // wanted height would be asked again after each of its own resizes.
    if (event->oldSize().width() != width() && geometry.height != height())
        updateGeometry();
}

GoalChip::GoalChip(const QString &label, const QString &value, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    auto *caption = new ElidedLabel(label, this);
    caption->setObjectName(QStringLiteral("goalChipLabel"));
    caption->setStyleSheet(textStyle(typeSize::small, 700, color));
    auto *figure = new FitTextLabel(value, this);
    figure->setObjectName(QStringLiteral("goalChipValue"));
    figure->setFitFont(AppTheme::font(22, QFont::Bold));
    // The value is drawn a little darker than the caption, which uses the chip's colour as it is.
    figure->setTextColor(color.darker(115));
    column->addWidget(caption);
    column->addWidget(figure);
}

void GoalChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Fill and border are the same colour at 10% and 22% opacity, so one colour defines the whole
    // chip and the card behind shows through.
    QColor fill = m_color;
    fill.setAlphaF(0.10f);
    QColor edge = m_color;
    edge.setAlphaF(0.22f);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // The half-pixel inset puts the centre of the 1-pixel pen on pixel centres, which keeps the
    // straight edges sharp and the border inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace detail

ResumoCard::ResumoCard(const QString &title, const QString &iconName, QWidget *parent)
    : FinanceiroSectionCard(title, iconName, parent)
{}

ResumoPeriodSalesCard::ResumoPeriodSalesCard(const ResumoSalesPeriod &period,
                                             const QString &title,
                                             QWidget *parent)
    : ResumoCard(title, QStringLiteral("point_of_sale"), parent)
{
    setObjectName(QStringLiteral("resumoPeriodSalesCard"));
    addTrailing(new DashboardInfoButton(
        QStringLiteral("Movimento do periodo"),
        QStringLiteral("Resume vendas, cupons, ticket, itens, SKUs, compras, bonificacoes e "
                       "rentabilidade do periodo selecionado.")));
    // The card is only the first parent of a tile; the wrap below takes the tiles over when it is
    // constructed.
    const auto tile = [this](const QString &label,
                             const QString &value,
                             const char *iconName,
                             QRgb accent) -> QWidget * {
        return new MetricTile(MetricTile::Form::Boxed,
                              label,
                              value,
                              QString::fromLatin1(iconName),
                              QColor::fromRgba(accent),
                              this);
    };
    // Nine tiles form three full rows in three columns, rows of 4, 4 and 1 in four columns, and
    // five rows in two. Their order here is the reading order.
    m_tiles = new detail::MetricWrap(
        {tile(QStringLiteral("Venda Total"),
              resumoCurrency(period.salesTotal),
              "payments",
              brand::teal),
         tile(QStringLiteral("Clientes (cupons)"),
              formatBrazilianNumber(period.customerReceipts),
              "receipt_long",
              kBlue),
         tile(QStringLiteral("Ticket Médio"),
              resumoCurrency(period.averageTicket),
              "confirmation_number",
              brand::green),
         tile(QStringLiteral("Preço Médio"),
              resumoCurrency(period.averagePrice),
              "sell",
              brand::amber),
         tile(QStringLiteral("Produtos por Cupom"),
              formatBrazilianNumber(period.productsPerReceipt),
              "shopping_basket",
              kPurple),
         tile(QStringLiteral("Itens"),
              formatBrazilianNumber(period.itemsQuantity),
              "inventory_2",
              brand::darkTeal),
         tile(QStringLiteral("SKUs"), formatBrazilianNumber(period.skuCount), "qr_code_2", kPink),
         tile(QStringLiteral("Compras fiscais"),
              resumoCurrency(period.purchasesTotal),
              "local_shipping",
              kOrange),
         tile(QStringLiteral("Bonificacoes"),
              resumoCurrency(period.purchaseBonusTotal),
              "card_giftcard",
              brand::red)},
        this);
    bodyLayout()->addWidget(m_tiles);
}

ResumoTopProductsPanel::ResumoTopProductsPanel(const QList<RankingItem> &ranking, QWidget *parent)
    : ResumoCard(QStringLiteral("Produtos de Destaque"), QStringLiteral("star"), parent)
{
    setObjectName(QStringLiteral("resumoTopProductsPanel"));
    // An empty ranking gets a sentence in place of rows, and the constructor ends there, so the
    // row layout below can count on at least one item.
    if (ranking.isEmpty()) {
        auto *empty = wrappingLabel(QStringLiteral("Ranking de produtos ainda nao carregado."),
                                    textStyle(typeSize::body, 400, muted()),
                                    this);
        empty->setObjectName(QStringLiteral("resumoTopProductsEmpty"));
        bodyLayout()->addWidget(empty);
        return;
    }
    // The rows bring their own vertical margins of 10, so without extra spacing each divider lies
    // midway between two rows.
    bodyLayout()->setSpacing(0);
    // Takes the first kShown items, or all of a shorter list. Nothing is sorted here: the number
    // printed is the position in the list, so the caller must pass the ranking in order.
    const qsizetype shown = std::min<qsizetype>(ranking.size(), kShown);
    for (qsizetype i = 0; i < shown; ++i) {
        auto *row = new QWidget(this);
        row->setObjectName(QStringLiteral("resumoTopProduct"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 10, 0, 10);
        line->setSpacing(12);
        auto *rank = new QLabel(QString::number(i + 1), row);
        // A fixed width for the number makes the names start at the same place in each row, with
        // one digit or two.
        rank->setFixedWidth(22);
        rank->setStyleSheet(textStyle(typeSize::small, 700, muted()));
        auto *name = new ElidedLabel(ranking[i].name, row);
        name->setObjectName(QStringLiteral("resumoTopProductName"));
        name->setStyleSheet(textStyle(typeSize::body, 700));
        auto *value = new QLabel(resumoCurrency(ranking[i].value), row);
        value->setObjectName(QStringLiteral("resumoTopProductValue"));
        value->setStyleSheet(textStyle(typeSize::body, 600, QColor::fromRgba(brand::teal)));
        line->addWidget(rank);
        // The name is the only part that stretches, which pushes the value to the right edge and
        // leaves the name to give way when space is short.
        line->addWidget(name, 1);
        line->addWidget(value);
        // The divider goes in front of each row except the first, so none is left hanging after
        // the last.
        if (i > 0) {
            auto *divider = new QWidget(this);
            divider->setFixedHeight(1);
            divider->setStyleSheet(themed(QStringLiteral("background: {border};")));
            bodyLayout()->addWidget(divider);
        }
        bodyLayout()->addWidget(row);
    }
}

ResumoResultCard::ResumoResultCard(const ResumoSalesPeriod &period, QWidget *parent)
    : ResumoCard(QStringLiteral("Resultado do Periodo"), QStringLiteral("insights"), parent)
{
    setObjectName(QStringLiteral("resumoResultCard"));
    addTrailing(new DashboardInfoButton(
        QStringLiteral("Resultado economico"),
        QStringLiteral(
            "Mostra compras sobre vendas, lucro bruto e margem bruta do periodo selecionado.")));
    // Purchases as a percentage of sales: 300 bought against 400 sold gives 75. A period without
    // sales shows 0 instead of dividing by zero.
    const double share =
        period.salesTotal != 0 ? period.purchasesTotal / period.salesTotal * 100 : 0.0;
    // A single tile still gets the width of one column, not of the card: at a width of 700 it is
    // 226 wide, the same as a tile in a full wrap of that width.
    bodyLayout()->addWidget(
        new detail::MetricWrap({new MetricTile(MetricTile::Form::Boxed,
                                               QStringLiteral("Compras / Vendas"),
                                               resumoPercent(share),
                                               QStringLiteral("compare_arrows"),
                                               QColor::fromRgba(kOrange))},
                               this));
}

ResumoAttentionPanel::ResumoAttentionPanel(const QList<ResumoAlert> &alerts, QWidget *parent)
    : ResumoCard(QStringLiteral("Pontos de Atencao"), QStringLiteral("report_problem"), parent)
    , m_empty(alerts.isEmpty())
{
    setObjectName(QStringLiteral("resumoAttentionPanel"));
    setAccent(QColor::fromRgba(kOrange));
    bodyLayout()->setSpacing(10);
    // mid accepts a limit beyond the end, so short lists need no check. Longer ones are cut after
    // kResumoAlertLimit, which means the caller's order decides which alerts are seen.
    for (const ResumoAlert &alert : alerts.mid(0, kResumoAlertLimit)) {
        // Red is the only accent tested for; any other value is drawn in orange, the accent of the
        // card itself.
        const QColor color =
            QColor::fromRgba(alert.accent == ResumoAlert::Accent::Red ? brand::red : kOrange);
        auto *row = new QWidget(this);
        row->setObjectName(QStringLiteral("resumoAlert"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        auto *mark = new QLabel(row);
        // The pixmap is made for the screen's pixel ratio, so the icon stays sharp on high-density
        // displays.
        mark->setPixmap(iconPixmap(alert.iconName, 20, color, devicePixelRatioF()));
        mark->setFixedSize(22, 22);
        auto *message = wrappingLabel(alert.message, textStyle(typeSize::body, 400), row);
        message->setObjectName(QStringLiteral("resumoAlertMessage"));
        // Top alignment keeps the icon next to the first line when the message wraps; by default
        // it would be centred on the whole text.
        line->addWidget(mark, 0, Qt::AlignTop);
        line->addWidget(message, 1);
        bodyLayout()->addWidget(row);
    }
    // Without alerts the card hides itself rather than show a title over an empty body.
    setVisible(!m_empty);
}

ResumoGoalSummary::ResumoGoalSummary(double realized,
                                     double goal,
                                     const QString &caption,
                                     QWidget *parent)
    : QWidget(parent)
    , m_bar(new HorizontalBar(QColor::fromRgba(brand::green), 10, this))
{
    setObjectName(QStringLiteral("resumoGoalSummary"));
    // The ratio and the remaining amount are computed once, so the bar, the percentage and the
    // chip below cannot disagree. The ratio is a fraction: 0.45 goes to the bar as it is and to
    // the text as 45.
    const ResumoGoalFigures figures = resumoGoalFigures(realized, goal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_bar->setObjectName(QStringLiteral("resumoGoalBar"));
    m_bar->setFraction(figures.ratio);
    m_bar->setFixedHeight(10);
    column->addWidget(m_bar);
    auto *share = new QLabel(resumoPercent(figures.ratio * 100) + QStringLiteral(" da meta"), this);
    share->setObjectName(QStringLiteral("resumoGoalShare"));
    share->setStyleSheet(textStyle(typeSize::body, 700));
    column->addWidget(share);
    auto *captionLabel = new QLabel(caption, this);
    captionLabel->setObjectName(QStringLiteral("resumoGoalCaption"));
    captionLabel->setStyleSheet(textStyle(typeSize::small, 400, muted()));
    column->addWidget(captionLabel);
    column->addSpacing(6);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(12);
    auto *done = new detail::GoalChip(QStringLiteral("Realizado no Mês"),
                                      resumoCurrency(realized),
                                      QColor::fromRgba(brand::green),
                                      this);
    done->setObjectName(QStringLiteral("resumoRealizedChip"));
    auto *missing = new detail::GoalChip(QStringLiteral("Falta no Mês"),
                                         resumoCurrency(figures.remaining),
                                         QColor::fromRgba(brand::teal),
                                         this);
    missing->setObjectName(QStringLiteral("resumoMissingChip"));
    // Equal stretch factors share the free width evenly between the two chips, whatever the length
    // of their amounts.
    chips->addWidget(done, 1);
    chips->addWidget(missing, 1);
    column->addLayout(chips);
}

ResumoMonthSalesCard::ResumoMonthSalesCard(const ResumoSalesMonth &month,
                                           const MonthPacing &pacing,
                                           std::function<void()> editGoals,
                                           QWidget *parent)
    : ResumoCard(QStringLiteral("Vendas do Mês"), QStringLiteral("calendar_month"), parent)
    , m_edit(new QToolButton)
{
    setObjectName(QStringLiteral("resumoMonthSalesCard"));
    m_edit->setObjectName(QStringLiteral("resumoEditGoals"));
    m_edit->setIcon(icon(QStringLiteral("edit"), QColor::fromRgba(brand::teal)));
    m_edit->setIconSize(QSize(20, 20));
    m_edit->setToolTip(QStringLiteral("Ajustar metas"));
    m_edit->setAccessibleName(QStringLiteral("Ajustar metas"));
    m_edit->setAutoRaise(true);
    m_edit->setCursor(Qt::PointingHandCursor);
    // The callback is moved into the handler and lives as long as the connection, which ends with
    // the card. It may be empty, in which case a click does nothing. The parameter must not be
    // used after this point.
    QObject::connect(m_edit, &QToolButton::clicked, this, [editGoals = std::move(editGoals)] {
        if (editGoals)
            editGoals();
    });
    addTrailing(m_edit);
    addTrailing(new DashboardInfoButton(
        QStringLiteral("Vendas do mês"),
        QStringLiteral("Mostra o acumulado do mês calendário da data final selecionada, a meta "
                       "mensal consolidada das lojas escolhidas e quanto ainda falta para atingir "
                       "essa meta.")));

    bodyLayout()->setSpacing(16);
    // Three tiles fill one row from a width of 640; from 980 the fourth column stays empty, and
    // below 640 the last tile moves to a second row.
    bodyLayout()->addWidget(
        new detail::MetricWrap({new MetricTile(MetricTile::Form::Boxed,
                                               QStringLiteral("Vendas até agora"),
                                               resumoCurrency(month.salesTotal),
                                               QStringLiteral("trending_up"),
                                               QColor::fromRgba(brand::green)),
                                new MetricTile(MetricTile::Form::Boxed,
                                               QStringLiteral("Meta mensal"),
                                               resumoCurrency(month.goal),
                                               QStringLiteral("flag"),
                                               QColor::fromRgba(brand::teal)),
                                new MetricTile(MetricTile::Form::Boxed,
                                               QStringLiteral("Dias restantes"),
                                               formatBrazilianNumber(double(month.remainingDays)),
                                               QStringLiteral("event"),
                                               QColor::fromRgba(brand::amber))},
                               this));
    // The summary gets the same sales and goal as the tiles above, so both parts of the card
    // describe the same month.
    bodyLayout()->addWidget(new ResumoGoalSummary(month.salesTotal,
                                                  month.goal,
                                                  QString::number(month.remainingDays) +
                                                      QStringLiteral(" dias restantes"),
                                                  this));

    const QString pace = resumoRequiredPaceText(pacing);
    const QString projection = resumoProjectionText(pacing);
    // When there is nothing to say about pacing the card ends here; an empty box would still add
    // the layout's spacing of 16 below the summary.
    if (pace.isEmpty() && projection.isEmpty())
        return;
    auto *pacingBox = new QWidget(this);
    pacingBox->setObjectName(QStringLiteral("resumoGoalPacing"));
    auto *lines = new QVBoxLayout(pacingBox);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    // Adds one line with its icon, or nothing for an empty text, so either of the two lines can
    // stand alone. It captures by reference and must therefore stay within this constructor.
    const auto addLine = [&](const QString &text, const QString &iconName, const QString &name) {
        if (text.isEmpty())
            return;
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        auto *mark = new QLabel(pacingBox);
        mark->setPixmap(
            iconPixmap(iconName, 18, QColor::fromRgba(brand::teal), devicePixelRatioF()));
        mark->setFixedSize(20, 20);
        auto *label = wrappingLabel(text, textStyle(typeSize::body, 500), pacingBox);
        label->setObjectName(name);
        row->addWidget(mark, 0, Qt::AlignTop);
        row->addWidget(label, 1);
        lines->addLayout(row);
    };
    addLine(pace, QStringLiteral("speed"), QStringLiteral("resumoRequiredPace"));
    addLine(projection, QStringLiteral("insights"), QStringLiteral("resumoProjection"));
    bodyLayout()->addWidget(pacingBox);
}

} // namespace orvex

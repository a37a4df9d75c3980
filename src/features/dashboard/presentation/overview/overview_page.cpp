/*
 * Builds the overview as one column of cards from a loaded summary: sales, ticket and coupons,
 * then two donut charts. The constructor that takes the data lays out this column; the one that
 * takes the context delegates to it and then puts the attention card on top. A click on an
 * attention line comes back through the card's callback, is turned into a page link and goes to
 * the context's openPage. The figures are read during construction and not refreshed afterwards,
 * so new data needs a new page.
 */
#include "features/dashboard/presentation/overview/overview_page.h"

#include "core/formatters/number_formatters.h"
#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/metric_tile.h"
#include "features/dashboard/domain/price_request_tracker.h"
#include "features/dashboard/presentation/overview/overview_attention_card.h"
#include "features/dashboard/presentation/overview/overview_cards.h"
#include "features/dashboard/presentation/overview/share_donut_chart.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvex {

namespace {

QWidget *ticketAndCouponsCard(const DashboardData &data, QWidget *parent)
{
    auto *card = new Card(Card::Variant::Solid, parent);
    card->setObjectName(QStringLiteral("overviewTicketCard"));
    auto *row = new QHBoxLayout;
    row->setSpacing(18);
    // Both tiles get their figures through the page's static helpers, which choose between period
    // figures and headline metric by the same test.
    auto *ticket =
        new MetricTile(MetricTile::Form::Inline,
                       QStringLiteral("Ticket"),
                       formatBrazilianCurrency(OverviewPage::_overviewAverageTicket(data)),
                       QStringLiteral("receipt_long"),
                       QColor::fromRgba(brand::teal),
                       card);
    ticket->setObjectName(QStringLiteral("overviewTicket"));
    auto *coupons = new MetricTile(MetricTile::Form::Inline,
                                   QStringLiteral("Cupons"),
                                   formatBrazilianNumber(OverviewPage::_overviewCoupons(data)),
                                   QStringLiteral("confirmation_number"),
                                   QColor::fromRgba(brand::green),
                                   card);
    coupons->setObjectName(QStringLiteral("overviewCoupons"));
    auto *divider = new QFrame(card);
    divider->setFixedSize(1, 54);
    // HexArgb writes the alpha into the colour text; the plain name would drop it and turn the
    // faint line solid.
    divider->setStyleSheet(
        QStringLiteral("background: %1;").arg(tinted(brand::slate, 0.22).name(QColor::HexArgb)));
    // Equal stretch shares the width evenly between the tiles, while the divider keeps its fixed 1
    // px.
    row->addWidget(ticket, 1);
    row->addWidget(divider, 0, Qt::AlignVCenter);
    row->addWidget(coupons, 1);
    card->contentLayout()->addLayout(row);
    return card;
}

QWidget *distributionCard(const QString &objectName,
                          const QString &title,
                          const QString &subtitle,
                          const QString &iconName,
                          QWidget *chart,
                          QWidget *parent)
{
    auto *card = new Card(Card::Variant::Solid, parent);
    card->setObjectName(objectName);
    card->contentLayout()->setSpacing(18);
    card->contentLayout()->addWidget(overviewCardHead(title, subtitle, iconName, card));
    // The charts are created without a parent, so the card becomes their owner here and deletes
    // them with itself.
    chart->setParent(card);
    card->contentLayout()->addWidget(chart);
    return card;
}

} // namespace

OverviewPage::OverviewPage(const DashboardData &data, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("overviewPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The comparisons are optional; without them the card shows the total alone.
    column->addWidget(new OverviewSalesCard(
        formatBrazilianCurrency(data.displaySales().value), data.comparisons, this));
    column->addWidget(ticketAndCouponsCard(data, this));

    auto *models = new ShareDonutChart(data.salesModels.items,
                                       data.salesModels.total,
                                       modelsPalette(),
                                       QStringLiteral("Nenhuma venda por modelo encontrada."),
                                       false,
                                       true);
    column->addWidget(distributionCard(QStringLiteral("overviewModelsCard"),
                                       QStringLiteral("Vendas por Modelo"),
                                       QStringLiteral("Consolidado fiscal do periodo selecionado"),
                                       QStringLiteral("receipt_long"),
                                       models,
                                       this));

    auto *payments = new ShareDonutChart(data.paymentMethods.items,
                                         data.paymentMethods.total,
                                         paymentsPalette(),
                                         QStringLiteral("Nenhuma forma de pagamento encontrada."),
                                         true,
                                         false);
    column->addWidget(
        distributionCard(QStringLiteral("overviewPaymentsCard"),
                         QStringLiteral("Formas de pagamento"),
                         QStringLiteral("Consolidado financeiro do periodo selecionado"),
                         QStringLiteral("payments"),
                         payments,
                         this));
}

OverviewPage::OverviewPage(const DashboardPageContext &context, QWidget *parent)
    : OverviewPage(*context.data, parent)
{
    // Copied out of the context because the lambda runs at a later click, when the context passed
    // by reference may be gone. The delegated constructor has already dereferenced context.data,
    // so that pointer must not be null.
    const auto openPage = context.callbacks.openPage;
    auto *attention = new OverviewAttentionCard(
        _attentionLines(context),
        [openPage](const AttentionLine &line) {
            // Without a callback or a destination page there is nowhere to go, and the click does
            // nothing.
            if (!openPage || !line.page)
                return;
            DashboardPageLink link{*line.page, std::nullopt};
            // The kind decides where on the page the link lands. A storeBehindPace line gives
            // section metas with abcNegatives false; a belowCost line sets abcNegatives and leaves
            // the section as it was; other kinds open the page with neither. The texts in
            // destinationText announce the same targets, so a new case here needs its suffix
            // there.
            if (line.kind == AttentionLine::Kind::storeBehindPace)
                link.resumoSection = detail::ResumoSection::metas;
            link.abcNegatives = line.kind == AttentionLine::Kind::belowCost;
            openPage(link);
        },
        this);
    // The cast holds because the delegated constructor installs a QVBoxLayout; changing the layout
    // type there means changing it here. Index 0 puts the card above the sales card.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, attention);
}

QList<AttentionLine> OverviewPage::_attentionLines(const DashboardPageContext &context)
{
    AttentionInput input;
    input.startDate = context.startDate;
    input.endDate = context.endDate;
    // An invalid now falls back to the start of today, so a today of 10 March gives 10 March,
    // 00:00.
    input.now = context.now.isValid() ? context.now : QDateTime(context.today, QTime(0, 0));
    input.stores = context.stores;
    input.selectedStoreIds = context.selectedStoreIds;
    // The tracker is optional. When it is null, the input's requests stay at their default;
    // otherwise they are read once, as they stand while the page is built.
    if (context.priceRequests)
        input.requests = context.priceRequests->requests();
    // Dereferences context.data without a test, so callers of this static method must pass a
    // context with a loaded summary too.
    return attentionList(*context.data, input);
}

double OverviewPage::_overviewAverageTicket(const DashboardData &data)
{
    // The test is on periodSales as a whole and not on its value, so with period data an average
    // ticket of 0 is shown as 0 and does not fall back to the headline metric.
    return data.resumo.periodSales.hasData() ? data.resumo.periodSales.averageTicket
                                             : data.averageTicket.value;
}

double OverviewPage::_overviewCoupons(const DashboardData &data)
{
    // Must use the same test as the average ticket, or the two tiles side by side could describe
    // different sources. With period data, 120 customerReceipts win over a headline value of 150.
    return data.resumo.periodSales.hasData() ? data.resumo.periodSales.customerReceipts
                                             : data.tickets.value;
}

const QList<QColor> &OverviewPage::modelsPalette()
{
    // The values are 0xAARRGGBB: in 0xFF007D83 the alpha is 255, red 0, green 125 and blue 131.
    // The leading FF is needed, because fromRgba takes the alpha from the top byte and a colour
    // written without it would be fully transparent.
    static const QList<QColor> palette = {QColor::fromRgba(0xFF007D83),
                                          QColor::fromRgba(0xFF2563EB),
                                          QColor::fromRgba(0xFF16A34A),
                                          QColor::fromRgba(0xFFF59E0B),
                                          QColor::fromRgba(0xFF7C3AED),
                                          QColor::fromRgba(0xFFDB2777)};
    return palette;
}

const QList<QColor> &OverviewPage::paymentsPalette()
{
    // Kept apart from the models palette, with eight colours instead of six, so one chart's
    // colours can change without touching the other's. The static list is built once, and the
    // returned reference stays valid after the call.
    static const QList<QColor> palette = {QColor::fromRgba(0xFF10B981),
                                          QColor::fromRgba(0xFF008B8F),
                                          QColor::fromRgba(0xFFF59E0B),
                                          QColor::fromRgba(0xFF2563EB),
                                          QColor::fromRgba(0xFF8B5CF6),
                                          QColor::fromRgba(0xFFEF4444),
                                          QColor::fromRgba(0xFF14B8A6),
                                          QColor::fromRgba(0xFFF97316)};
    return palette;
}

} // namespace orvex

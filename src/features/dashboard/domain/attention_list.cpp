/*
 * Turns the loaded dashboard data into a short list of Portuguese sentences about what needs
 * attention. Three checks scan the ABC curve, the sent price requests and the stock balances; each
 * folds its findings into one line, or gives none. A fourth adds a line for each store behind its
 * goal pace. attentionList runs them in order of priority and cuts the result to the limit, so a
 * line's place decides whether it survives. Nothing is kept between calls: the clock and the
 * period come in as arguments.
 */
#include "features/dashboard/domain/attention_list.h"

#include "core/formatters/number_formatters.h"
#include "features/dashboard/domain/store_goal_ranking.h"

#include <QDebugStateSaver>

#include <algorithm>

namespace orvex {

namespace {

using Kind = AttentionLine::Kind;
using Tone = AttentionLine::Tone;

// Makes one pass that keeps the count, the summed loss and the worst product. Profits of -30, 12
// and -50 give a count of 2, a loss of 80 and the -50 product as the worst, shown as 50.
std::optional<AttentionLine> belowCost(const AbcCurveData &abc)
{
    int count = 0;
    double loss = 0;
    const AbcCurveProduct *worst = nullptr;
    for (const AbcCurveProduct &product : abc.products) {
        // The negated comparison also skips a NaN profit, which would otherwise spoil the sum.
        if (!(product.profitTotal < 0))
            continue;
        ++count;
        loss -= product.profitTotal;
        if (!worst || product.profitTotal < worst->profitTotal)
            worst = &product;
    }
    if (count == 0)
        return std::nullopt;
    // Passing all the texts in one arg call fills the markers in a single pass, so a "%2" inside a
    // product description is not taken for a marker.
    const QString text =
        count == 1
            ? QStringLiteral("%1 foi vendido abaixo do custo no período, com prejuízo bruto de %2.")
                  .arg(worst->description, formatBrazilianCurrency(loss))
            : QStringLiteral("%1 produtos foram vendidos abaixo do custo no período, com prejuízo "
                             "bruto de %2; o maior é %3 (%4).")
                  .arg(QString::number(count),
                       formatBrazilianCurrency(loss),
                       worst->description,
                       formatBrazilianCurrency(-worst->profitTotal));
    return AttentionLine{Kind::belowCost, Tone::error, text, DashboardPageId::benchmark, {}};
}

// What a request asked for: "novo preço de Arroz em Centro".
QString requestSubject(const TrackedPriceRequest &request)
{
    switch (request.kind) {
    case TrackedPriceRequest::Kind::RegularPrice:
        return QStringLiteral("novo preço de %1 em %2").arg(request.productName, request.storeName);
    case TrackedPriceRequest::Kind::PromotionalPrice:
        return QStringLiteral("preço promocional de %1 em %2")
            .arg(request.productName, request.storeName);
    case TrackedPriceRequest::Kind::PromotionStatus:
        return (request.active ? QStringLiteral("ativação da promoção %1 em %2")
                               : QStringLiteral("desativação da promoção %1 em %2"))
            .arg(request.promotionDescription, request.storeName);
    }
    // Reached only if kind holds none of the listed values. The switch has no default, which lets
    // a compiler warn when a new kind is added without a text.
    return {};
}

std::optional<AttentionLine> unconfirmedRequests(const QList<TrackedPriceRequest> &requests,
                                                 const QDateTime &now)
{
    int count = 0;
    const TrackedPriceRequest *oldest = nullptr;
    for (const TrackedPriceRequest &request : requests) {
        // The wait is compared in seconds, 30 * 60 = 1800: a request sent 1799 seconds ago is
        // skipped, one sent 1800 seconds ago counts. Without a valid send time or clock no wait
        // can be measured, so the request is left out.
        if (request.state == TrackedPriceRequest::State::Confirmed || !request.sentAt.isValid() ||
            !now.isValid() || request.sentAt.secsTo(now) < kUnconfirmedAfterMinutes * 60)
            continue;
        ++count;
        if (!oldest || request.sentAt < oldest->sentAt)
            oldest = &request;
    }
    if (count == 0)
        return std::nullopt;
    // A count above zero means oldest was set, so it can be dereferenced from here on.
    const QString elapsed = attentionElapsedText(oldest->sentAt.secsTo(now));
    const QString text =
        count == 1
            ? QStringLiteral("O ERP ainda não confirmou o pedido de %1, enviado há %2.")
                  .arg(requestSubject(*oldest), elapsed)
            : QStringLiteral("%1 pedidos de preço ou promoção aguardam a confirmação do ERP há "
                             "%2 minutos ou mais; o mais antigo foi enviado há %3.")
                  .arg(QString::number(count), QString::number(kUnconfirmedAfterMinutes), elapsed);
    return AttentionLine{
        Kind::unconfirmedRequest, Tone::warning, text, DashboardPageId::operacional, {}};
}

// Sold in the period (its last sale on or after the period's first day) with
// a stock balance of zero or less.
std::optional<AttentionLine> stockMissing(const PriceDashboardData &prices, const QDate &start)
{
    int count = 0;
    const StoreProductPrice *worst = nullptr;
    QString worstStore;
    for (const StorePrices &store : prices.storePrices) {
        for (const StoreProductPrice &product : store.products) {
            // Both optionals are tested before they are dereferenced, so the order of these
            // conditions matters. A sale on the start day itself counts, as only dates are
            // compared. An invalid start switches the period test off.
            if (!product.stockBalance || *product.stockBalance > 0 || !product.lastSaleDate ||
                !product.lastSaleDate->isValid() ||
                (start.isValid() && product.lastSaleDate->date() < start))
                continue;
            ++count;
            // The strict comparison keeps the first product met when balances tie. The store name
            // is saved with it because the product pointer does not lead back to its store.
            if (!worst || *product.stockBalance < *worst->stockBalance) {
                worst = &product;
                worstStore = store.storeName;
            }
        }
    }
    if (count == 0)
        return std::nullopt;
    const QString balance = formatBrazilianNumber(*worst->stockBalance);
    const QString text =
        count == 1
            ? QStringLiteral("%1 vendeu em %2 com estoque %3 (saldo de %4).")
                  .arg(worst->displayDescription(),
                       worstStore,
                       *worst->stockBalance < 0 ? QStringLiteral("negativo")
                                                : QStringLiteral("zerado"),
                       balance)
            : QStringLiteral("%1 produtos venderam com estoque zerado ou negativo; o menor saldo é "
                             "de %2 em %3 (%4).")
                  .arg(QString::number(count), worst->displayDescription(), worstStore, balance);
    return AttentionLine{Kind::stockMissing, Tone::warning, text, DashboardPageId::operacional, {}};
}

QList<AttentionLine> storesBehindPace(const DashboardData &data, const AttentionInput &input)
{
    // Without the comparison section there are no monthly store sales to rank.
    if (!data.comparative)
        return {};
    // Without a valid clock, the pacing is worked out as of midnight at the start of the end date.
    const QDateTime now = input.now.isValid() ? input.now : QDateTime(input.endDate, QTime(0, 0));
    QList<AttentionLine> lines;
    for (const StoreGoalStanding &standing :
         storeGoalRanking(input.stores,
                          input.selectedStoreIds,
                          data.comparative->monthlyStoreSales,
                          summaryMonthPacingInput(data, input.endDate, now))) {
        // The sentence below dereferences requiredPerDay and currentPerDay unchecked, so it relies
        // on behindPace() being true only when both are set.
        if (!standing.behindPace())
            continue;
        lines.append({Kind::storeBehindPace,
                      Tone::warning,
                      QStringLiteral("%1 está abaixo do ritmo da meta: precisa vender %2 por dia "
                                     "e vem vendendo %3.")
                          .arg(standing.label,
                               formatBrazilianCurrency(*standing.pacing.requiredPerDay),
                               formatBrazilianCurrency(*standing.currentPerDay)),
                      DashboardPageId::resumo,
                      standing.storeId});
    }
    return lines;
}

} // namespace

QString attentionElapsedText(qint64 seconds)
{
    // A negative wait, as from a clock set back, counts as zero. Seconds are dropped: 59 gives "0
    // min", and 3900 gives 65 minutes, shown as "1 h 05 min".
    const qint64 minutes = std::max<qint64>(0, seconds) / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    if (minutes < 24 * 60)
        return QStringLiteral("%1 h %2 min")
            .arg(minutes / 60)
            .arg(minutes % 60, 2, 10, QLatin1Char('0'));
    // Only whole days are shown, so 47 hours reads "1 dia".
    const qint64 days = minutes / (24 * 60);
    return days == 1 ? QStringLiteral("1 dia") : QStringLiteral("%1 dias").arg(days);
}

QList<AttentionLine> attentionList(const DashboardData &data, const AttentionInput &input)
{
    QList<AttentionLine> lines;
    // The order of this list is the order of urgency; moving an entry changes which lines are cut
    // off at the end.
    for (const std::optional<AttentionLine> &line :
         {belowCost(data.abcCurve),
          unconfirmedRequests(input.requests, input.now),
          stockMissing(data.operacional.precos, input.startDate)}) {
        if (line)
            lines.append(*line);
    }
    // Stores come last and take the room that is left: after three lines from the checks above,
    // two stores still fit in the limit of five.
    lines += storesBehindPace(data, input);
    if (lines.isEmpty())
        return {
            AttentionLine{Kind::allClear, Tone::success, QStringLiteral("Tudo em ordem"), {}, {}}};
    return lines.mid(0, kAttentionLineLimit);
}

// The saver puts the caller's spacing back after nospace(). A line without a page prints page -1.
QDebug operator<<(QDebug debug, const AttentionLine &line)
{
    const QDebugStateSaver saver(debug);
    debug.nospace() << "AttentionLine(" << int(line.kind) << ", tone " << int(line.tone) << ", "
                    << line.text << ", page " << (line.page ? int(*line.page) : -1);
    if (!line.storeId.isEmpty())
        debug << ", store " << line.storeId;
    debug << ')';
    return debug;
}

} // namespace orvex

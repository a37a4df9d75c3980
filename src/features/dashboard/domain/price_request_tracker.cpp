/*
 * Keeps a newest-first list of sent price and promotion requests and moves each one forward as
 * later data shows its effect. The record methods turn a draft into a request and pass it to
 * add(), which gives it an id and a time. Each observe() compares the open requests with the
 * received data, collects the moves in one Moves value and hands it to report(), so signals go out
 * only after the whole comparison is done.
 */
#include "features/dashboard/domain/price_request_tracker.h"

#include <cmath>

namespace orvex {

namespace {

// Prices are cents: within half a cent is the same price.
bool samePrice(double a, double b)
{
    // 9.99 matches 9.994 but not 10.00, so rounding noise in a double does not hide a match.
    return std::abs(a - b) < 0.005;
}

// The request's product id decides alone when there is one, even if the codes differ. The code is
// compared only when the id is blank, and a request with neither matches no product.
bool sameProduct(const TrackedPriceRequest &request,
                 const QString &productId,
                 const QString &productCode)
{
    const QString id = request.productId.trimmed();
    if (!id.isEmpty())
        return id == productId.trimmed();
    return !request.productCode.trimmed().isEmpty() &&
           request.productCode.trimmed() == productCode.trimmed();
}

} // namespace

QString trackedStateText(TrackedPriceRequest::State state)
{
    switch (state) {
    case TrackedPriceRequest::State::Sent:
        return QStringLiteral("Enviado");
    case TrackedPriceRequest::State::PendingInErp:
        return QStringLiteral("Pendente no ERP");
    case TrackedPriceRequest::State::Confirmed:
        return QStringLiteral("Confirmado");
    }
    return {};
}

// Only a reference to the clock is kept, so the clock must outlive the tracker.
PriceRequestTracker::PriceRequestTracker(const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
{}

quint64 PriceRequestTracker::recordPriceChange(const PriceChangeDraft &draft,
                                               const QString &storeName,
                                               const QString &promotionDescription)
{
    TrackedPriceRequest request;
    // The kind decides which observer follows the request: regular prices are looked for in the
    // store lists, promotional ones in the promotions. Any source other than "promotion" counts as
    // regular.
    request.kind = draft.source == QLatin1String("promotion")
                       ? TrackedPriceRequest::Kind::PromotionalPrice
                       : TrackedPriceRequest::Kind::RegularPrice;
    request.storeId = draft.storeId;
    request.storeName = storeName;
    request.productId = draft.productId;
    request.productCode = draft.productCode;
    request.productName = draft.productName;
    request.oldPrice = draft.currentPrice;
    request.newPrice = draft.requestedPrice;
    request.promotionId = draft.promotionId.value_or(QString());
    request.promotionDescription = promotionDescription;
    add(std::move(request));
    return m_requests.constFirst().id;
}

// Product and price fields keep their defaults, since this kind is matched by promotion, store and
// active flag alone.
quint64 PriceRequestTracker::recordPromotionStatusChange(const PromotionStatusChangeDraft &draft,
                                                         const QString &storeName,
                                                         const QString &promotionDescription)
{
    TrackedPriceRequest request;
    request.kind = TrackedPriceRequest::Kind::PromotionStatus;
    request.storeId = draft.storeId;
    request.storeName = storeName;
    request.promotionId = draft.promotionId;
    request.promotionDescription = promotionDescription;
    request.active = draft.active;
    add(std::move(request));
    return m_requests.constFirst().id;
}

void PriceRequestTracker::add(TrackedPriceRequest request)
{
    request.id = m_nextId++;
    request.sentAt = m_clock.now();
    m_requests.prepend(std::move(request));
    // Requests arrive one at a time, so one removal holds the limit: the 201st drops the oldest,
    // whatever its state.
    if (m_requests.size() > kMaxKept)
        m_requests.removeLast();
    emit changed();
}

void PriceRequestTracker::observe(const PriceDashboardData &data)
{
    Moves moves;
    observeStores(data.storePrices, moves);
    observePromotions(data.promotions, moves);
    report(moves);
}

// Store prices alone can move only regular price requests; promotion requests wait for a full data
// set.
void PriceRequestTracker::observe(const QList<StorePrices> &storePrices)
{
    Moves moves;
    observeStores(storePrices, moves);
    report(moves);
}

void PriceRequestTracker::advance(TrackedPriceRequest &request,
                                  TrackedPriceRequest::State state,
                                  Moves &moves)
{
    // Relies on the declaration order of State. A request may jump from Sent straight to
    // Confirmed, while a repeated or earlier state changes nothing and triggers no signal.
    if (int(state) <= int(request.state))
        return;
    request.state = state;
    moves.moved = true;
    if (state == TrackedPriceRequest::State::Confirmed)
        moves.confirmed.append(request.id);
}

// Emits changed() once per observation, however many requests moved, then confirmed() for each one
// that reached the final state.
void PriceRequestTracker::report(const Moves &moves)
{
    if (!moves.moved)
        return;
    emit changed();
    for (const quint64 id : moves.confirmed) {
        // Looked up again by id because a changed() handler may have altered the list; an id no
        // longer kept is skipped.
        for (const TrackedPriceRequest &request : std::as_const(m_requests)) {
            if (request.id == id) {
                emit confirmed(request);
                break;
            }
        }
    }
}

void PriceRequestTracker::observeStores(const QList<StorePrices> &storePrices, Moves &moves)
{
    for (TrackedPriceRequest &request : m_requests) {
        if (request.kind != TrackedPriceRequest::Kind::RegularPrice ||
            request.state == TrackedPriceRequest::State::Confirmed)
            continue;
        for (const StorePrices &store : storePrices) {
            // The request's store id must have the form storeIdForRequest() gives, as the two are
            // compared exactly.
            if (storeIdForRequest(store) != request.storeId)
                continue;
            for (const StoreProductPrice &product : store.products) {
                if (!sameProduct(request, product.productId, product.productCode))
                    continue;
                // The price in force is tested before the pending one, so a product showing the
                // new price in both confirms the request.
                if (samePrice(product.currentPrice, request.newPrice))
                    advance(request, TrackedPriceRequest::State::Confirmed, moves);
                else if (product.pendingPrice && samePrice(*product.pendingPrice, request.newPrice))
                    advance(request, TrackedPriceRequest::State::PendingInErp, moves);
            }
        }
    }
}

// Follows both promotion kinds. The promotion id and the store id must both match, so the same
// promotion in another store does not confirm a request.
void PriceRequestTracker::observePromotions(const QList<PricePromotion> &promotions, Moves &moves)
{
    for (TrackedPriceRequest &request : m_requests) {
        if (request.kind == TrackedPriceRequest::Kind::RegularPrice ||
            request.state == TrackedPriceRequest::State::Confirmed)
            continue;
        for (const PricePromotion &promotion : promotions) {
            if (promotion.promotionId != request.promotionId ||
                promotion.storeId != request.storeId)
                continue;
            // A status request has no pending stage here: it stays Sent until the active flag
            // equals the one asked for, and never reaches the product loop.
            if (request.kind == TrackedPriceRequest::Kind::PromotionStatus) {
                if (promotion.active == request.active)
                    advance(request, TrackedPriceRequest::State::Confirmed, moves);
                continue;
            }
            for (const PromotionProduct &product : promotion.products) {
                if (!sameProduct(request, product.productId, product.productCode))
                    continue;
                if (samePrice(product.promotionPrice, request.newPrice))
                    advance(request, TrackedPriceRequest::State::Confirmed, moves);
                else if (product.pendingPrice && samePrice(*product.pendingPrice, request.newPrice))
                    advance(request, TrackedPriceRequest::State::PendingInErp, moves);
            }
        }
    }
}

// Counts both Sent and PendingInErp, among the kept requests only.
int PriceRequestTracker::pendingCount() const
{
    int count = 0;
    for (const TrackedPriceRequest &request : m_requests) {
        if (request.state != TrackedPriceRequest::State::Confirmed)
            ++count;
    }
    return count;
}

} // namespace orvex

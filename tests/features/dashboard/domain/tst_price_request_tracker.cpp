/*
 * Follows price and promotion requests through PriceRequestTracker, from being recorded to being
 * confirmed by the prices observed later. Each test builds its own tracker, records one or more
 * requests, then passes observed data to observe, either as a bare list of stores or as a whole
 * PriceDashboardData with promotions. The outcome is read from requests(), pendingCount() and the
 * changed and confirmed signals. Requests have to be recorded before the observation that should
 * move them, and spies are attached after the set-up whose signals should not count.
 */
#include "features/dashboard/domain/price_request_tracker.h"

#include <QSignalSpy>
#include <QTest>

using namespace orvex;
using State = TrackedPriceRequest::State;

namespace {

// Asks to move product 77 of store 1 from 10 to the requested price. The two numbers stand side by
// side in the braces, old price first.
PriceChangeDraft regularDraft(double requested)
{
    return {QStringLiteral("1"),
            QStringLiteral("77"),
            QStringLiteral("A77"),
            QStringLiteral("Arroz"),
            10,
            requested,
            QStringLiteral("regular"),
            std::nullopt};
}

// One store with one product, matching regularDraft by default, so that the prices alone decide
// the outcome unless a test changes the store or product.
QList<StorePrices> storeWith(double current, std::optional<double> pending, QString storeId = "1")
{
    StoreProductPrice product;
    product.productId = QStringLiteral("77");
    product.productCode = QStringLiteral("A77");
    product.currentPrice = current;
    product.pendingPrice = pending;
    StorePrices store;
    store.storeId = std::move(storeId);
    store.products = {product};
    return {store};
}

// Promotion P9 of store 1 with product 77 in it: active answers a status request, the two prices
// answer a promotional price request.
PricePromotion promotion(bool active, double promotionPrice, std::optional<double> pending)
{
    PricePromotion p;
    p.promotionId = QStringLiteral("P9");
    p.storeId = QStringLiteral("1");
    p.active = active;
    PromotionProduct product;
    product.productId = QStringLiteral("77");
    product.promotionPrice = promotionPrice;
    product.pendingPrice = pending;
    p.products = {product};
    return p;
}

} // namespace

class TestPriceRequestTracker : public QObject
{
    Q_OBJECT
private slots:
    void regularRequestMovesForward_data();
    void regularRequestMovesForward();
    void neverGoesBack();
    void eachConfirmationIsToldOnce();
    void otherStoreOrProductIsIgnored();
    void promotionalPriceAndStatus();
    void newestFirstWithTimeAndCount();
};

void TestPriceRequestTracker::regularRequestMovesForward_data()
{
    QTest::addColumn<double>("current");
    QTest::addColumn<std::optional<double>>("pending");
    QTest::addColumn<int>("state");
    // The old price of 10 and no pending price say nothing about the request, so it stays where
    // recording left it.
    QTest::newRow("nothing seen yet") << 10.0 << std::optional<double>() << int(State::Sent);
    QTest::newRow("pending in the ERP")
        << 10.0 << std::optional<double>(12.9) << int(State::PendingInErp);
    // A pending 11.0 belongs to some other change: the request asked for 12.9 and must not take it
    // as its own.
    QTest::newRow("another pending price")
        << 10.0 << std::optional<double>(11.0) << int(State::Sent);
    QTest::newRow("confirmed") << 12.9 << std::optional<double>() << int(State::Confirmed);
    // 12.901 is 0.001 away from 12.9; prices are matched with a tolerance, not by exact equality
    // of doubles.
    QTest::newRow("confirmed within half a cent")
        << 12.901 << std::optional<double>() << int(State::Confirmed);
}

void TestPriceRequestTracker::regularRequestMovesForward()
{
    QFETCH(double, current);
    QFETCH(std::optional<double>, pending);
    QFETCH(int, state);
    PriceRequestTracker tracker;
    tracker.recordPriceChange(regularDraft(12.9), QStringLiteral("Centro"));
    tracker.observe(storeWith(current, pending));
    QCOMPARE(int(tracker.requests().first().state), state);
    // Both Sent and PendingInErp count as pending; a request leaves the count on confirmation.
    QCOMPARE(tracker.pendingCount(), state == int(State::Confirmed) ? 0 : 1);
}

void TestPriceRequestTracker::neverGoesBack()
{
    PriceRequestTracker tracker;
    tracker.recordPriceChange(regularDraft(12.9), QStringLiteral("Centro"));
    tracker.observe(storeWith(12.9, std::nullopt));
    // Attached after the request was recorded and confirmed, so it counts just the signals of the
    // observation below.
    QSignalSpy changed(&tracker, &PriceRequestTracker::changed);
    // On a fresh request this reading would give PendingInErp. Coming after the confirmation, it
    // must neither move the state back nor announce a change.
    tracker.observe(storeWith(10, 12.9));
    QCOMPARE(tracker.requests().first().state, State::Confirmed);
    QCOMPARE(changed.size(), 0);
}

// The tray tells a confirmation once, with the request as it now stands;
// a request seen pending or seen confirmed again is not told.
void TestPriceRequestTracker::eachConfirmationIsToldOnce()
{
    PriceRequestTracker tracker;
    // The returned id is what later ties a confirmed signal to this request.
    const quint64 arroz = tracker.recordPriceChange(regularDraft(12.9), QStringLiteral("Centro"));
    // The false asks for promotion P9 to be switched off, so an inactive P9 confirms it.
    tracker.recordPromotionStatusChange({QStringLiteral("1"), QStringLiteral("P9"), false},
                                        QStringLiteral("Centro"),
                                        QStringLiteral("Natal"));
    QSignalSpy confirmed(&tracker, &PriceRequestTracker::confirmed);
    // The price request moves to PendingInErp here, which is progress but no confirmation.
    tracker.observe(storeWith(10, 12.9));
    QCOMPARE(confirmed.size(), 0);

    // One observation that settles both requests: the store sells at 12.9 and P9 is inactive. The
    // promotion's own price of 8 matters to neither.
    PriceDashboardData data;
    data.storePrices = storeWith(12.9, std::nullopt);
    data.promotions = {promotion(false, 8, std::nullopt)};
    tracker.observe(data);
    QCOMPARE(confirmed.size(), 2);
    QList<quint64> ids;
    // Each spy entry is the argument list of one emission; the request is carried by value and
    // must already show its new state.
    for (const QList<QVariant> &call : confirmed) {
        const auto request = call.at(0).value<TrackedPriceRequest>();
        QCOMPARE(request.state, State::Confirmed);
        ids.append(request.id);
    }
    QVERIFY(ids.contains(arroz));
    // The price request, recorded first, is also told first, although requests() lists the newest
    // first.
    QCOMPARE(confirmed.at(0).at(0).value<TrackedPriceRequest>().productName,
             QStringLiteral("Arroz"));

    // Repeats the confirming data through both forms of observe; the count must stay at 2.
    tracker.observe(data);
    tracker.observe(storeWith(12.9, std::nullopt));
    QCOMPARE(confirmed.size(), 2);
}

void TestPriceRequestTracker::otherStoreOrProductIsIgnored()
{
    PriceRequestTracker tracker;
    tracker.recordPriceChange(regularDraft(12.9), QStringLiteral("Centro"));
    // Right product and right price, but in store 2.
    tracker.observe(storeWith(12.9, std::nullopt, QStringLiteral("2")));
    QCOMPARE(tracker.requests().first().state, State::Sent);
    PriceDashboardData data;
    data.storePrices = storeWith(12.9, std::nullopt);
    // Just the id changes here. The product code is still A77, so a match by code would confirm
    // the request by mistake.
    data.storePrices[0].products[0].productId = QStringLiteral("78");
    tracker.observe(data);
    QCOMPARE(tracker.requests().first().state, State::Sent);
}

void TestPriceRequestTracker::promotionalPriceAndStatus()
{
    PriceRequestTracker tracker;
    // Source and promotion id turn the draft into a promotional price request, which is compared
    // with the product's price inside P9 and not with its store price.
    PriceChangeDraft promotional = regularDraft(7.5);
    promotional.source = QStringLiteral("promotion");
    promotional.promotionId = QStringLiteral("P9");
    tracker.recordPriceChange(promotional, QStringLiteral("Centro"), QStringLiteral("Natal"));
    tracker.recordPromotionStatusChange({QStringLiteral("1"), QStringLiteral("P9"), false},
                                        QStringLiteral("Centro"),
                                        QStringLiteral("Natal"));
    QCOMPARE(tracker.pendingCount(), 2);

    // Item searches carry no promotions.
    tracker.observe(storeWith(7.5, std::nullopt));
    // The store price of 7.5 equals the requested one and still confirms nothing. The absence of
    // P9 is not read as P9 being inactive either.
    QCOMPARE(tracker.pendingCount(), 2);

    PriceDashboardData data;
    // Inactive settles the status request at once, while 7.5 is still pending behind the promotion
    // price of 8. Index 0 is the status request because it was recorded last.
    data.promotions = {promotion(false, 8, 7.5)};
    tracker.observe(data);
    QCOMPARE(tracker.requests().at(0).kind, TrackedPriceRequest::Kind::PromotionStatus);
    QCOMPARE(tracker.requests().at(0).state, State::Confirmed);
    QCOMPARE(tracker.requests().at(1).state, State::PendingInErp);

    // The promotion price is now 7.5, which confirms the price request even though the promotion
    // itself is inactive.
    data.promotions = {promotion(false, 7.5, std::nullopt)};
    tracker.observe(data);
    QCOMPARE(tracker.requests().at(1).state, State::Confirmed);
    QCOMPARE(tracker.pendingCount(), 0);
}

void TestPriceRequestTracker::newestFirstWithTimeAndCount()
{
    // Declared before the tracker and so destroyed after it. The tracker reads this very clock:
    // the set() below shows in the second request's sentAt.
    ManualClock clock(QDateTime(QDate(2025, 3, 7), QTime(9, 30)));
    PriceRequestTracker tracker(clock);
    QSignalSpy changed(&tracker, &PriceRequestTracker::changed);
    tracker.recordPriceChange(regularDraft(11), QStringLiteral("Centro"));
    clock.set(QDateTime(QDate(2025, 3, 7), QTime(9, 45)));
    tracker.recordPriceChange(regularDraft(12), QStringLiteral("Centro"));
    // Recording a request announces a change by itself, once per request, without any observation.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(tracker.requests().size(), 2);
    QCOMPARE(tracker.requests().first().newPrice, 12.0);
    QCOMPARE(tracker.requests().first().sentAt.time(), QTime(9, 45));
    QCOMPARE(tracker.requests().last().oldPrice, 10.0);
    // The labels shown to the user are pinned word for word.
    QCOMPARE(trackedStateText(State::Sent), QStringLiteral("Enviado"));
    QCOMPARE(trackedStateText(State::PendingInErp), QStringLiteral("Pendente no ERP"));
    QCOMPARE(trackedStateText(State::Confirmed), QStringLiteral("Confirmado"));
}

QTEST_GUILESS_MAIN(TestPriceRequestTracker)
#include "tst_price_request_tracker.moc"

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/platform/clock.h"
#include "features/dashboard/domain/price_data.h"
#include "features/dashboard/domain/write_back_drafts.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// The price and promotion requests a user sent while signed in, and how far
// each has got: sent, seen pending in the ERP, or confirmed (the data now show
// what was asked for). Lives as long as the shell, so it outlives the pages
// that are rebuilt after every load; the pages record what they send and show
// it every data set they receive.
namespace orvex {

struct ORVEX_APP_EXPORT TrackedPriceRequest
{
    enum class Kind { RegularPrice, PromotionalPrice, PromotionStatus };
    enum class State { Sent, PendingInErp, Confirmed };

    quint64 id = 0;
    Kind kind = Kind::RegularPrice;
    QString storeId; // as sent
    QString storeName;
    QString productId;
    QString productCode;
    QString productName;
    double oldPrice = 0;
    double newPrice = 0;
    QString promotionId;
    QString promotionDescription;
    bool active = false; // PromotionStatus: the state asked for
    QDateTime sentAt;
    State state = State::Sent;

    bool operator==(const TrackedPriceRequest &) const = default;
};

// "Enviado", "Pendente no ERP", "Confirmado".
ORVEX_APP_EXPORT QString trackedStateText(TrackedPriceRequest::State state);

class ORVEX_APP_EXPORT PriceRequestTracker : public QObject
{
    Q_OBJECT
public:
    explicit PriceRequestTracker(const Clock &clock = Clock::system(), QObject *parent = nullptr);

    static constexpr qsizetype kMaxKept = 200;

    // Records an accepted request; returns its id.
    quint64 recordPriceChange(const PriceChangeDraft &draft,
                              const QString &storeName,
                              const QString &promotionDescription = {});
    quint64 recordPromotionStatusChange(const PromotionStatusChangeDraft &draft,
                                        const QString &storeName,
                                        const QString &promotionDescription);

    // Moves requests forward with what a summary or an item search shows.
    // A request never goes back to an earlier state.
    void observe(const PriceDashboardData &data);
    void observe(const QList<StorePrices> &storePrices);

    // Newest first.
    const QList<TrackedPriceRequest> &requests() const { return m_requests; }
    // Requests not confirmed yet.
    int pendingCount() const;

signals:
    void changed();
    // A request the back office has just confirmed; after changed().
    void confirmed(const orvex::TrackedPriceRequest &request);

private:
    // Ids of the requests an observation moved, and of those it confirmed.
    struct Moves
    {
        bool moved = false;
        QList<quint64> confirmed;
    };
    void observeStores(const QList<StorePrices> &storePrices, Moves &moves);
    void observePromotions(const QList<PricePromotion> &promotions, Moves &moves);
    // A request never goes back to an earlier state.
    static void
    advance(TrackedPriceRequest &request, TrackedPriceRequest::State state, Moves &moves);
    void report(const Moves &moves);
    void add(TrackedPriceRequest request);

    const Clock &m_clock;
    QList<TrackedPriceRequest> m_requests;
    quint64 m_nextId = 1;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_page_id.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/price_request_tracker.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What needs the owner's attention today, as a few plain sentences, each
// with its figure and the page where it shows. A function of the loaded
// summary, the period, the stores, the price requests sent and the clock.
namespace orvex {

struct ORVEX_APP_EXPORT AttentionLine
{
    enum class Kind { belowCost, unconfirmedRequest, stockMissing, storeBehindPace, allClear };
    enum class Tone { success, warning, error };

    Kind kind = Kind::allClear;
    Tone tone = Tone::success;
    QString text;
    // The page that shows it; none for the all-clear line.
    std::optional<DashboardPageId> page;
    // The store of a store's line.
    QString storeId;

    bool operator==(const AttentionLine &) const = default;
};

// What the list is worked out from besides the summary.
struct ORVEX_APP_EXPORT AttentionInput
{
    QDate startDate;
    QDate endDate;
    QDateTime now;
    QList<DashboardStore> stores;
    QStringList selectedStoreIds;
    QList<TrackedPriceRequest> requests;
};

inline constexpr int kAttentionLineLimit = 5;
// A request the back office has not confirmed this long after it was sent.
inline constexpr int kUnconfirmedAfterMinutes = 30;

// At most five lines, the worst first: products sold below cost over the
// period (a total profit below zero: the products the ABC curve's "Negativos"
// shows, where the line leads) in one line; then price and promotion requests the back office
// has not confirmed 30 minutes after they were sent, in one line; then
// products that sold in the period with a stock of zero or less, in one line;
// then one line per store selling less per day than its goal now needs (the
// month card's pacing), the furthest behind first, in the room that is left.
// When nothing needs attention, the one line "Tudo em ordem".
ORVEX_APP_EXPORT QList<AttentionLine> attentionList(const DashboardData &data,
                                                    const AttentionInput &input);

// "42 min", "1 h 05 min", "3 dias".
ORVEX_APP_EXPORT QString attentionElapsedText(qint64 seconds);

ORVEX_APP_EXPORT QDebug operator<<(QDebug debug, const AttentionLine &line);

} // namespace orvex

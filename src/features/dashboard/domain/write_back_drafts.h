#pragma once

#include "orvex/orvex_app_export.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Write-back requests built by the pages and sent by the shell.
namespace orvex {

// Store id -> monthly goal, in the order the user saw them (the summary page).
using MonthlyGoals = QList<QPair<QString, double>>;

// The prices page's requests.
struct ORVEX_APP_EXPORT PriceChangeDraft
{
    QString storeId;
    QString productId;
    QString productCode;
    QString productName;
    double currentPrice = 0;
    double requestedPrice = 0;
    QString source; // "regular" or "promotion"
    std::optional<QString> promotionId;

    bool operator==(const PriceChangeDraft &) const = default;
};

struct ORVEX_APP_EXPORT PromotionStatusChangeDraft
{
    QString storeId;
    QString promotionId;
    bool active = false;

    bool operator==(const PromotionStatusChangeDraft &) const = default;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

#include <optional>

// Write-back requests built by the prices page and sent by the shell.
namespace orvex {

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

#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/price_data.h"

#include <QRect>
#include <QRgb>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

// The price of a product in a store as the item views show it: the price in
// force, or why there is none, and beside or under it an amber pill with a
// requested price the back office has not confirmed yet.
namespace orvex::detail {

struct ORVEX_APP_EXPORT PriceCellContent
{
    QString text;
    QRgb color = 0;
    std::optional<QString> pill; // "Alterar para R$ 12,90"

    bool operator==(const PriceCellContent &) const = default;
};

ORVEX_APP_EXPORT PriceCellContent priceCellContent(const StoreProductPrice &product,
                                                   bool hasPriceRecord);

inline const QString kPendingPriceTooltip =
    QStringLiteral("Alteracao de preco enviada e ainda nao confirmada pelo Kanvo.");

// Compact: the pill under the price in small text; otherwise beside it, or
// under it when the width is short.
ORVEX_APP_EXPORT QSize priceCellSize(const PriceCellContent &content,
                                     bool compact,
                                     int availableWidth = 1 << 20);
// Where the price text and the pill go inside `rect`, centred vertically;
// the pill's rectangle is empty without a pill.
struct ORVEX_APP_EXPORT PriceCellLayout
{
    QRect price;
    QRect pill;
};
ORVEX_APP_EXPORT PriceCellLayout layoutPriceCell(const PriceCellContent &content,
                                                 bool compact,
                                                 const QRect &rect);
ORVEX_APP_EXPORT void
paintPriceCell(QPainter &painter, const QRect &rect, const PriceCellContent &content, bool compact);

// The price cell as a widget, for the tile's subtitle line.
class ORVEX_APP_EXPORT PriceWithPending : public QWidget
{
    Q_OBJECT
public:
    PriceWithPending(const StoreProductPrice &product,
                     bool compact,
                     bool hasPriceRecord,
                     QWidget *parent = nullptr);

    const PriceCellContent &content() const { return m_content; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    PriceCellContent m_content;
    bool m_compact;
};

} // namespace orvex::detail

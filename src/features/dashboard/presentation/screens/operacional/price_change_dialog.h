#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay_dialog.h"
#include "features/dashboard/domain/price_data.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

class GradientButton;

// What a price dialog shows: its title, the product, the lines naming code,
// promotion and store, the field's label and the price in force.
struct ORVEX_APP_EXPORT PriceDialogContent
{
    QString title;
    QString productName;
    QStringList lines;
    QString fieldLabel;
    double currentPrice = 0;

    static PriceDialogContent regular(const StoreProductPrice &product, const StorePrices &store);
    static PriceDialogContent promotional(const PromotionProduct &product,
                                          const PricePromotion &promotion);
    bool operator==(const PriceDialogContent &) const = default;
};

// Asks for a new sale price: the money field starts with the price in force
// and is focused; "Enviar alteração" (or Enter) closes with the amount when
// it is a positive amount of money, otherwise says why under the field and
// keeps what was typed. "Cancelar", Esc and a click outside close without one.
class ORVEX_APP_EXPORT PriceChangeDialog : public OverlayDialog
{
    Q_OBJECT
public:
    PriceChangeDialog(const PriceDialogContent &content, QWidget *host);

    QLineEdit *field() const { return m_field; }
    QLabel *error() const { return m_error; }

    static const QString kNotAnAmount;
    static const QString kNotPositive;

signals:
    void submitted(double price);
    void dismissed();

private:
    void _submit();
    void _dismiss();

    QLineEdit *m_field;
    QLabel *m_error;
    QPushButton *m_cancel;
    GradientButton *m_send;
    bool m_done = false;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/price_request_tracker.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace orvex {

class OperacionalSectionCard;

// The requests sent in this session and where each one stands ("Enviado",
// "Pendente no ERP", "Confirmado"), newest first; follows the tracker as it
// moves. Hidden while nothing was sent.
class ORVEX_APP_EXPORT PriceRequestPanel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShownFolded = 4;

    explicit PriceRequestPanel(PriceRequestTracker *tracker, QWidget *parent = nullptr);

    // The rows' texts, for each shown request: what, where, change, time, state.
    QList<QStringList> rowTexts() const;
    QPushButton *moreButton() const { return m_more; }

private:
    void rebuild();

    QPointer<PriceRequestTracker> m_tracker;
    QVBoxLayout *m_column;
    OperacionalSectionCard *m_card = nullptr;
    QPushButton *m_more = nullptr;
    bool m_unfolded = false;
    QList<QStringList> m_rows;
};

// The texts of one request's row.
ORVEX_APP_EXPORT QStringList trackedRequestTexts(const TrackedPriceRequest &request);

} // namespace orvex

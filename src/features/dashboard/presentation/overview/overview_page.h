#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/attention_list.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/presentation/dashboard_page_context.h"

#include <QWidget>

namespace orvex {

// Page 0 of the dashboard: the period's sales, ticket and receipts, and how
// sales split by fiscal model and by payment method. Built from one loaded
// summary; the shell builds a new page after every load.
class ORVEX_APP_EXPORT OverviewPage : public QWidget
{
    Q_OBJECT
public:
    explicit OverviewPage(const DashboardData &data, QWidget *parent = nullptr);
    // The page as the dashboard shows it: "Atenção hoje" at the top, each of
    // its lines opening its page through the context's openPage.
    explicit OverviewPage(const DashboardPageContext &context, QWidget *parent = nullptr);

    // "Atenção hoje" of the context's summary, period, stores and requests.
    static QList<AttentionLine> _attentionLines(const DashboardPageContext &context);

    // The summary's period figures when it has any, else the headline metric.
    static double _overviewAverageTicket(const DashboardData &data);
    static double _overviewCoupons(const DashboardData &data);

    static const QList<QColor> &modelsPalette();
    static const QList<QColor> &paymentsPalette();
};

} // namespace orvex

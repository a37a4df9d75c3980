#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/domain/financeiro_data.h"

#include <QWidget>

namespace orvex {

class ContasChartPanel;
struct DashboardPageContext;

// The finance page: the receivables panel above the payables panel, each
// paging through the stores.
class ORVEX_APP_EXPORT FinanceiroScreen : public QWidget
{
    Q_OBJECT
public:
    explicit FinanceiroScreen(const FinanceiroDashboardData &data, QWidget *parent = nullptr);

    ContasChartPanel *receberPanel() const { return m_receber; }
    ContasChartPanel *pagarPanel() const { return m_pagar; }

private:
    ContasChartPanel *m_receber;
    ContasChartPanel *m_pagar;
};

ORVEX_APP_EXPORT FinanceiroScreen *buildFinanceiroPage(const DashboardPageContext &context,
                                                       QWidget *parent);

} // namespace orvex

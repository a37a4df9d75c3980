/*
 * Builds the finance page as a column of two chart panels, receivables first and payables under
 * them. Each panel gets its texts, an icon name and its own list of stores from the same data
 * object; the page adds only object names and spacing. buildFinanceiroPage takes the finance part
 * out of the dashboard context and passes it to the constructor.
 */
#include "features/dashboard/presentation/screens/financeiro/financeiro_screen.h"

#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/screens/financeiro/contas_chart_panel.h"

#include <QVBoxLayout>

namespace orvex {

FinanceiroScreen::FinanceiroScreen(const FinanceiroDashboardData &data, QWidget *parent)
    : QWidget(parent)
    , m_receber(new ContasChartPanel(
          {QStringLiteral("Contas a Receber por Loja"),
           QStringLiteral("account_balance_wallet"),
           QStringLiteral("Sem contas a receber no período."),
           QStringLiteral("Mostra a evolução das contas a receber no período selecionado, "
                          "separada por loja.")},
          data.contasReceber.filiais,
          this))
    , m_pagar(new ContasChartPanel(
          {QStringLiteral("Contas a Pagar por Loja"),
           QStringLiteral("payments"),
           QStringLiteral("Sem contas a pagar no período."),
           QStringLiteral("Mostra a evolução das contas a pagar no período selecionado, "
                          "separada por loja.")},
          data.contasPagar.filiais,
          this))
{
    setObjectName(QStringLiteral("financeiroScreen"));
    m_receber->setObjectName(QStringLiteral("contasReceberPanel"));
    m_pagar->setObjectName(QStringLiteral("contasPagarPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(m_receber);
    column->addWidget(m_pagar);
}

FinanceiroScreen *buildFinanceiroPage(const DashboardPageContext &context, QWidget *parent)
{
    // context.data is dereferenced without a check, so it must be set before the page is built.
    // The new widget belongs to parent, or to the caller if parent is null.
    return new FinanceiroScreen(context.data->financeiro, parent);
}

} // namespace orvex

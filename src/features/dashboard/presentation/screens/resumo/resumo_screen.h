#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/screens/resumo/monthly_goals_dialog.h"
#include "features/dashboard/presentation/screens/resumo/resumo_section.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace orvex {

class SegmentedSelector;

// The summary page: what moved in the period, what the result was and how the
// calendar month stands against its goal, one view at a time behind a
// three-way selector. The chosen view goes out through sectionChanged so that
// the page built after the next load starts with it.
class ORVEX_APP_EXPORT ResumoScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ResumoScreen(const DashboardPageContext &context,
                          detail::ResumoSection initialSection = detail::ResumoSection::movimento,
                          QWidget *parent = nullptr);

    detail::ResumoSection section() const { return m_section; }
    void _selectSection(detail::ResumoSection section);
    SegmentedSelector *selector() const { return m_selector; }
    // The section shown under the selector.
    QWidget *sectionWidget() const { return m_sectionWidget; }

    // Opens the monthly goals of the selected stores; saving sends them
    // through the page's goals callback.
    MonthlyGoalsDialog *_showMonthlyGoalsDialog();
    MonthlyGoalsDialog *goalsDialog() const { return m_goalsDialog; }

    static const QString kNoData;

signals:
    void sectionChanged(detail::ResumoSection section);

private:
    void buildSection();
    QWidget *buildMovimento();
    QWidget *buildResultado();
    QWidget *buildMetas();
    QList<MonthlyStoreSale> monthlyStoreSales() const;

    DashboardPageContext m_context;
    detail::ResumoSection m_section;
    SegmentedSelector *m_selector;
    QVBoxLayout *m_column;
    QWidget *m_sectionWidget = nullptr;
    QPointer<MonthlyGoalsDialog> m_goalsDialog;
};

// The summary page of a loaded summary, starting with the view last chosen and
// keeping each new choice in the context's page choices.
ORVEX_APP_EXPORT ResumoScreen *buildResumoPage(const DashboardPageContext &context,
                                               QWidget *parent);

} // namespace orvex

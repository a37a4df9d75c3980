#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/dashboard_page_context.h"

#include <QWidget>

#include <array>

class QVBoxLayout;

namespace orvex {

class SegmentedSelector;

namespace detail {

// The sales page: "Por Horario" and "Comparativos" tabs above the chosen
// tab's screen. The page is built anew after every load, so the first tab
// comes back after each reload. A tab's screen is built when first shown.
class ORVEX_APP_EXPORT VendasTabBody : public QWidget
{
    Q_OBJECT
public:
    explicit VendasTabBody(DashboardPageContext context, QWidget *parent = nullptr);

    int currentTab() const;
    // The screen of a tab, or none before it was first shown.
    QWidget *tabScreen(int index) const { return m_screens.at(size_t(index)); }

private:
    void showTab(int index);
    QWidget *buildTab(int index);

    DashboardPageContext m_context;
    SegmentedSelector *m_tabs;
    QVBoxLayout *m_column;
    std::array<QWidget *, 2> m_screens{};
};

} // namespace detail
} // namespace orvex

/*
 * Places a two-way selector above one screen per tab and keeps each screen once it has been shown,
 * so going back to a tab only changes visibility. The selector's currentChanged signal leads to
 * showTab, which gets a missing screen from buildTab, adds it to the column and hides the other
 * one. The screens take their figures from the context at the moment they are built.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_tab_body.h"

#include "core/ui/segmented_selector.h"
#include "features/dashboard/presentation/screens/vendas/comparativos_screen.h"
#include "features/dashboard/presentation/screens/vendas/vendas_horario_screen.h"

#include <QVBoxLayout>

namespace orvex::detail {

VendasTabBody::VendasTabBody(DashboardPageContext context, QWidget *parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_tabs(new SegmentedSelector({{QStringLiteral("schedule"), QStringLiteral("Por Horario")},
                                    {QStringLiteral("show_chart"), QStringLiteral("Comparativos")}},
                                   this))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("vendasTabBody"));
    m_tabs->setObjectName(QStringLiteral("vendasTabs"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(16);
    m_column->addWidget(m_tabs);
    connect(m_tabs, &SegmentedSelector::currentChanged, this, &VendasTabBody::showTab);
    m_tabs->setCurrentIndex(0);
    // Called directly so that the first screen appears even if setting index 0 signals no change.
    // A second run for the same index finds the screen built and only shows it again.
    showTab(0);
}

int VendasTabBody::currentTab() const
{
    return m_tabs->currentIndex();
}

void VendasTabBody::showTab(int index)
{
    if (index < 0 || index >= int(m_screens.size()))
        return;
    // A reference to the array slot, so the assignment below also stores the new screen for the
    // next visit and for tabScreen.
    QWidget *&screen = m_screens.at(size_t(index));
    if (!screen) {
        screen = buildTab(index);
        m_column->addWidget(screen);
    }
    for (QWidget *each : m_screens) {
        if (each)
            each->setVisible(each == screen);
    }
}

QWidget *VendasTabBody::buildTab(int index)
{
    // The context must already point to data while the constructor runs, because showTab(0) gets
    // here from there.
    const DashboardData &data = *m_context.data;
    if (index == 0) {
        auto *screen = new VendasHorarioScreen(data.hourlySlots, data.storeHourlySales, this);
        screen->setObjectName(QStringLiteral("vendasHorarioTab"));
        return screen;
    }
    auto *screen = new ComparativosScreen(data.comparative,
                                          m_context.startDate,
                                          m_context.endDate,
                                          m_context.selectedStores(),
                                          data.comparisons,
                                          this);
    screen->setObjectName(QStringLiteral("vendasComparativosTab"));
    return screen;
}

} // namespace orvex::detail

/*
 * Builds the summary page from one loaded page context and swaps the view shown under its
 * selector. A selector change runs through _selectSection, which stores the section, lets
 * buildSection replace the single section widget and then emits sectionChanged. The three builders
 * read the context afresh on each switch, so no hidden view is kept in memory. buildResumoPage
 * ties the emitted choice to the shared page choices, which also supply the starting section.
 */
#include "features/dashboard/presentation/screens/resumo/resumo_screen.h"

#include "core/theme/app_theme.h"
#include "core/ui/segmented_selector.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/domain/store_goal_ranking.h"
#include "features/dashboard/presentation/screens/financeiro/rentabilidade_panel.h"
#include "features/dashboard/presentation/screens/resumo/monthly_goals_dialog.h"
#include "features/dashboard/presentation/screens/resumo/resumo_cards.h"
#include "features/dashboard/presentation/screens/resumo/resumo_goal_ranking.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace orvex {

const QString ResumoScreen::kNoData = QStringLiteral("Sem dados no periodo selecionado.");

namespace {

// Installs the column on the widget, which then owns it. A QWidget takes only one layout, so call
// this once per widget.
QVBoxLayout *stack(QWidget *widget)
{
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    return column;
}

} // namespace

ResumoScreen::ResumoScreen(const DashboardPageContext &context,
                           detail::ResumoSection initialSection,
                           QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_section(initialSection)
    , m_selector(new SegmentedSelector({{QStringLiteral("dashboard"), QStringLiteral("Movimento")},
                                        {QStringLiteral("insights"), QStringLiteral("Resultado")},
                                        {QStringLiteral("flag"), QStringLiteral("Metas")}},
                                       this))
    , m_column(stack(this))
{
    setObjectName(QStringLiteral("resumoScreen"));
    // From here on m_context.data is never null, which lets the builders dereference it without a
    // check of their own.
    if (!m_context.data)
        m_context.data = std::make_shared<const DashboardData>();
    // The notice is added first and so sits above the selector; the selector and the section are
    // still built below it.
    if (!m_context.data->resumo.hasData()) {
        auto *empty = new StatusBanner(kNoData, StatusTone::info, nullptr, this);
        empty->setObjectName(QStringLiteral("resumoNoData"));
        m_column->addWidget(empty);
    }
    m_selector->setObjectName(QStringLiteral("resumoSectionSelector"));
    // Set before the connection is made, so the starting section is built once, by the call at the
    // end of the constructor, and sectionChanged stays silent for it.
    m_selector->setCurrentIndex(int(m_section));
    m_column->addWidget(m_selector);
    // The index is cast straight to the enum, so the selector's entries must keep the order of
    // ResumoSection: index 2, "Metas", becomes metas.
    connect(m_selector, &SegmentedSelector::currentChanged, this, [this](int index) {
        _selectSection(detail::ResumoSection(index));
    });
    buildSection();
}

void ResumoScreen::_selectSection(detail::ResumoSection section)
{
    // Also ends the nested call when setCurrentIndex below makes the selector report its change:
    // m_section already holds the new value by then, so the section is not built twice.
    if (section == m_section)
        return;
    m_section = section;
    m_selector->setCurrentIndex(int(section));
    buildSection();
    // Emitted last, so a listener already finds the new section and its widget in place.
    emit sectionChanged(section);
}

void ResumoScreen::buildSection()
{
    // Null on the first call, where delete does nothing. Later it destroys the old section at
    // once, which also takes it out of the column; a pointer obtained earlier from sectionWidget()
    // is dangling after a switch.
    delete m_sectionWidget;
    switch (m_section) {
    case detail::ResumoSection::movimento:
        m_sectionWidget = buildMovimento();
        break;
    case detail::ResumoSection::resultado:
        m_sectionWidget = buildResultado();
        break;
    case detail::ResumoSection::metas:
        m_sectionWidget = buildMetas();
        break;
    }
    m_column->addWidget(m_sectionWidget);
    // Shown now rather than on the layout's next turn, so a switch never
    // paints a frame without its section.
    m_sectionWidget->show();
}

QWidget *ResumoScreen::buildMovimento()
{
    auto *section = new QWidget(this);
    section->setObjectName(QStringLiteral("resumoMovimento"));
    QVBoxLayout *column = stack(section);
    column->addWidget(
        new ResumoPeriodSalesCard(m_context.data->resumo.periodSales,
                                  detail::movementTitle(m_context.startDate, m_context.endDate),
                                  section));
    column->addWidget(new ResumoTopProductsPanel(m_context.data->topProducts, section));
    return section;
}

QWidget *ResumoScreen::buildResultado()
{
    auto *section = new QWidget(this);
    section->setObjectName(QStringLiteral("resumoResultado"));
    QVBoxLayout *column = stack(section);
    const ResumoSalesPeriod &period = m_context.data->resumo.periodSales;
    const RentabilidadeData &rentabilidade = m_context.data->financeiro.rentabilidade;
    column->addWidget(new ResumoResultCard(period, section));
    if (rentabilidade.hasData())
        column->addWidget(new RentabilidadePanel(rentabilidade, section));
    // The panel has to exist before it can tell whether there are alerts. It is not in the column
    // yet, so an empty one can simply be deleted.
    auto *attention = new ResumoAttentionPanel(resumoAlerts(period,
                                                            rentabilidade,
                                                            m_context.stores,
                                                            m_context.selectedStoreIds,
                                                            monthlyStoreSales()),
                                               section);
    if (attention->isEmpty())
        delete attention; // no alert, no room taken
    else
        column->addWidget(attention);
    return section;
}

QWidget *ResumoScreen::buildMetas()
{
    auto *section = new QWidget(this);
    section->setObjectName(QStringLiteral("resumoMetas"));
    QVBoxLayout *column = stack(section);
    // Without a valid clock the pace is reckoned from midnight at the start of today, as if none
    // of the day had passed.
    const QDateTime now =
        m_context.now.isValid() ? m_context.now : QDateTime(m_context.today, QTime(0, 0));
    // Every store is paced with the month card's month, clock and days left.
    const MonthPacingInput month = summaryMonthPacingInput(*m_context.data, m_context.endDate, now);
    // Shared by both cards. Capturing this is fine because the cards are children of the section,
    // which the screen owns.
    const auto editGoals = [this] {
        _showMonthlyGoalsDialog();
    };
    column->addWidget(new ResumoMonthSalesCard(
        m_context.data->resumo.monthSales, monthPacing(month), editGoals, section));
    // Takes the same pacing input as the month card above, so the card and the ranking cannot
    // disagree on the days left.
    const QList<StoreGoalStanding> ranking =
        storeGoalRanking(m_context.stores, m_context.selectedStoreIds, monthlyStoreSales(), month);
    if (!ranking.isEmpty())
        column->addWidget(new ResumoGoalRankingCard(ranking, editGoals, section));
    return section;
}

QList<MonthlyStoreSale> ResumoScreen::monthlyStoreSales() const
{
    // Without comparatives the alerts, the ranking and the goals table work on an empty list
    // instead of reading an unset value.
    return m_context.data->comparative ? m_context.data->comparative->monthlyStoreSales
                                       : QList<MonthlyStoreSale>{};
}

MonthlyGoalsDialog *ResumoScreen::_showMonthlyGoalsDialog()
{
    // A dialog still in use is returned as it is, so a second click does not stack another one.
    // The pointer is a QPointer and turns null once the dialog is destroyed; a finished dialog is
    // replaced by a new one filled from the context.
    if (m_goalsDialog && !m_goalsDialog->isFinished())
        return m_goalsDialog;
    m_goalsDialog =
        new MonthlyGoalsDialog(monthlyGoalStores(m_context.stores, m_context.selectedStoreIds),
                               monthlyGoalTable(monthlyStoreSales()),
                               m_context.callbacks.saveMonthlyGoals,
                               this,
                               m_context.ownerOfDialogs(*this));
    // value(0) gives a default value when there are no fields, where plain indexing would run out
    // of range.
    m_goalsDialog->open(m_goalsDialog->fields().value(0));
    return m_goalsDialog;
}

// Without page choices the screen starts on movimento and its changes are not remembered.
ResumoScreen *buildResumoPage(const DashboardPageContext &context, QWidget *parent)
{
    const std::shared_ptr<DashboardPageChoices> choices = context.choices;
    auto *screen = new ResumoScreen(
        context, choices ? choices->resumoSection : detail::ResumoSection::movimento, parent);
    if (choices) {
        // The lambda holds its own shared pointer, so the choices outlive the caller's context for
        // as long as the screen is connected.
        QObject::connect(
            screen,
            &ResumoScreen::sectionChanged,
            screen,
            [choices](detail::ResumoSection section) { choices->resumoSection = section; });
    }
    return screen;
}

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/platform/clock.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/presentation/dashboard_menu_action.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
class QWindow;

namespace orvex {

namespace detail {
class LiquidBackground;
}
class CompanyGroupBadge;
class HeaderWaveClock;
class QuickRangeButton;
class StoreSummaryBar;
class StoreTags;

// What the shell shows in the header.
struct ORVEX_APP_EXPORT DashboardHeaderState
{
    QList<DashboardStore> stores;
    QStringList selectedIds;
    QString title;
    QDate start;
    QDate end;
    DashboardMenuActions menuActions;
    // The open company group, named beside the brand, and its tenant.
    QString companyGroup{};
    QString tenant{};
    // The menu offers "Trocar grupo" above "Sair".
    bool canSwitchGroup = false;
};

// The bar above every dashboard page: brand, store selection, page title and
// period, quick ranges, date-range and month pickers, refresh and the menu.
// Compact below 600 px of its own width. It only reports choices; the shell decides.
class ORVEX_APP_EXPORT DashboardHeader : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardHeader(const Clock &clock = Clock::system(), QWidget *parent = nullptr);
    ~DashboardHeader() override;

    void setState(const DashboardHeaderState &state);
    // The application's own menu entries, listed after the page's.
    void setAppActions(const DashboardMenuActions &actions) { m_appActions = actions; }
    const DashboardHeaderState &state() const { return m_state; }

    bool isCompact() const { return m_compact; }
    bool storesExpanded() const { return m_storesExpanded; }
    bool periodExpanded() const { return m_periodExpanded; }
    // The menu as it would open now (entries, divider, "Trocar grupo", "Sair").
    QMenu *buildMenu();
    // The clock of the wave behind the header; it runs only while the header is seen.
    const HeaderWaveClock *waveClock() const { return m_waveClock; }

signals:
    void quickRangeRequested(int days);
    void periodRequested(const QDate &start, const QDate &end);
    void monthRequested(const QDate &firstDay);
    void storeToggled(const QString &id);
    // "Todas as filiais" beside the chips, offered while some store is left out.
    void allStoresRequested();
    void refreshRequested();
    void switchGroupRequested();
    void logoutRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildTopLine();
    QWidget *buildActionLine();
    QWidget *buildPeriodActions();
    QToolButton *iconButton(const QString &iconName, const QString &tip, const QString &name);
    void applyForm();
    void refreshTexts();
    void setStoresExpanded(bool expanded);
    void setPeriodExpanded(bool expanded);
    void openDateRangePicker();
    void openMonthPicker();
    void openMenu();
    void watchWindow();
    void updateWaveOnScreen();

    const Clock &m_clock;
    DashboardHeaderState m_state;
    DashboardMenuActions m_appActions;
    bool m_compact = false;
    bool m_storesExpanded = false;
    bool m_periodExpanded = false;

    detail::LiquidBackground *m_wave = nullptr;
    HeaderWaveClock *m_waveClock = nullptr;
    QPointer<QWidget> m_watchedWindow;
    QPointer<QWindow> m_watchedHandle;
    QLabel *m_brand = nullptr;
    CompanyGroupBadge *m_group = nullptr;
    StoreSummaryBar *m_summaryBar = nullptr;
    QScrollArea *m_tagsArea = nullptr;
    StoreTags *m_tags = nullptr;
    QToolButton *m_menuButton = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_periodText = nullptr;
    QWidget *m_actionRow = nullptr;
    QWidget *m_periodActions = nullptr;
    QWidget *m_periodBelow = nullptr;
    QList<QuickRangeButton *> m_quickButtons;
    QToolButton *m_refreshWide = nullptr;
    QToolButton *m_periodToggle = nullptr;
    QToolButton *m_refreshCompact = nullptr;
    QPointer<QMenu> m_menu;
};

} // namespace orvex

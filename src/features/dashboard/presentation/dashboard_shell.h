#pragma once

#include "orvex/orvex_app_export.h"

#include "core/network/api_exception.h"
#include "core/network/request_timeout.h"
#include "core/platform/clock.h"
#include "features/auth/domain/access_scope.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/write_back_drafts.h"
#include "features/dashboard/presentation/dashboard_menu_action.h"
#include "features/dashboard/presentation/dashboard_page_context.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;
class QTimer;

namespace orvex {

class DashboardBottomNavigation;
class DashboardDesktop;
class DashboardHeader;
class DashboardService;
class PriceRequestTracker;
class ProductPhotoLoader;
class StoreDrillDown;

struct ORVEX_APP_EXPORT DashboardShellOptions
{
    // Time limit of the BI requests of the service the application builds.
    std::chrono::milliseconds requestTimeout = kDefaultRequestTimeout;
    // After a price change: refresh quietly every `priceRefreshInterval`,
    // `priceRefreshTicks` times.
    std::chrono::milliseconds priceRefreshInterval{10'000};
    int priceRefreshTicks = 9;
};

// The signed-in screen: owns the BI service, the period, the store selection,
// the page shown and the latest summary load, and hands every page its slice
// of the data and the write-back callbacks.
class ORVEX_APP_EXPORT DashboardShell : public QWidget
{
    Q_OBJECT
public:
    enum class ContentState { Loading, Loaded, Failed };

    // `service` carries the session; the shell keeps it for its whole life.
    DashboardShell(std::shared_ptr<DashboardService> service,
                   std::function<void()> onLogout,
                   const Clock &clock = Clock::system(),
                   DashboardShellOptions options = {},
                   QWidget *parent = nullptr);
    ~DashboardShell() override;

    QDate startDate() const { return _startDate; }
    QDate endDate() const { return _endDate; }
    QStringList selectedStoreIds() const { return _selectedStoreIds; }
    DashboardPageId pageId() const { return _pageId; }
    ContentState contentState() const { return _contentState; }
    // Whether the page shows the figures of an earlier load because the
    // latest reload of the same period and stores failed.
    bool showsStaleData() const { return _stale; }
    // When the figures of the period and stores asked for were loaded; none
    // before the first success and after a change of period or stores.
    std::optional<QDateTime> dataLoadedAt() const { return _loadedAt; }
    std::shared_ptr<const DashboardData> data() const { return _data; }
    // The loaded directory when not empty, otherwise the session's stores.
    QList<DashboardStore> effectiveStores() const;
    QList<DashboardStore> selectedStores() const;
    DashboardHeader *header() const { return _header; }
    // The page frame shown now (page, progress or failure).
    QWidget *currentContent() const { return _content; }
    DashboardDesktop *desktop() const { return _desktop; }
    std::shared_ptr<DashboardService> service() const { return _service; }
    const Clock &clock() const { return _clock; }

    bool priceConfirmationRunning() const;

    // Where "Trocar grupo" leads; the header offers it when this is set and
    // the session holds more than one company group.
    void setOnSwitchGroup(std::function<void()> onSwitchGroup);

    // What the current page is built from: the loaded data, the period, the
    // stores and the write-back callbacks, bound to this shell.
    DashboardPageContext pageContext() const;
    // The drill-down of the per-store widgets: that store alone, or every
    // store again; each reloads like a change of the store chips.
    void showOnlyStore(const QString &id);
    void showAllStores();
    StoreDrillDown *storeDrillDown() const { return _drillDown; }

    // The price and promotion requests sent while signed in; the prices
    // page's navigation item counts those not confirmed yet.
    PriceRequestTracker *priceRequests() const { return _priceRequests.get(); }

private:
    // The desktop layer (shortcuts, exports, the office screen) acts through
    // the same operations as the header and the navigation.
    friend class DashboardDesktop;

    QStringList
    _storeIdsForQuery(const std::optional<QStringList> &selection = std::nullopt,
                      const std::optional<QList<DashboardStore>> &stores = std::nullopt) const;

    // A load the user asked for (or a write-back's): the content shows
    // progress, then every page is built anew from the new summary. When it
    // fails and figures of the same period and stores were loaded before,
    // those come back, dimmed and stamped with their time, under the failure.
    void _load();
    // A refresh the program does by itself (the price confirmation): the same
    // summary request, but the page shown stays until the answer comes and
    // then takes the new figures in place, keeping its scroll position, open
    // tiles and focused field. A failure keeps the page, dimmed and stamped,
    // under the failure.
    void _refresh();
    void _toggleStore(const QString &id);
    void _setPeriod(const QDate &start, const QDate &end);
    void _setMonth(const QDate &date);
    void _setQuickRange(int days);
    void _setPage(DashboardPageId page);
    // A page opened from a link on another page, on the view the link names.
    void _openLink(const DashboardPageLink &link);
    void _setBenchmarkMenuActions(const std::shared_ptr<OperationalBenchmarkMenuActions> &actions);
    DashboardMenuActions _benchmarkHeaderActions() const;

    // Callbacks handed to the pages.
    QFuture<void> _saveMonthlyGoals(const MonthlyGoals &goals);
    QFuture<void> _requestPriceChange(const PriceChangeDraft &draft);
    QFuture<void> _requestPromotionStatusChange(const PromotionStatusChangeDraft &draft);
    QFuture<QList<StorePrices>> _searchItemPrices(const QString &query, bool resaleOnly);
    QFuture<OperationalBenchmarkCatalog> _loadOperationalBenchmark();
    QFuture<void>
    _saveOperationalBenchmark(const QList<OperationalBenchmarkItem> &benchmarks,
                              const QList<OperationalBenchmarkStoreProfile> &storeProfiles);
    QFuture<void> _saveAbcCurveSettings(const AbcCurveSettings &settings);

    void _schedulePriceConfirmationRefresh();

    // Reloads after a successful write-back; failures pass through to the page.
    // The reload runs on the shell's thread whichever thread ends `request`.
    QFuture<void> _thenReload(QFuture<void> request, bool scheduleConfirmation = false);

    enum class LoadMode { withProgress, quiet };

    void _startStoreLoad();
    void _loadWith(const QStringList &storeIds, LoadMode mode = LoadMode::withProgress);
    void _onStoresLoaded(const QList<DashboardStore> &loaded);
    void _rebuild();
    void _rebuildHeader();
    void _rebuildContent();
    // The new summary into the page shown, in place where it can be.
    void _refreshContent();
    QWidget *_buildLoading();
    QWidget *_buildFailure();
    // The failure's banner with its action: sign in again or try again.
    QWidget *_buildFailureBanner(QWidget *parent);
    // Over the figures of an earlier load: the failure and the stamp above the
    // page, the page dimmed; taken away again when the figures are fresh.
    void _updateStaleNotice();
    // The figures loaded now no longer answer the period and stores asked for.
    void _forgetLoadedQuestion();
    QWidget *_buildPage();
    static bool _sameStringSet(const QStringList &a, const QStringList &b);

    const Clock &_clock;
    DashboardShellOptions _options;
    std::shared_ptr<DashboardService> _service;
    std::function<void()> _onLogout;
    std::function<void()> _onSwitchGroup;

    QDate _startDate;
    QDate _endDate;
    QStringList _selectedStoreIds;
    DashboardPageId _pageId = DashboardPageId::overview;
    QList<DashboardStore> _stores;
    std::shared_ptr<OperationalBenchmarkMenuActions> _benchmarkMenuActions;

    quint64 _loadSerial = 0;
    ContentState _contentState = ContentState::Loading;
    std::shared_ptr<const DashboardData> _data;
    std::optional<ApiException> _apiFailure;
    // Kept in memory only, like the figures they describe.
    std::optional<QDateTime> _loadedAt;
    bool _stale = false;

    QTimer *_priceConfirmationTimer = nullptr;
    int _priceConfirmationTicks = 0;

    DashboardHeader *_header = nullptr;
    DashboardBottomNavigation *_navigation = nullptr;
    DashboardDesktop *_desktop = nullptr;
    StoreDrillDown *_drillDown = nullptr;
    QWidget *_contentHost = nullptr;
    QWidget *_headerShadow = nullptr;
    QPointer<QWidget> _content;
    QPointer<QWidget> _staleBar;
    QPointer<QWidget> _staleVeil;
    // Scroll positions by page and period, kept across reloads.
    std::shared_ptr<QHash<QString, int>> _scrollOffsets = std::make_shared<QHash<QString, int>>();
    std::shared_ptr<PriceRequestTracker> _priceRequests;
    std::shared_ptr<ProductPhotoLoader> _productPhotos;
    // What pages chose (the KPI aggregation), kept across the rebuild after each load.
    std::shared_ptr<DashboardPageChoices> _pageChoices = std::make_shared<DashboardPageChoices>();
};

} // namespace orvex

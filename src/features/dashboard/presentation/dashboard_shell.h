#pragma once

#include "orvex/orvex_app_export.h"

#include "core/network/api_client.h"
#include "core/platform/clock.h"
#include "features/auth/domain/access_scope.h"
#include "features/dashboard/data/dashboard_service.h"
#include "features/dashboard/domain/dashboard_data.h"
#include "features/dashboard/domain/dashboard_store.h"
#include "features/dashboard/domain/write_back_drafts.h"
#include "features/dashboard/presentation/dashboard_menu_action.h"
#include "features/dashboard/presentation/dashboard_page_context.h"

#include <QDate>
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
class PriceRequestTracker;
class ProductPhotoLoader;

struct ORVEX_APP_EXPORT DashboardShellOptions
{
    // Time limit of the BI requests of the service the application builds.
    std::chrono::milliseconds requestTimeout = ApiClient::kDefaultTimeout;
    // After a price change: reload every `priceRefreshInterval`, `priceRefreshTicks` times.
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
    int pageIndex() const { return m_pageIndex; }
    ContentState contentState() const { return m_contentState; }
    std::shared_ptr<const DashboardData> data() const { return m_data; }
    // The loaded directory when not empty, otherwise the session's stores.
    QList<DashboardStore> effectiveStores() const;
    QList<DashboardStore> selectedStores() const;
    DashboardHeader *header() const { return m_header; }
    // The page frame shown now (page, progress or failure).
    QWidget *currentContent() const { return m_content; }
    DashboardDesktop *desktop() const { return m_desktop; }
    std::shared_ptr<DashboardService> service() const { return m_service; }
    const Clock &clock() const { return m_clock; }

    QStringList
    _storeIdsForQuery(const std::optional<QStringList> &selection = std::nullopt,
                      const std::optional<QList<DashboardStore>> &stores = std::nullopt) const;

    void _load();
    void _toggleStore(const QString &id);
    void _setPeriod(const QDate &start, const QDate &end);
    void _setMonth(const QDate &date);
    void _setQuickRange(int days);
    void _setPage(int index);
    void _setBenchmarkMenuActions(const std::shared_ptr<OperationalBenchmarkMenuActions> &actions);
    DashboardMenuActions _benchmarkHeaderActions() const;

    // Callbacks handed to the pages.
    QFuture<void> _saveMonthlyGoals(const DashboardService::MonthlyGoals &goals);
    QFuture<void> _requestPriceChange(const PriceChangeDraft &draft);
    QFuture<void> _requestPromotionStatusChange(const PromotionStatusChangeDraft &draft);
    QFuture<QList<StorePrices>> _searchItemPrices(const QString &query, bool resaleOnly);
    QFuture<OperationalBenchmarkCatalog> _loadOperationalBenchmark();
    QFuture<void>
    _saveOperationalBenchmark(const QList<OperationalBenchmarkItem> &benchmarks,
                              const QList<OperationalBenchmarkStoreProfile> &storeProfiles);
    QFuture<void> _saveAbcCurveSettings(const AbcCurveSettings &settings);

    void _schedulePriceConfirmationRefresh();
    bool priceConfirmationRunning() const;

    // What the current page is built from: the loaded data, the period, the
    // stores and the callbacks above, bound to this shell.
    DashboardPageContext pageContext() const;
    // The price and promotion requests sent while signed in; the prices
    // page's navigation item counts those not confirmed yet.
    PriceRequestTracker *priceRequests() const { return m_priceRequests.get(); }

    // Reloads after a successful write-back; failures pass through to the page.
    // The reload runs on the shell's thread whichever thread ends `request`.
    QFuture<void> _thenReload(QFuture<void> request, bool scheduleConfirmation = false);

private:
    void _startStoreLoad();
    void _loadWith(const QStringList &storeIds);
    void _onStoresLoaded(const QList<DashboardStore> &loaded);
    void _rebuild();
    void _rebuildHeader();
    void _rebuildContent();
    QWidget *_buildLoading();
    QWidget *_buildFailure();
    QWidget *_buildPage();
    static bool _sameStringSet(const QStringList &a, const QStringList &b);

    const Clock &m_clock;
    DashboardShellOptions m_options;
    std::shared_ptr<DashboardService> m_service;
    std::function<void()> m_onLogout;

    QDate _startDate;
    QDate _endDate;
    QStringList _selectedStoreIds;
    int m_pageIndex = 0;
    QList<DashboardStore> m_stores;
    std::shared_ptr<OperationalBenchmarkMenuActions> m_benchmarkMenuActions;

    quint64 m_loadSerial = 0;
    ContentState m_contentState = ContentState::Loading;
    std::shared_ptr<const DashboardData> m_data;
    std::optional<ApiException> m_apiFailure;

    QTimer *m_priceConfirmationTimer = nullptr;
    int m_priceConfirmationTicks = 0;

    DashboardHeader *m_header = nullptr;
    DashboardBottomNavigation *m_navigation = nullptr;
    DashboardDesktop *m_desktop = nullptr;
    QWidget *m_contentHost = nullptr;
    QWidget *m_headerShadow = nullptr;
    QPointer<QWidget> m_content;
    // Scroll positions by page and period, kept across reloads.
    std::shared_ptr<QHash<QString, int>> m_scrollOffsets = std::make_shared<QHash<QString, int>>();
    std::shared_ptr<PriceRequestTracker> m_priceRequests;
    std::shared_ptr<ProductPhotoLoader> m_productPhotos;
    // What pages chose (the KPI aggregation), kept across the rebuild after each load.
    std::shared_ptr<DashboardPageChoices> m_pageChoices = std::make_shared<DashboardPageChoices>();
};

} // namespace orvex

/*
 * Builds the main dashboard window and drives its data: header, page area and bottom navigation
 * all follow the one period, store selection and page held here. A change of period or stores, or
 * a manual refresh, goes through _loadWith(), which numbers each request and lets only the answer
 * to the latest one reach the screen. An answer moves the content between progress, page and
 * failure, and _rebuild() redraws header and content from the current fields. Pages get a context
 * with the shared summary and callbacks that lead back into the shell, so a successful goal, price
 * or promotion write-back ends in a fresh load. Code that changes the period or the selection must
 * first forget the load time, or a failed load would bring back figures of the old question.
 */
#include "features/dashboard/presentation/dashboard_shell.h"

#include "core/network/api_failure.h"
#include "core/platform/data_workers.h"
#include "core/theme/app_theme.h"
#include "core/ui/gradient_scaffold.h"
#include "core/ui/material_icon.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/data/dashboard_service.h"
#include "features/dashboard/domain/dashboard_period.h"
#include "features/dashboard/domain/price_request_tracker.h"
#include "features/dashboard/presentation/dashboard_backdrop.h"
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"
#include "features/dashboard/presentation/header/dashboard_header.h"
#include "features/dashboard/presentation/navigation/dashboard_bottom_navigation.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"
#include "features/dashboard/presentation/screens/operacional/product_photo.h"
#include "features/dashboard/presentation/stale_data_notice.h"
#include "features/dashboard/presentation/store_drill_down.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orvex {

namespace {

const QString kSessionExpired =
    QStringLiteral("Sessao do Quova expirada. Entre novamente para renovar o acesso.");
const QString kLoadFailed = QStringLiteral("Nao foi possivel carregar os dados do Orvex BI.");
constexpr int kFailureMaxWidth = 560;
// Lower than the 600 px at which header and navigation turn compact, so that form can be reached.
constexpr int kNarrowestWindow = 320;

// Freeing a large summary (its many thousand records) would hold the UI
// thread for tens of milliseconds, so a summary the screen lets go of is freed
// on a worker. The hop through the event loop first lets the load's futures
// drop the copies they still hold: the worker's reference is then the last.
void releaseOffUiThread(std::shared_ptr<const DashboardData> data)
{
    // Without an application object there is no event loop to queue on; the summary is then freed
    // right here, when the parameter goes out of scope.
    if (!data || !QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [data = std::move(data)]() mutable {
            dataWorkers().start([data = std::move(data)]() mutable { data.reset(); });
        },
        Qt::QueuedConnection);
}

// The soft shadow the header casts on the page below it: a short vertical
// fade over the top edge of the content, letting every click through.
class HeaderShadow final : public QWidget
{
public:
    // Height in pixels; the width follows the content host.
    static constexpr int kHeight = 10;

    explicit HeaderShadow(QWidget *contentHost)
        : QWidget(contentHost)
    {
        setObjectName(QStringLiteral("dashboardHeaderShadow"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The shadow sits in no layout, so watching the host's resize events is how it learns its
        // width.
        contentHost->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(0, 0, parentWidget()->width(), kHeight);
        // False passes the event on, so the host still handles its own resize.
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fade(0, 0, 0, height());
        // The alpha falls from 30 of 255 at the top edge to 0 at the bottom, so halfway down, at 5
        // px, it is about 15.
        fade.setColorAt(0, QColor(15, 23, 42, 30));
        fade.setColorAt(1, QColor(15, 23, 42, 0));
        painter.fillRect(rect(), fade);
    }
};

} // namespace

// The clock is kept by reference and must outlive the shell, and onLogout must hold a function
// because it is called without a check. The order of the body matters: _load() at the end rebuilds
// at once and touches the header, the navigation, the drill-down, the content host and its shadow,
// so all of them must exist by then.
DashboardShell::DashboardShell(std::shared_ptr<DashboardService> service,
                               std::function<void()> onLogout,
                               const Clock &clock,
                               DashboardShellOptions options,
                               QWidget *parent)
    : QWidget(parent)
    , _clock(clock)
    , _options(options)
    , _service(std::move(service))
    , _onLogout(std::move(onLogout))
{
    setObjectName(QStringLiteral("dashboardShell"));
    const DashboardPeriod today = DashboardPeriod::today(_clock);
    _startDate = today.start;
    _endDate = today.end;
    // Every store of the session starts selected, without blank or repeated ids: "1", "1", " "
    // selects just "1".
    for (const StoreAccess &store : _service->session().stores) {
        if (!store.id.trimmed().isEmpty() && !_selectedStoreIds.contains(store.id))
            _selectedStoreIds.append(store.id);
    }

    _header = new DashboardHeader(_clock);
    connect(_header, &DashboardHeader::quickRangeRequested, this, &DashboardShell::_setQuickRange);
    connect(_header, &DashboardHeader::periodRequested, this, &DashboardShell::_setPeriod);
    connect(_header, &DashboardHeader::monthRequested, this, &DashboardShell::_setMonth);
    connect(_header, &DashboardHeader::storeToggled, this, &DashboardShell::_toggleStore);
    connect(_header, &DashboardHeader::allStoresRequested, this, &DashboardShell::showAllStores);
    connect(_header, &DashboardHeader::refreshRequested, this, &DashboardShell::_load);
    connect(_header, &DashboardHeader::logoutRequested, this, [this] { _onLogout(); });
    connect(_header, &DashboardHeader::switchGroupRequested, this, [this] {
        // Tested at the click, because the callback is set after construction and may be absent.
        if (_onSwitchGroup)
            _onSwitchGroup();
    });

    _navigation = new DashboardBottomNavigation(_pageId);
    // Both switch to their compact form below 600 px; their wide form must
    // not keep the window from getting that narrow.
    _header->setMinimumWidth(kNarrowestWindow);
    _navigation->setMinimumWidth(kNarrowestWindow);
    connect(_navigation, &DashboardBottomNavigation::pageSelected, this, &DashboardShell::_setPage);

    _priceRequests = std::make_shared<PriceRequestTracker>(_clock);
    _productPhotos = std::make_shared<ProductPhotoLoader>();
    // The badge follows the tracker itself, so it is right on whichever page is open.
    connect(_priceRequests.get(), &PriceRequestTracker::changed, this, [this] {
        _navigation->setBadgeCount(DashboardPageId::operacional, _priceRequests->pendingCount());
    });

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _contentHost = new QWidget(body);
    _contentHost->setObjectName(QStringLiteral("dashboardContentHost"));
    auto *hostLayout = new QVBoxLayout(_contentHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    _headerShadow = new HeaderShadow(_contentHost);
    column->addWidget(_header);
    // The stretch of 1 gives the content all the height the header leaves over.
    column->addWidget(_contentHost, 1);

    auto *scaffold = new GradientScaffold(body, _navigation);
    scaffold->setBackdrop(new detail::OrvexDashboardBackdrop);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    _drillDown = new StoreDrillDown(this);
    connect(_drillDown, &StoreDrillDown::showOnlyRequested, this, &DashboardShell::showOnlyStore);
    connect(_drillDown, &StoreDrillDown::showAllRequested, this, &DashboardShell::showAllStores);

    _desktop = new DashboardDesktop(this);
    _header->setAppActions(_desktop->menuActions());
    // The store directory and the summary are requested side by side. The first summary is asked
    // with the session's stores; if the directory then changes the selection, a second load
    // replaces it.
    _startStoreLoad();
    _load();
}

DashboardShell::~DashboardShell()
{
    if (_priceConfirmationTimer)
        _priceConfirmationTimer->stop();
    // Moves the shell's own reference out, so that the member does not free the summary on this
    // thread when it is destroyed.
    releaseOffUiThread(std::move(_data));
}

QList<DashboardStore> DashboardShell::effectiveStores() const
{
    if (!_stores.isEmpty())
        return _stores;
    QList<DashboardStore> fromSession;
    // No entry is dropped here, not even one with a blank id, so code that gathers ids from this
    // list has to skip blanks itself.
    for (const StoreAccess &store : _service->session().stores)
        fromSession.append(DashboardStore::fromAccess(store));
    return fromSession;
}

QList<DashboardStore> DashboardShell::selectedStores() const
{
    // The result follows the order of the stores, not the order in which they were selected, and
    // selected ids without a store are left out.
    QList<DashboardStore> selected;
    for (const DashboardStore &store : effectiveStores()) {
        if (_selectedStoreIds.contains(store.id))
            selected.append(store);
    }
    return selected;
}

// Turns the selection into the ids the service is asked with, where an empty list stands for the
// whole directory. With stores A, B and C, selecting A and B gives the query ids of those two,
// while selecting all three gives an empty list. A selection in which no id is known gives an
// empty list too, so callers should not let one arise.
QStringList
DashboardShell::_storeIdsForQuery(const std::optional<QStringList> &selectionArg,
                                  const std::optional<QList<DashboardStore>> &storesArg) const
{
    const QStringList selection = selectionArg.value_or(_selectedStoreIds);
    const QList<DashboardStore> stores = storesArg.value_or(effectiveStores());
    // With no stores at all there is nothing to check or translate the ids against, so the
    // selection goes out as it is.
    if (stores.isEmpty())
        return selection;

    QSet<QString> known;
    for (const DashboardStore &store : stores) {
        const QString id = store.id.trimmed();
        if (!id.isEmpty())
            known.insert(id);
    }
    QStringList chosen;
    for (const QString &id : selection) {
        if (known.contains(id))
            chosen.append(id);
    }
    if (known.isEmpty() || chosen.isEmpty())
        return {};
    // Compared as sets, so neither the order of the selection nor a repeated id hides that
    // everything is chosen.
    if (QSet<QString>(chosen.cbegin(), chosen.cend()) == known)
        return {};

    // Keyed by the trimmed id, like the known set above; of two stores with the same id the later
    // one wins.
    QHash<QString, DashboardStore> byId;
    for (const DashboardStore &store : stores)
        byId.insert(store.id.trimmed(), store);
    // The ids keep the order of the selection, and a store without a query id is left out.
    QStringList queryIds;
    for (const QString &id : chosen) {
        const QString queryId = byId.value(id).queryId();
        if (!queryId.isEmpty())
            queryIds.append(queryId);
    }
    return queryIds;
}

void DashboardShell::_load()
{
    _loadWith(_storeIdsForQuery());
}

void DashboardShell::_refresh()
{
    _loadWith(_storeIdsForQuery(), LoadMode::quiet);
}

// Sends the summary request for the current period, so dates and selection must be set before the
// call. Both modes share the answer handling and differ only in what the screen shows meanwhile.
void DashboardShell::_loadWith(const QStringList &storeIds, LoadMode mode)
{
    // Only the newest request may change the screen: if load 1 is out when a store toggle starts
    // load 2, the answer to 1 finds the serial at 2 and is dropped. Quiet refreshes count as well,
    // so one that starts during a load with progress takes over, and its answer ends the progress.
    const quint64 serial = ++_loadSerial;
    // A quiet refresh leaves the failure and the stale mark alone until its answer comes, so a
    // dimmed page does not turn bright too early.
    if (mode == LoadMode::withProgress) {
        _contentState = ContentState::Loading;
        _apiFailure.reset();
        _stale = false;
        _rebuild();
    }
    // Whatever the mode, the answer goes in place only into a page already
    // shown; after progress or a failure the pages are built anew.
    _service->getSummary(_startDate, _endDate, storeIds)
        .then(this,
              [this, serial](DashboardData data) {
                  // Moved, not copied, into one immutable object that can be shared without
                  // duplicating the records.
                  auto loaded = std::make_shared<const DashboardData>(std::move(data));
                  if (serial != _loadSerial) {
                      releaseOffUiThread(std::move(loaded)); // a later load owns the screen
                      return;
                  }
                  // From here `loaded` holds the previous summary, or null after the first load;
                  // it is let go at the end, once the screen has moved to the new one.
                  std::swap(_data, loaded);
                  // Whichever page is shown: a confirmation is told from the tray.
                  _priceRequests->observe(_data->operacional.precos);
                  _loadedAt = _clock.now();
                  _stale = false;
                  _apiFailure.reset();
                  // Read before the state is overwritten. It is true only when no progress or
                  // failure stood on the screen, which is the case of a quiet refresh.
                  const bool shown = _contentState == ContentState::Loaded;
                  _contentState = ContentState::Loaded;
                  if (shown)
                      _refreshContent();
                  else
                      _rebuild();
                  releaseOffUiThread(std::move(loaded));
              })
        .onFailed(this, onAnyFailure([this, serial](const std::exception_ptr &failure) {
                      // A late failure of a replaced request must not cover what the newer one
                      // shows or is still loading.
                      if (serial != _loadSerial)
                          return;
                      // _data alone is not enough, since it survives a change of period or stores;
                      // the load time is what tells that the figures still fit the question.
                      if (_data && _loadedAt) {
                          // The figures held answer the same period and stores:
                          // they stay, marked as old, under the failure.
                          _apiFailure = apiExceptionOf(failure);
                          _stale = true;
                          if (_contentState == ContentState::Loaded) {
                              _updateStaleNotice(); // a quiet refresh: the page stays as it is
                          } else {
                              // The progress indicator had replaced the page, so the page is built
                              // again from the summary held.
                              _contentState = ContentState::Loaded;
                              _rebuild();
                          }
                          return;
                      }
                      // Nothing to keep: a quiet refresh leaves the screen alone,
                      // a load in progress gives way to the failure.
                      if (_contentState != ContentState::Loading)
                          return;
                      _apiFailure = apiExceptionOf(failure);
                      _contentState = ContentState::Failed;
                      _rebuild();
                  }));
}

void DashboardShell::_forgetLoadedQuestion()
{
    // The figures stay in _data until the next success, but without their time the failure path no
    // longer brings them back. Call this before starting the load for the new question.
    _loadedAt.reset();
}

void DashboardShell::_startStoreLoad()
{
    _service->getStores()
        .then(this, [this](const QList<DashboardStore> &loaded) { _onStoresLoaded(loaded); })
        .onFailed(this, [this] {
            // The session's stores keep the dashboard working; nothing to report.
            _stores.clear();
            // The header and the drill-down are given the session's stores again, through
            // effectiveStores().
            _rebuild();
        });
}

// Fits the selection to the directory. With 1, 2 and 9 selected and a directory of 1, 2 and 3, the
// selection becomes 1 and 2 and the summary is loaded again; with only 9 selected, it becomes the
// whole directory.
void DashboardShell::_onStoresLoaded(const QList<DashboardStore> &loaded)
{
    // An empty directory is ignored, so the session's stores stay in use.
    if (loaded.isEmpty())
        return;
    _stores = loaded;
    QStringList loadedIds;
    for (const DashboardStore &store : loaded)
        loadedIds.append(store.id);
    QStringList selection;
    for (const QString &id : std::as_const(_selectedStoreIds)) {
        if (loadedIds.contains(id))
            selection.append(id);
    }
    if (selection.isEmpty())
        selection = loadedIds;
    // With an unchanged selection no new load is started; the redraw alone brings in the
    // directory's stores.
    if (_sameStringSet(selection, _selectedStoreIds)) {
        _rebuild();
        return;
    }
    _selectedStoreIds = selection;
    _forgetLoadedQuestion();
    _loadWith(_storeIdsForQuery(selection, loaded));
}

// Order does not matter: 1, 2 equals 2, 1. Equal size plus one-way containment proves equality
// only for lists without repeated ids.
bool DashboardShell::_sameStringSet(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (const QString &item : a) {
        if (!b.contains(item))
            return false;
    }
    return true;
}

void DashboardShell::_toggleStore(const QString &id)
{
    QStringList copy = _selectedStoreIds;
    if (copy.contains(id)) {
        // Returns before any load. With 1 and 2 selected, toggling 2 leaves 1, and toggling 1
        // after that changes nothing.
        if (copy.size() == 1)
            return; // the last store stays selected
        copy.removeAll(id);
    } else {
        copy.append(id);
    }
    _selectedStoreIds = copy;
    _forgetLoadedQuestion();
    _loadWith(_storeIdsForQuery(copy));
}

void DashboardShell::showOnlyStore(const QString &id)
{
    const QList<DashboardStore> stores = effectiveStores();
    // An unknown id must not become the selection: _storeIdsForQuery() would find no match and
    // return the empty list, which asks for every store.
    const bool known = std::any_of(
        stores.cbegin(), stores.cend(), [&id](const DashboardStore &s) { return s.id == id; });
    if (!known || _selectedStoreIds == QStringList{id})
        return;
    _selectedStoreIds = {id};
    _forgetLoadedQuestion();
    _load();
}

void DashboardShell::showAllStores()
{
    QStringList every;
    for (const DashboardStore &store : effectiveStores()) {
        if (!store.id.trimmed().isEmpty() && !every.contains(store.id))
            every.append(store.id);
    }
    // Nothing to select, or everything selected already: the page stays without a reload.
    if (every.isEmpty() || _sameStringSet(every, _selectedStoreIds))
        return;
    _selectedStoreIds = every;
    _forgetLoadedQuestion();
    _load();
}

void DashboardShell::_setPeriod(const QDate &start, const QDate &end)
{
    // Figures of another period would answer another question: a failure of
    // this load clears the page. The same period again is a plain reload.
    if (start != _startDate || end != _endDate)
        _forgetLoadedQuestion();
    // Set only after the comparison above and before the load, which reads both dates from the
    // members.
    _startDate = start;
    _endDate = end;
    _load();
}

void DashboardShell::_setMonth(const QDate &date)
{
    const DashboardPeriod month = DashboardPeriod::month(date);
    _setPeriod(month.start, month.end);
}

void DashboardShell::_setQuickRange(int days)
{
    const DashboardPeriod range = DashboardPeriod::lastDays(days, _clock);
    _setPeriod(range.start, range.end);
}

void DashboardShell::_setPage(DashboardPageId page)
{
    _openLink({page, std::nullopt});
}

// Switches the page without a new request: it is built from the summary held, or the progress or
// failure stays if that is the current state. The resets come before the link's own wishes, so a
// section named by the link wins over the default, while a link to the page already open that
// names no section keeps the current one.
void DashboardShell::_openLink(const DashboardPageLink &link)
{
    const DashboardPageId page = link.page;
    // The summary's section and the prices filters are kept across the
    // rebuild after each load, but a page opened anew starts afresh.
    if (page != _pageId) {
        _pageChoices->resumoSection = detail::ResumoSection::movimento;
        _pageChoices->prices = {};
    }
    if (link.resumoSection)
        _pageChoices->resumoSection = *link.resumoSection;
    // Written for every link, so the wish of an earlier link does not linger.
    _pageChoices->benchmarkOpensOnAbcNegatives = link.abcNegatives;
    _pageId = page;
    // Must happen before the rebuild, which reads these actions for the header's menu.
    if (page != DashboardPageId::benchmark)
        _benchmarkMenuActions.reset();
    _rebuild();
}

void DashboardShell::_setBenchmarkMenuActions(
    const std::shared_ptr<OperationalBenchmarkMenuActions> &actions)
{
    // Publishing the same actions again would only redraw the header for nothing.
    if (actions == _benchmarkMenuActions)
        return;
    // A replaced benchmark page lives until the event loop deletes it and can still publish; its
    // actions must not be stored once another page is open.
    if (_pageId != DashboardPageId::benchmark && actions)
        return;
    _benchmarkMenuActions = actions;
    // Only the header's menu changes: rebuilding the page would start a new
    // page that loads and publishes again.
    _rebuildHeader();
}

DashboardMenuActions DashboardShell::_benchmarkHeaderActions() const
{
    if (_pageId != DashboardPageId::benchmark || !_benchmarkMenuActions)
        return {};
    // Each menu entry keeps its own reference, so the actions stay alive for an open menu even
    // after the member is reset.
    const auto actions = _benchmarkMenuActions;
    return {{QStringLiteral("benchmark-operational-settings"),
             QStringLiteral("tune"),
             QStringLiteral("Parametros operacionais"),
             [actions] {
                 actions->openOperationalSettings();
             }},
            {QStringLiteral("benchmark-abc-settings"),
             QStringLiteral("leaderboard"),
             QStringLiteral("Parametros da Curva ABC"),
             [actions] {
                 actions->openAbcSettings();
             }}};
}

QFuture<void> DashboardShell::_thenReload(QFuture<void> request, bool scheduleConfirmation)
{
    // Bound to the shell: the continuation runs on its thread (a request may
    // end on a worker) and is dropped when the shell is gone.
    return request.then(this, [this, scheduleConfirmation] {
        // Reached only when the request succeeded; the repeated quiet refreshes then follow this
        // first, visible reload.
        _load();
        if (scheduleConfirmation)
            _schedulePriceConfirmationRefresh();
    });
}

QFuture<void> DashboardShell::_saveMonthlyGoals(const MonthlyGoals &goals)
{
    // The goals belong to the month in which the period ends: with a period from 20 January to 10
    // February they are saved for February.
    return _thenReload(_service->saveMonthlyGoals(goals, _endDate.month(), _endDate.year()));
}

QFuture<void> DashboardShell::_requestPriceChange(const PriceChangeDraft &draft)
{
    // A price change is the one write-back that also starts the repeated refreshes, which watch
    // for its confirmation.
    return _thenReload(_service->requestPriceChange(draft), true);
}

QFuture<void> DashboardShell::_requestPromotionStatusChange(const PromotionStatusChangeDraft &draft)
{
    return _thenReload(
        _service->requestPromotionStatusChange(draft.active, draft.promotionId, draft.storeId));
}

QFuture<QList<StorePrices>> DashboardShell::_searchItemPrices(const QString &query, bool resaleOnly)
{
    // Searches within the period and stores the dashboard shows at the moment of the call.
    return _service->searchItemPrices(_startDate, _endDate, query, resaleOnly, _storeIdsForQuery());
}

QFuture<OperationalBenchmarkCatalog> DashboardShell::_loadOperationalBenchmark()
{
    return _service->getOperationalBenchmark();
}

QFuture<void> DashboardShell::_saveOperationalBenchmark(
    const QList<OperationalBenchmarkItem> &benchmarks,
    const QList<OperationalBenchmarkStoreProfile> &storeProfiles)
{
    // Goes straight to the service, without _thenReload(): saving these settings does not load the
    // summary again or rebuild the page.
    return _service->saveOperationalBenchmark(benchmarks, storeProfiles);
}

QFuture<void> DashboardShell::_saveAbcCurveSettings(const AbcCurveSettings &settings)
{
    return _service->saveAbcCurveSettings(settings);
}

// Starts the run of quiet refreshes, or starts it over. With the default options it refreshes
// every 10 s, 9 times, so for 90 s; a second price change after 40 s begins a full new run, which
// ends 130 s after the first change.
void DashboardShell::_schedulePriceConfirmationRefresh()
{
    if (_priceConfirmationTimer)
        _priceConfirmationTimer->stop();
    else {
        _priceConfirmationTimer = new QTimer(this);
        _priceConfirmationTimer->setObjectName(QStringLiteral("priceConfirmationTimer"));
        connect(_priceConfirmationTimer, &QTimer::timeout, this, [this] {
            ++_priceConfirmationTicks;
            _refresh();
            // Checked after the refresh, so the last tick still refreshes; a limit of 0 would
            // therefore still give one refresh.
            if (_priceConfirmationTicks >= _options.priceRefreshTicks)
                _priceConfirmationTimer->stop();
        });
    }
    _priceConfirmationTicks = 0;
    _priceConfirmationTimer->start(_options.priceRefreshInterval);
}

void DashboardShell::setOnSwitchGroup(std::function<void()> onSwitchGroup)
{
    _onSwitchGroup = std::move(onSwitchGroup);
    // Whether the header offers the switch depends on this callback, so it is redrawn at once; an
    // empty function withdraws the offer.
    _rebuildHeader();
}

bool DashboardShell::priceConfirmationRunning() const
{
    // The timer exists only after the first price change, hence the null test.
    return _priceConfirmationTimer && _priceConfirmationTimer->isActive();
}

void DashboardShell::_rebuild()
{
    _rebuildHeader();
    _rebuildContent();
}

// Pushes the current fields into the header, the drill-down and the navigation together, so the
// three agree on stores, selection and page. It leaves the content alone, which lets the menu
// change without restarting the page.
void DashboardShell::_rebuildHeader()
{
    DashboardHeaderState state;
    state.stores = effectiveStores();
    state.selectedIds = _selectedStoreIds;
    state.title = dashboardPage(_pageId).title;
    state.start = _startDate;
    state.end = _endDate;
    state.menuActions = _benchmarkHeaderActions();
    const UserSession &session = _service->session();
    state.companyGroup = session.companyGroupLabel();
    state.tenant = session.tenantId;
    state.canSwitchGroup = _onSwitchGroup && session.companyGroups.size() > 1;
    _header->setState(state);
    // Takes the very list given to the header, so both offer the same stores.
    _drillDown->setStores(state.stores, _selectedStoreIds);
    _navigation->setCurrentPage(_pageId);
}

void DashboardShell::_rebuildContent()
{
    QWidget *next = nullptr;
    switch (_contentState) {
    case ContentState::Loading:
        next = _buildLoading();
        break;
    case ContentState::Failed:
        next = _buildFailure();
        break;
    case ContentState::Loaded:
        next = _buildPage();
        break;
    }
    // The old content is hidden at once but deleted later, because the rebuild may have been
    // started from inside it: the retry button of the failure view calls _load(), which ends here
    // while that button is still handling its click.
    if (_content) {
        _content->hide();
        _content->deleteLater();
    }
    _content = next;
    _contentHost->layout()->addWidget(next);
    // Comes after _content is replaced, since the veil is attached to the new content.
    _updateStaleNotice();
    // A newly added sibling lies above the older ones and would cover the shadow.
    _headerShadow->raise();
}

void DashboardShell::_refreshContent()
{
    auto *content = qobject_cast<DashboardContent *>(_content.data());
    // The cast gives null for the progress and failure views. Those, a page other than the current
    // one, and a page whose refresh() returns false all fall through to a full rebuild.
    if (content && content->pageId() == _pageId && content->refresh(pageContext())) {
        _updateStaleNotice();
        return;
    }
    _rebuildContent();
}

// Brings the notice in line with the current state and can be called repeatedly. The bar is made
// anew each time, because the failure and its button may have changed, while the veil is kept as
// long as it belongs to the current content.
void DashboardShell::_updateStaleNotice()
{
    const bool stale = _stale && _contentState == ContentState::Loaded && _loadedAt && _content;
    if (_staleBar) {
        _staleBar->hide();
        // Deleted later, because the bar's own retry button can lead here through _load().
        _staleBar->deleteLater();
    }
    if (!stale) {
        // The guarded pointer is null when there is no veil, which delete accepts, and it turns
        // null by itself after the deletion.
        delete _staleVeil.data();
        return;
    }
    // After a rebuild the old veil still belongs to the replaced content and is destroyed with it,
    // so the new content gets its own.
    if (!_staleVeil || _staleVeil->parent() != _content)
        _staleVeil = new StaleDataVeil(_content);

    auto *bar = new QWidget(_contentHost);
    bar->setObjectName(QStringLiteral("dashboardStaleBar"));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(20, 12, 20, 4);
    column->setSpacing(8);
    column->addWidget(_buildFailureBanner(bar), 0, Qt::AlignHCenter);
    column->addWidget(new StaleDataStamp(*_loadedAt, bar), 0, Qt::AlignHCenter);
    // Index 0 puts the bar above the page. The cast holds because the constructor gives the host a
    // QVBoxLayout.
    static_cast<QVBoxLayout *>(_contentHost->layout())->insertWidget(0, bar);
    _staleBar = bar;
    _headerShadow->raise();
}

QWidget *DashboardShell::_buildLoading()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("dashboardLoading"));
    auto *layout = new QVBoxLayout(holder);
    auto *progress = new QProgressBar(holder);
    progress->setObjectName(QStringLiteral("dashboardProgress"));
    // Equal minimum and maximum make Qt show a busy indicator, as the progress of the request is
    // not known.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(220, 6);
    progress->setAccessibleName(QStringLiteral("Carregando"));
    layout->addStretch();
    layout->addWidget(progress, 0, Qt::AlignCenter);
    layout->addStretch();
    return holder;
}

QWidget *DashboardShell::_buildFailureBanner(QWidget *parent)
{
    // Status 401 means the session no longer counts, so the banner leads to signing in; any other
    // failure, or one without API details, offers a retry.
    const bool expired = _apiFailure && _apiFailure->statusCode() == 401;
    const QString message = expired ? kSessionExpired : failureText(_apiFailure, kLoadFailed);
    auto *button = new QPushButton(expired ? QStringLiteral("Entrar novamente")
                                           : QStringLiteral("Tentar novamente"));
    button->setObjectName(QStringLiteral("dashboardFailureAction"));
    button->setIcon(icon(expired ? QStringLiteral("login") : QStringLiteral("refresh"),
                         QColor::fromRgba(brand::red)));
    button->setCursor(Qt::PointingHandCursor);
    // Repeating the load with an expired session would fail the same way, so the button ends the
    // session instead.
    if (expired)
        connect(button, &QPushButton::clicked, this, [this] { _onLogout(); });
    else
        connect(button, &QPushButton::clicked, this, &DashboardShell::_load);

    auto *banner = new StatusBanner(message, StatusTone::error, button, parent);
    banner->setObjectName(QStringLiteral("dashboardFailureBanner"));
    banner->setMaximumWidth(kFailureMaxWidth);
    return banner;
}

QWidget *DashboardShell::_buildFailure()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("dashboardFailure"));
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addStretch();
    layout->addWidget(_buildFailureBanner(holder), 0, Qt::AlignHCenter);
    layout->addStretch();
    return holder;
}

QWidget *DashboardShell::_buildPage()
{
    // Ensures the page has a summary to read. _loadedAt stays unset, so this empty one does not
    // pass for loaded figures when a later load fails.
    if (!_data)
        _data = std::make_shared<const DashboardData>(DashboardData::empty());
    // Built in its final parent: moving a built page to another parent styles
    // every widget of it again.
    return new DashboardContent(pageContext(), _pageId, _scrollOffsets, _contentHost);
}

// Collects a snapshot of dates, stores and selection for a page. The tracker, the photo loader and
// the choices are shared pointers instead, so what a page stores in the choices is still there for
// the page built after it.
DashboardPageContext DashboardShell::pageContext() const
{
    DashboardPageContext context;
    if (_data)
        context.data = _data;
    context.startDate = _startDate;
    context.endDate = _endDate;
    context.today = _clock.today();
    context.now = _clock.now();
    context.stores = effectiveStores();
    context.selectedStoreIds = _selectedStoreIds;
    context.priceRequests = _priceRequests;
    context.productPhotos = _productPhotos;
    context.choices = _pageChoices;

    // Pages live inside the shell, so the shell outlives every call they make.
    auto *self = const_cast<DashboardShell *>(this);
    context.dialogOwner = self;
    DashboardPageCallbacks &callbacks = context.callbacks;
    callbacks.saveMonthlyGoals = [self](const MonthlyGoals &goals) {
        return self->_saveMonthlyGoals(goals);
    };
    callbacks.requestPriceChange = [self](const PriceChangeDraft &draft) {
        return self->_requestPriceChange(draft);
    };
    callbacks.requestPromotionStatusChange = [self](const PromotionStatusChangeDraft &draft) {
        return self->_requestPromotionStatusChange(draft);
    };
    callbacks.searchItemPrices = [self](const QString &query, bool resaleOnly) {
        return self->_searchItemPrices(query, resaleOnly);
    };
    callbacks.loadOperationalBenchmark = [self] {
        return self->_loadOperationalBenchmark();
    };
    callbacks.saveOperationalBenchmark =
        [self](const QList<OperationalBenchmarkItem> &benchmarks,
               const QList<OperationalBenchmarkStoreProfile> &storeProfiles) {
            return self->_saveOperationalBenchmark(benchmarks, storeProfiles);
        };
    callbacks.saveAbcCurveSettings = [self](const AbcCurveSettings &settings) {
        return self->_saveAbcCurveSettings(settings);
    };
    callbacks.setBenchmarkMenuActions =
        [self](const std::shared_ptr<OperationalBenchmarkMenuActions> &actions) {
            self->_setBenchmarkMenuActions(actions);
        };
    // This replaces the page that makes the call; since the old content is only deleted later, the
    // calling page can finish its handler.
    callbacks.openPage = [self](const DashboardPageLink &link) {
        self->_openLink(link);
    };
    return context;
}

} // namespace orvex

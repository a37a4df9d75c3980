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

namespace orvex {

namespace {

const QString kSessionExpired =
    QStringLiteral("Sessao do Quova expirada. Entre novamente para renovar o acesso.");
const QString kLoadFailed = QStringLiteral("Nao foi possivel carregar os dados do Orvex BI.");
constexpr int kFailureMaxWidth = 560;
constexpr int kNarrowestWindow = 320;

// Freeing a large summary (its many thousand records) would hold the UI
// thread for tens of milliseconds, so a summary the screen lets go of is freed
// on a worker. The hop through the event loop first lets the load's futures
// drop the copies they still hold: the worker's reference is then the last.
void releaseOffUiThread(std::shared_ptr<const DashboardData> data)
{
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
    static constexpr int kHeight = 10;

    explicit HeaderShadow(QWidget *contentHost)
        : QWidget(contentHost)
    {
        setObjectName(QStringLiteral("dashboardHeaderShadow"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        contentHost->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(0, 0, parentWidget()->width(), kHeight);
        return false;
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fade(0, 0, 0, height());
        fade.setColorAt(0, QColor(15, 23, 42, 30));
        fade.setColorAt(1, QColor(15, 23, 42, 0));
        painter.fillRect(rect(), fade);
    }
};

} // namespace

DashboardShell::DashboardShell(std::shared_ptr<DashboardService> service,
                               std::function<void()> onLogout,
                               const Clock &clock,
                               DashboardShellOptions options,
                               QWidget *parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_options(options)
    , m_service(std::move(service))
    , m_onLogout(std::move(onLogout))
{
    setObjectName(QStringLiteral("dashboardShell"));
    const DashboardPeriod today = DashboardPeriod::today(m_clock);
    _startDate = today.start;
    _endDate = today.end;
    for (const StoreAccess &store : m_service->session().stores) {
        if (!store.id.trimmed().isEmpty() && !_selectedStoreIds.contains(store.id))
            _selectedStoreIds.append(store.id);
    }

    m_header = new DashboardHeader(m_clock);
    connect(m_header, &DashboardHeader::quickRangeRequested, this, &DashboardShell::_setQuickRange);
    connect(m_header, &DashboardHeader::periodRequested, this, &DashboardShell::_setPeriod);
    connect(m_header, &DashboardHeader::monthRequested, this, &DashboardShell::_setMonth);
    connect(m_header, &DashboardHeader::storeToggled, this, &DashboardShell::_toggleStore);
    connect(m_header, &DashboardHeader::refreshRequested, this, &DashboardShell::_load);
    connect(m_header, &DashboardHeader::logoutRequested, this, [this] { m_onLogout(); });

    m_navigation = new DashboardBottomNavigation(m_pageId);
    // Both switch to their compact form below 600 px; their wide form must
    // not keep the window from getting that narrow.
    m_header->setMinimumWidth(kNarrowestWindow);
    m_navigation->setMinimumWidth(kNarrowestWindow);
    connect(
        m_navigation, &DashboardBottomNavigation::pageSelected, this, &DashboardShell::_setPage);

    m_priceRequests = std::make_shared<PriceRequestTracker>(m_clock);
    m_productPhotos = std::make_shared<ProductPhotoLoader>();
    connect(m_priceRequests.get(), &PriceRequestTracker::changed, this, [this] {
        m_navigation->setBadgeCount(DashboardPageId::operacional, m_priceRequests->pendingCount());
    });

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_contentHost = new QWidget(body);
    m_contentHost->setObjectName(QStringLiteral("dashboardContentHost"));
    auto *hostLayout = new QVBoxLayout(m_contentHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_headerShadow = new HeaderShadow(m_contentHost);
    column->addWidget(m_header);
    column->addWidget(m_contentHost, 1);

    auto *scaffold = new GradientScaffold(body, m_navigation);
    scaffold->setBackdrop(new detail::OrvexDashboardBackdrop);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scaffold);

    m_desktop = new DashboardDesktop(this);
    m_header->setAppActions(m_desktop->menuActions());
    _startStoreLoad();
    _load();
}

DashboardShell::~DashboardShell()
{
    if (m_priceConfirmationTimer)
        m_priceConfirmationTimer->stop();
    releaseOffUiThread(std::move(m_data));
}

QList<DashboardStore> DashboardShell::effectiveStores() const
{
    if (!m_stores.isEmpty())
        return m_stores;
    QList<DashboardStore> fromSession;
    for (const StoreAccess &store : m_service->session().stores)
        fromSession.append(DashboardStore::fromAccess(store));
    return fromSession;
}

QList<DashboardStore> DashboardShell::selectedStores() const
{
    QList<DashboardStore> selected;
    for (const DashboardStore &store : effectiveStores()) {
        if (_selectedStoreIds.contains(store.id))
            selected.append(store);
    }
    return selected;
}

QStringList
DashboardShell::_storeIdsForQuery(const std::optional<QStringList> &selectionArg,
                                  const std::optional<QList<DashboardStore>> &storesArg) const
{
    const QStringList selection = selectionArg.value_or(_selectedStoreIds);
    const QList<DashboardStore> stores = storesArg.value_or(effectiveStores());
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
    if (QSet<QString>(chosen.cbegin(), chosen.cend()) == known)
        return {};

    QHash<QString, DashboardStore> byId;
    for (const DashboardStore &store : stores)
        byId.insert(store.id.trimmed(), store);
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

void DashboardShell::_loadWith(const QStringList &storeIds, LoadMode mode)
{
    const quint64 serial = ++m_loadSerial;
    if (mode == LoadMode::withProgress) {
        m_contentState = ContentState::Loading;
        m_apiFailure.reset();
        _rebuild();
    }
    // Whatever the mode, the answer goes in place only into a page already
    // shown; after progress or a failure the pages are built anew. Only a
    // failure that would otherwise leave the progress on screen is shown: a
    // quiet refresh that fails keeps the figures (or the failure) shown.
    m_service->getSummary(_startDate, _endDate, storeIds)
        .then(this,
              [this, serial](DashboardData data) {
                  auto loaded = std::make_shared<const DashboardData>(std::move(data));
                  if (serial != m_loadSerial) {
                      releaseOffUiThread(std::move(loaded)); // a later load owns the screen
                      return;
                  }
                  std::swap(m_data, loaded);
                  const bool shown = m_contentState == ContentState::Loaded;
                  m_contentState = ContentState::Loaded;
                  if (shown)
                      _refreshContent();
                  else
                      _rebuild();
                  releaseOffUiThread(std::move(loaded));
              })
        .onFailed(this, onAnyFailure([this, serial](const std::exception_ptr &failure) {
                      if (serial != m_loadSerial || m_contentState != ContentState::Loading)
                          return;
                      m_apiFailure = apiExceptionOf(failure);
                      m_contentState = ContentState::Failed;
                      _rebuild();
                  }));
}

void DashboardShell::_startStoreLoad()
{
    m_service->getStores()
        .then(this, [this](QList<DashboardStore> loaded) { _onStoresLoaded(loaded); })
        .onFailed(this, [this] {
            // The session's stores keep the dashboard working; nothing to report.
            m_stores.clear();
            _rebuild();
        });
}

void DashboardShell::_onStoresLoaded(const QList<DashboardStore> &loaded)
{
    if (loaded.isEmpty())
        return;
    m_stores = loaded;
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
    if (_sameStringSet(selection, _selectedStoreIds)) {
        _rebuild();
        return;
    }
    _selectedStoreIds = selection;
    _loadWith(_storeIdsForQuery(selection, loaded));
}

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
        if (copy.size() == 1)
            return; // the last store stays selected
        copy.removeAll(id);
    } else {
        copy.append(id);
    }
    _selectedStoreIds = copy;
    _loadWith(_storeIdsForQuery(copy));
}

void DashboardShell::_setPeriod(const QDate &start, const QDate &end)
{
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
    const DashboardPeriod range = DashboardPeriod::lastDays(days, m_clock);
    _setPeriod(range.start, range.end);
}

void DashboardShell::_setPage(DashboardPageId page)
{
    // The summary's section and the prices filters are kept across the
    // rebuild after each load, but a page opened anew starts afresh.
    if (page != m_pageId) {
        m_pageChoices->resumoSection = detail::ResumoSection::movimento;
        m_pageChoices->prices = {};
    }
    m_pageId = page;
    if (page != DashboardPageId::benchmark)
        m_benchmarkMenuActions.reset();
    _rebuild();
}

void DashboardShell::_setBenchmarkMenuActions(
    const std::shared_ptr<OperationalBenchmarkMenuActions> &actions)
{
    if (actions == m_benchmarkMenuActions)
        return;
    if (m_pageId != DashboardPageId::benchmark && actions)
        return;
    m_benchmarkMenuActions = actions;
    // Only the header's menu changes: rebuilding the page would start a new
    // page that loads and publishes again.
    _rebuildHeader();
}

DashboardMenuActions DashboardShell::_benchmarkHeaderActions() const
{
    if (m_pageId != DashboardPageId::benchmark || !m_benchmarkMenuActions)
        return {};
    const auto actions = m_benchmarkMenuActions;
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
        _load();
        if (scheduleConfirmation)
            _schedulePriceConfirmationRefresh();
    });
}

QFuture<void> DashboardShell::_saveMonthlyGoals(const MonthlyGoals &goals)
{
    return _thenReload(m_service->saveMonthlyGoals(goals, _endDate.month(), _endDate.year()));
}

QFuture<void> DashboardShell::_requestPriceChange(const PriceChangeDraft &draft)
{
    return _thenReload(m_service->requestPriceChange(draft), true);
}

QFuture<void> DashboardShell::_requestPromotionStatusChange(const PromotionStatusChangeDraft &draft)
{
    return _thenReload(
        m_service->requestPromotionStatusChange(draft.active, draft.promotionId, draft.storeId));
}

QFuture<QList<StorePrices>> DashboardShell::_searchItemPrices(const QString &query, bool resaleOnly)
{
    return m_service->searchItemPrices(
        _startDate, _endDate, query, resaleOnly, _storeIdsForQuery());
}

QFuture<OperationalBenchmarkCatalog> DashboardShell::_loadOperationalBenchmark()
{
    return m_service->getOperationalBenchmark();
}

QFuture<void> DashboardShell::_saveOperationalBenchmark(
    const QList<OperationalBenchmarkItem> &benchmarks,
    const QList<OperationalBenchmarkStoreProfile> &storeProfiles)
{
    return m_service->saveOperationalBenchmark(benchmarks, storeProfiles);
}

QFuture<void> DashboardShell::_saveAbcCurveSettings(const AbcCurveSettings &settings)
{
    return m_service->saveAbcCurveSettings(settings);
}

void DashboardShell::_schedulePriceConfirmationRefresh()
{
    if (m_priceConfirmationTimer)
        m_priceConfirmationTimer->stop();
    else {
        m_priceConfirmationTimer = new QTimer(this);
        m_priceConfirmationTimer->setObjectName(QStringLiteral("priceConfirmationTimer"));
        connect(m_priceConfirmationTimer, &QTimer::timeout, this, [this] {
            ++m_priceConfirmationTicks;
            _refresh();
            if (m_priceConfirmationTicks >= m_options.priceRefreshTicks)
                m_priceConfirmationTimer->stop();
        });
    }
    m_priceConfirmationTicks = 0;
    m_priceConfirmationTimer->start(m_options.priceRefreshInterval);
}

bool DashboardShell::priceConfirmationRunning() const
{
    return m_priceConfirmationTimer && m_priceConfirmationTimer->isActive();
}

void DashboardShell::_rebuild()
{
    _rebuildHeader();
    _rebuildContent();
}

void DashboardShell::_rebuildHeader()
{
    DashboardHeaderState state;
    state.stores = effectiveStores();
    state.selectedIds = _selectedStoreIds;
    state.title = dashboardPage(m_pageId).title;
    state.start = _startDate;
    state.end = _endDate;
    state.menuActions = _benchmarkHeaderActions();
    m_header->setState(state);
    m_navigation->setCurrentPage(m_pageId);
}

void DashboardShell::_rebuildContent()
{
    QWidget *next = nullptr;
    switch (m_contentState) {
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
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = next;
    m_contentHost->layout()->addWidget(next);
    m_headerShadow->raise();
}

void DashboardShell::_refreshContent()
{
    auto *content = qobject_cast<DashboardContent *>(m_content.data());
    if (content && content->pageId() == m_pageId && content->refresh(pageContext()))
        return;
    _rebuildContent();
}

QWidget *DashboardShell::_buildLoading()
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("dashboardLoading"));
    auto *layout = new QVBoxLayout(holder);
    auto *progress = new QProgressBar(holder);
    progress->setObjectName(QStringLiteral("dashboardProgress"));
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(220, 6);
    progress->setAccessibleName(QStringLiteral("Carregando"));
    layout->addStretch();
    layout->addWidget(progress, 0, Qt::AlignCenter);
    layout->addStretch();
    return holder;
}

QWidget *DashboardShell::_buildFailure()
{
    const bool expired = m_apiFailure && m_apiFailure->statusCode() == 401;
    const QString message = expired ? kSessionExpired : failureText(m_apiFailure, kLoadFailed);
    auto *button = new QPushButton(expired ? QStringLiteral("Entrar novamente")
                                           : QStringLiteral("Tentar novamente"));
    button->setObjectName(QStringLiteral("dashboardFailureAction"));
    button->setIcon(icon(expired ? QStringLiteral("login") : QStringLiteral("refresh"),
                         QColor::fromRgba(brand::red)));
    button->setCursor(Qt::PointingHandCursor);
    if (expired)
        connect(button, &QPushButton::clicked, this, [this] { m_onLogout(); });
    else
        connect(button, &QPushButton::clicked, this, &DashboardShell::_load);

    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("dashboardFailure"));
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *banner = new StatusBanner(message, StatusTone::error, button, holder);
    banner->setObjectName(QStringLiteral("dashboardFailureBanner"));
    banner->setMaximumWidth(kFailureMaxWidth);
    layout->addStretch();
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addStretch();
    return holder;
}

QWidget *DashboardShell::_buildPage()
{
    if (!m_data)
        m_data = std::make_shared<const DashboardData>(DashboardData::empty());
    // Built in its final parent: moving a built page to another parent styles
    // every widget of it again.
    return new DashboardContent(pageContext(), m_pageId, m_scrollOffsets, m_contentHost);
}

DashboardPageContext DashboardShell::pageContext() const
{
    DashboardPageContext context;
    if (m_data)
        context.data = m_data;
    context.startDate = _startDate;
    context.endDate = _endDate;
    context.today = m_clock.today();
    context.now = m_clock.now();
    context.stores = effectiveStores();
    context.selectedStoreIds = _selectedStoreIds;
    context.priceRequests = m_priceRequests;
    context.productPhotos = m_productPhotos;
    context.choices = m_pageChoices;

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
        [self](std::shared_ptr<OperationalBenchmarkMenuActions> actions) {
            self->_setBenchmarkMenuActions(actions);
        };
    return context;
}

} // namespace orvex

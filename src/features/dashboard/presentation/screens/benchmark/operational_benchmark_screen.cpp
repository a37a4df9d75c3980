/*
 * Loads the benchmark catalog and shows it as a page with an operational and an ABC curve tab, or
 * a progress bar or an error with a retry button in its place. _startRequest moves m_state from
 * Loading to Loaded or Failed, and after each change _repaint replaces the whole body and updates
 * the header's menu actions to suit. The chosen tab and the negatives filter live in members, so
 * they survive these rebuilds. The settings dialogs open from the menu actions or a banner button,
 * and a successful save leads back to _startRequest through _reload.
 */
#include "features/dashboard/presentation/screens/benchmark/operational_benchmark_screen.h"

#include "core/network/api_failure.h"
#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "core/ui/material_icon.h"
#include "core/ui/segmented_selector.h"
#include "core/ui/status_banner.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_settings_dialog.h"
#include "features/dashboard/presentation/screens/benchmark/abc_curve_tab.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_evaluation.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_dialog.h"
#include "features/dashboard/presentation/screens/benchmark/store_benchmark_card.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace orvex {

namespace {

constexpr int kLoadingHeight = 220;

// The button is made without a parent; the callers pass it on to a StatusBanner as its action.
QPushButton *bannerButton(const QString &text, const QString &iconName, const QColor &color)
{
    auto *button = new QPushButton(text);
    button->setProperty("flat", true);
    button->setIcon(icon(iconName, color));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

OperationalBenchmarkScreen::OperationalBenchmarkScreen(DashboardPageContext context,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_context(std::move(context))
    , m_stores(m_context.selectedStores())
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("operationalBenchmarkScreen"));
    // A one-time request to open on the ABC tab with the negatives filter on. The exchange resets
    // the flag in the shared choices, so the next page built from them opens normally. It must run
    // before _startRequest, which may already build the tabs.
    if (m_context.choices &&
        std::exchange(m_context.choices->benchmarkOpensOnAbcNegatives, false)) {
        m_selectedTab = 1;
        m_negativesOnly = true;
    }
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    _startRequest();
}

// Takes over a new context without loading the catalog again, provided the stores and both dates
// are unchanged. Otherwise it returns false and leaves the page as it was. A loaded page is
// redrawn at once from the new data; one that is loading or failed keeps the context for when it
// next builds its tabs.
bool OperationalBenchmarkScreen::refreshData(const DashboardPageContext &context)
{
    if (context.selectedStores() != m_stores || context.startDate != m_context.startDate ||
        context.endDate != m_context.endDate)
        return false;
    m_context = context;
    if (m_state == State::Loaded)
        _repaint();
    return true;
}

QString OperationalBenchmarkScreen::_messageForError(const std::exception_ptr &error)
{
    return failureText(error, kLoadFailed);
}

void OperationalBenchmarkScreen::_startRequest()
{
    // Numbers the request so that only the latest one may change the page. If a reload raises
    // m_requestSerial from 1 to 2 while the first is pending, the first answer still carries 1 and
    // is dropped, whether it succeeded or failed.
    const quint64 serial = ++m_requestSerial;
    // Shown before the request starts: a catalog that is already at hand
    // completes it at once and must find the page loading.
    m_state = State::Loading;
    _repaint();
    callOrFail(m_context.callbacks.loadOperationalBenchmark)
        .then(this,
              [this, serial](OperationalBenchmarkCatalog catalog) {
                  if (serial != m_requestSerial)
                      return; // a later reload owns the page
                  // Each load makes a new shared, constant catalog. Menu actions and button
                  // handlers hold their own reference, so the one they open a dialog with stays
                  // alive even after m_catalog is replaced.
                  m_catalog =
                      std::make_shared<const OperationalBenchmarkCatalog>(std::move(catalog));
                  m_state = State::Loaded;
                  _repaint();
              })
        .onFailed(this, onAnyFailure([this, serial](const std::exception_ptr &failure) {
                      if (serial != m_requestSerial)
                          return;
                      m_failure = _messageForError(failure);
                      m_state = State::Failed;
                      _repaint();
                  }));
}

void OperationalBenchmarkScreen::_reload()
{
    _startRequest();
}

void OperationalBenchmarkScreen::_repaint()
{
    QWidget *next = nullptr;
    switch (m_state) {
    case State::Loading:
        _clearMenuActions();
        next = _buildLoading();
        break;
    case State::Failed:
        _clearMenuActions();
        next = _buildFailure();
        break;
    case State::Loaded:
        _publishMenuActions(m_catalog);
        next = _buildLoaded();
        break;
    }
    // The old body is deleted later, not here, because this can run inside a signal from one of
    // its own widgets: a click on the retry button reaches this point through _reload. It is
    // hidden at once so that it does not show beside the new body until then.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = next;
    m_column->addWidget(next);
}

QWidget *OperationalBenchmarkScreen::_buildLoading()
{
    // The tab widgets belong to the body that _repaint is about to delete, so the pointers to them
    // are dropped first. _buildFailure does the same.
    m_tabs = nullptr;
    m_tab = nullptr;
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("benchmarkLoading"));
    holder->setFixedHeight(kLoadingHeight);
    auto *layout = new QVBoxLayout(holder);
    auto *progress = new QProgressBar(holder);
    progress->setObjectName(QStringLiteral("benchmarkProgress"));
    // An equal minimum and maximum makes the bar run without a percentage, as the progress of the
    // load is not known.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(220, 6);
    progress->setAccessibleName(QStringLiteral("Carregando"));
    layout->addWidget(progress, 0, Qt::AlignCenter);
    return holder;
}

QWidget *OperationalBenchmarkScreen::_buildFailure()
{
    m_tabs = nullptr;
    m_tab = nullptr;
    auto *retry = bannerButton(QStringLiteral("Tentar novamente"),
                               QStringLiteral("refresh"),
                               QColor::fromRgba(brand::red));
    retry->setObjectName(QStringLiteral("benchmarkRetry"));
    connect(retry, &QPushButton::clicked, this, &OperationalBenchmarkScreen::_reload);
    auto *banner = new StatusBanner(m_failure, StatusTone::error, retry, this);
    banner->setObjectName(QStringLiteral("benchmarkFailure"));
    return banner;
}

QWidget *OperationalBenchmarkScreen::_buildLoaded()
{
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("benchmarkLoaded"));
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_tabs =
        new SegmentedSelector({{QStringLiteral("monitor_heart"), QStringLiteral("Operacional")},
                               {QStringLiteral("leaderboard"), QStringLiteral("Curva ABC")}},
                              holder);
    m_tabs->setObjectName(QStringLiteral("benchmarkTabs"));
    // Set before the signal is connected, so restoring the index cannot call _showTab while
    // m_tabHost is not yet made for this body.
    m_tabs->setCurrentIndex(m_selectedTab);
    connect(m_tabs, &SegmentedSelector::currentChanged, this, [this](int index) {
        if (index == m_selectedTab)
            return;
        m_selectedTab = index;
        _showTab();
    });
    column->addWidget(m_tabs);
    m_tabHost = new QVBoxLayout;
    m_tabHost->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_tabHost);
    column->addStretch(1);
    // When a loaded page is redrawn, m_tab still points into the old body. Clearing it leaves that
    // tab to _repaint, and _showTab then only adds the new one. The host layout must already be in
    // the column by now, since the tabs take their parent from m_tabHost->parentWidget().
    m_tab = nullptr;
    _showTab();
    return holder;
}

void OperationalBenchmarkScreen::_showTab()
{
    if (m_tab) {
        m_tab->hide();
        m_tab->deleteLater();
    }
    // Index 1 is the ABC curve, as in the selector's order; any other index shows the operational
    // tab. Both read m_catalog, so this may only run once a catalog has loaded.
    m_tab = m_selectedTab == 1 ? _buildAbcCurveTab(*m_catalog) : _buildOperationalTab(*m_catalog);
    m_tabHost->addWidget(m_tab);
}

QWidget *
OperationalBenchmarkScreen::_buildOperationalTab(const OperationalBenchmarkCatalog &catalog)
{
    // Tested before the results, because an empty catalog has nothing to compare with whichever
    // stores are selected; the banner further down asks for a store instead.
    if (catalog.benchmarks.isEmpty()) {
        auto *banner = new StatusBanner(QStringLiteral("Nenhum benchmark operacional encontrado."),
                                        StatusTone::info,
                                        nullptr,
                                        m_tabHost->parentWidget());
        banner->setObjectName(QStringLiteral("benchmarkOperationalTab"));
        return banner;
    }
    const QList<detail::StoreBenchmarkResult> results = detail::buildResults(
        catalog, *m_context.data, m_context.startDate, m_context.endDate, m_stores);
    if (results.isEmpty()) {
        auto *configure = bannerButton(QStringLiteral("Configurar"),
                                       QStringLiteral("settings"),
                                       QColor::fromRgba(brand::teal));
        configure->setObjectName(QStringLiteral("benchmarkConfigure"));
        // The click handler keeps this catalog alive, so the dialog opens on the one the banner
        // was built from.
        const auto shown = m_catalog;
        connect(configure, &QPushButton::clicked, this, [this, shown] { _openSettings(*shown); });
        auto *banner = new StatusBanner(
            QStringLiteral("Selecione uma loja para comparar os indicadores com o benchmark."),
            StatusTone::info,
            configure,
            m_tabHost->parentWidget());
        banner->setObjectName(QStringLiteral("benchmarkOperationalTab"));
        return banner;
    }
    // Built where it is shown: a built tab moved to another parent has every
    // widget styled again.
    auto *grid = new detail::StoreBenchmarkGrid(results, m_tabHost->parentWidget());
    grid->setObjectName(QStringLiteral("benchmarkOperationalTab"));
    return grid;
}

QWidget *OperationalBenchmarkScreen::_buildAbcCurveTab(const OperationalBenchmarkCatalog &catalog)
{
    auto *tab = new detail::AbcCurveTab(
        m_context.data, catalog.abcSettings, m_negativesOnly, m_tabHost->parentWidget());
    // Remembers the filter outside the tab, which is deleted on each switch; the next AbcCurveTab
    // gets the value back through its constructor.
    connect(tab, &detail::AbcCurveTab::negativesOnlyChanged, this, [this](bool negativesOnly) {
        m_negativesOnly = negativesOnly;
    });
    return tab;
}

void OperationalBenchmarkScreen::_publishMenuActions(
    const std::shared_ptr<const OperationalBenchmarkCatalog> &catalog)
{
    // m_published has three states: no value before anything was sent, a null pointer once the
    // actions are cleared, and otherwise the catalog they were made for. A redraw with the same
    // catalog stops here and leaves the header alone.
    if (m_published && *m_published == catalog)
        return;
    m_published = catalog;
    // Sent from the event loop and not from within _repaint, which can run in the constructor. If
    // the page is destroyed before then, the call is dropped.
    QTimer::singleShot(0, this, [this, catalog] {
        // The state may have moved on while this waited: a reload sets m_published to null through
        // _clearMenuActions, and the actions for the old catalog are then not sent.
        if (!m_published || *m_published != catalog || !m_context.callbacks.setBenchmarkMenuActions)
            return;
        // The header may call them after this page is gone: they then do nothing.
        QPointer<OperationalBenchmarkScreen> self(this);
        auto actions = std::make_shared<OperationalBenchmarkMenuActions>(
            OperationalBenchmarkMenuActions{[self, catalog] {
                                                if (self)
                                                    self->_openSettings(*catalog);
                                            },
                                            [self, catalog] {
                                                if (self)
                                                    self->_openAbcSettings(catalog->abcSettings);
                                            }});
        m_context.callbacks.setBenchmarkMenuActions(std::move(actions));
    });
}

void OperationalBenchmarkScreen::_clearMenuActions()
{
    // Stops only if the actions were cleared already. On a new page m_published has no value yet,
    // so the first call does go through and takes away whatever actions the header may still hold.
    if (m_published && !*m_published)
        return;
    m_published = std::shared_ptr<const OperationalBenchmarkCatalog>();
    QTimer::singleShot(0, this, [this] {
        if (m_context.callbacks.setBenchmarkMenuActions)
            m_context.callbacks.setBenchmarkMenuActions(nullptr);
    });
}

// Both dialogs save through the shell's callbacks and belong to what owns the
// page's dialogs, so that a summary load replacing this page while one is
// open loses neither the dialog nor what it saves; a page built after the
// save loads the catalog anew by itself.
void OperationalBenchmarkScreen::_openSettings(const OperationalBenchmarkCatalog &catalog)
{
    auto *dialog =
        new detail::OperationalBenchmarkSettingsDialog(catalog,
                                                       m_stores,
                                                       m_context.callbacks.saveOperationalBenchmark,
                                                       this,
                                                       m_context.ownerOfDialogs(*this));
    // The page is the receiver, so if it is gone when the dialog finishes there is no reload; a
    // cancelled dialog leaves the catalog as it is.
    connect(
        dialog, &detail::OperationalBenchmarkSettingsDialog::finished, this, [this](bool saved) {
            if (saved)
                _reload();
        });
    dialog->open();
}

void OperationalBenchmarkScreen::_openAbcSettings(const AbcCurveSettings &settings)
{
    QObject &owner = m_context.ownerOfDialogs(*this);
    auto *dialog = new detail::AbcCurveSettingsDialog(
        settings, m_context.callbacks.saveAbcCurveSettings, this, owner);
    // Taken now, while the page is certain to exist: when the dialog finishes, the page may have
    // been replaced and could no longer be asked for its window. The QPointer covers the window
    // itself being closed in the meantime.
    const QPointer<QWidget> window(this->window());
    // Received by the dialogs' owner and not by the page, so that the success notice still appears
    // when the page was replaced while the dialog was open.
    connect(dialog, &detail::AbcCurveSettingsDialog::finished, &owner, [window](bool saved) {
        if (saved && window)
            FootNotice::show(window, kAbcSaved, StatusTone::success);
    });
    // The reload is a connection of its own because it needs the page: it ends with the page,
    // while the notice above does not. With both alive, the notice comes first, as slots run in
    // the order they were connected.
    connect(dialog, &detail::AbcCurveSettingsDialog::finished, this, [this](bool saved) {
        if (saved)
            _reload();
    });
    dialog->open();
}

} // namespace orvex

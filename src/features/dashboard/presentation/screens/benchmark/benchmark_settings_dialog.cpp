/*
 * Hosts the two settings tabs in an overlay panel, sends what they edit and fits the panel's
 * height to the open tab. A tab's save request leads to its edit(), and the result goes through
 * _send() to m_onSave. Sizing is a separate path: a resize of the panel sets the tabs' widths at
 * once and fits the height in a later turn of the event loop, because the height a tab wants
 * depends on its width.
 */
#include "features/dashboard/presentation/screens/benchmark/benchmark_settings_dialog.h"

#include "core/network/api_failure.h"
#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "core/ui/material_icon.h"
#include "core/ui/scroll_column.h"
#include "core/ui/segmented_selector.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_profile_tab.h"
#include "features/dashboard/presentation/screens/benchmark/benchmark_threshold_tab.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvex::detail {

namespace {

// Used both for the panel's cap in resizeEvent() and for the room in _fitHeight(); if they
// differed, the scroll area could ask for more than the panel may take.
constexpr double kMaxHeightShare = 0.9;

} // namespace

OperationalBenchmarkSettingsDialog::OperationalBenchmarkSettingsDialog(
    const OperationalBenchmarkCatalog &catalog,
    const QList<DashboardStore> &stores,
    SaveAction onSave,
    QWidget *host,
    QObject &owner)
    : OverlayDialog(host, kMaxWidth, owner)
    , m_onSave(std::move(onSave))
    , m_closeButton(new QToolButton(panel()))
    , m_tabs(new SegmentedSelector({{QStringLiteral("storefront"), QStringLiteral("Lojas")},
                                    {QStringLiteral("tune"), QStringLiteral("Parametros")}},
                                   panel()))
    , m_scroll(new QScrollArea(panel()))
    , m_pages(new QStackedWidget)
    , m_profileTab(new BenchmarkProfileTab(stores, catalog.storeProfiles, catalog.benchmarks))
    , m_thresholdTab(new BenchmarkThresholdTab(catalog.benchmarks))
{
    setObjectName(QStringLiteral("benchmarkSettingsDialog"));
    setTitle(QStringLiteral("Configuracao do benchmark"));

    m_closeButton->setObjectName(QStringLiteral("benchmarkSettingsClose"));
    m_closeButton->setIcon(icon(QStringLiteral("close"), QColor::fromRgba(brand::slate)));
    m_closeButton->setIconSize(QSize(22, 22));
    m_closeButton->setToolTip(QStringLiteral("Fechar"));
    m_closeButton->setAccessibleName(QStringLiteral("Fechar"));
    m_closeButton->setCursor(Qt::PointingHandCursor);
    connect(m_closeButton, &QToolButton::clicked, this, [this] { _close(false); });
    connect(this, &OverlayDialog::escapePressed, this, [this] { _close(false); });
    // The panel changes size on its own, not just with the dialog, so its resizes are watched
    // through a filter.
    panel()->installEventFilter(this);

    m_tabs->setObjectName(QStringLiteral("benchmarkSettingsTabs"));
    bodyLayout()->addWidget(m_tabs);
    m_scroll->setObjectName(QStringLiteral("benchmarkSettingsScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setScrollContent(m_scroll, m_pages);
    bodyLayout()->addWidget(m_scroll, 1);

    // The tabs were made without a parent; adding them makes m_pages their owner. Their order has
    // to match the entries of m_tabs, whose index selects the page.
    m_pages->addWidget(m_profileTab);
    m_pages->addWidget(m_thresholdTab);
    connect(m_profileTab,
            &BenchmarkProfileTab::saveRequested,
            this,
            &OperationalBenchmarkSettingsDialog::_saveProfile);
    connect(m_thresholdTab,
            &BenchmarkThresholdTab::saveRequested,
            this,
            &OperationalBenchmarkSettingsDialog::_saveBenchmark);
    connect(m_tabs, &SegmentedSelector::currentChanged, this, [this](int index) {
        _showPage(index);
        _fitHeight();
    });
    m_tabs->setCurrentIndex(0);
    // Called directly so that the page policies are set even if choosing index 0 above signals no
    // change.
    _showPage(0);
}

void OperationalBenchmarkSettingsDialog::_saveBenchmark()
{
    // Drops a second request while the first is still under way, so one edit is not sent twice.
    if (m_thresholdTab->isSaving())
        return;
    const std::optional<OperationalBenchmarkItem> edited = m_thresholdTab->edit();
    if (!edited)
        return;
    // The empty list stands for the profiles; m_onSave takes the benchmarks first.
    _send(m_thresholdTab, {*edited}, {}, kBenchmarkSaved);
}

void OperationalBenchmarkSettingsDialog::_saveProfile()
{
    if (m_profileTab->isSaving())
        return;
    const std::optional<OperationalBenchmarkStoreProfile> profile = m_profileTab->edit();
    if (!profile)
        return;
    _send(m_profileTab, {}, {*profile}, kProfileSaved);
}

// Marks the tab as saving before the call, so that the isSaving() checks hold from the start. Both
// handlers have the dialog as context: they run in its thread and are dropped if it is destroyed
// first, so `from` is not touched after that.
void OperationalBenchmarkSettingsDialog::_send(
    BenchmarkSettingsTab *from,
    const QList<OperationalBenchmarkItem> &benchmarks,
    const QList<OperationalBenchmarkStoreProfile> &profiles,
    const QString &savedNotice)
{
    from->setSaving(true);
    // The dialog closes on success, so its tabs need not learn what was saved.
    callOrFail(m_onSave, benchmarks, profiles)
        .then(this,
              [this, from, savedNotice] {
                  from->setSaving(false);
                  // The notice is given this dialog as its widget, so it comes before _close().
                  FootNotice::show(this, savedNotice, StatusTone::success);
                  _close(true);
              })
        .onFailed(this, withFailureText(kSaveFailed, [this, from](const QString &text) {
                      from->setSaving(false);
                      FootNotice::show(this, text, StatusTone::error);
                  }));
}

void OperationalBenchmarkSettingsDialog::_close(bool saved)
{
    // The close button, Escape and a completed save can each arrive here. The first one decides
    // the value of finished(), and later ones do nothing, such as a save that completes after the
    // user has closed the dialog.
    if (m_closed)
        return;
    m_closed = true;
    emit finished(saved);
    finish();
}

void OperationalBenchmarkSettingsDialog::resizeEvent(QResizeEvent *event)
{
    OverlayDialog::resizeEvent(event);
    // A window 800 high caps the panel at 720; one 200 high would give 180, so the floor of 240
    // applies.
    panel()->setMaximumHeight(qMax(240, int(event->size().height() * kMaxHeightShare)));
}

bool OperationalBenchmarkSettingsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == panel() && event->type() == QEvent::Resize) {
        _placeCloseButton();
        _applyWidths();
        // Deferred until the layouts have taken the new width, since _fitHeight() reads the
        // viewport. The event itself is passed on, not consumed.
        QTimer::singleShot(0, this, &OperationalBenchmarkSettingsDialog::_fitHeight);
    }
    return OverlayDialog::eventFilter(watched, event);
}

void OperationalBenchmarkSettingsDialog::_placeCloseButton()
{
    // The button is in no layout, so it is sized first and then placed by its width: in a panel of
    // 1080 a button of 30 starts at 1034. Raising it keeps it above the panel's other widgets.
    m_closeButton->adjustSize();
    m_closeButton->move(panel()->width() - m_closeButton->width() - 16, 18);
    m_closeButton->raise();
}

void OperationalBenchmarkSettingsDialog::_showPage(int index)
{
    // Only the shown tab counts for the scroll area's height.
    for (int i = 0; i < m_pages->count(); ++i) {
        const QSizePolicy::Policy policy =
            i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        m_pages->widget(i)->setSizePolicy(policy, policy);
    }
    m_pages->setCurrentIndex(index);
    m_pages->adjustSize();
}

void OperationalBenchmarkSettingsDialog::_fitHeight()
{
    // The panel grows with the open tab up to 90 % of the window; beyond that
    // the tab scrolls. What the panel holds besides the tab stays as it is.
    QWidget *page = m_pages->currentWidget();
    if (!page || width() <= 0)
        return;
    const int viewportWidth = qMax(200, m_scroll->viewport()->width());
    const int wanted =
        page->hasHeightForWidth() ? page->heightForWidth(viewportWidth) : page->sizeHint().height();
    // With the dialog 1000 high, the panel 600 and the scroll area 400, the rest takes 200 and
    // leaves room for 700. A tab wanting 850 then gets 700 and scrolls; one wanting 300 gets 300.
    const int chrome = qMax(0, panel()->height() - m_scroll->height());
    const int room = int(height() * kMaxHeightShare) - chrome;
    const int fitted = qMax(120, qMin(wanted, room));
    // Also ends the cycle in which a new height resizes the panel and the resize schedules this
    // method again.
    if (m_scroll->minimumHeight() == fitted)
        return;
    m_scroll->setMinimumHeight(fitted);
    // The panel takes the new height at once: when this follows a resize of
    // the panel, no layout request of the panel's own comes after it.
    if (isVisible())
        placePanel();
}

void OperationalBenchmarkSettingsDialog::_applyWidths()
{
    // The panel less its margins and the room of the scroll bar: the tabs' width.
    const int tabWidth = panel()->width() - 48 - 8;
    m_profileTab->setLayoutWidth(tabWidth);
    m_thresholdTab->setLayoutWidth(tabWidth);
}

} // namespace orvex::detail

/*
 * Builds the bar above the pages and lays it out in a wide or a compact form, with an animated
 * wave behind a translucent sheet. The shell pushes data in through setState, which feeds the
 * chips, the texts and the quick buttons. User choices go out as signals, and the bar changes its
 * period or stores when the shell answers with a new state. Resizing picks the form and applyForm
 * moves the shared widgets between the two layouts. Show, hide, window state and exposure events
 * together decide whether the wave's clock may run.
 */
#include "features/dashboard/presentation/header/dashboard_header.h"

#include "core/theme/app_theme.h"
#include "core/ui/date_range_picker.h"
#include "core/ui/flow_layout.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/domain/dashboard_period.h"
#include "features/dashboard/presentation/dashboard_backdrop.h"
#include "features/dashboard/presentation/header/company_group_badge.h"
#include "features/dashboard/presentation/header/header_texts.h"
#include "features/dashboard/presentation/header/header_wave_clock.h"
#include "features/dashboard/presentation/header/month_picker_sheet.h"
#include "features/dashboard/presentation/header/store_selector.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QWindow>

#include <chrono>

namespace orvex {

namespace {

constexpr int kCompactBelow = 600;
using namespace std::chrono_literals;

// Feeds both the clock's cycle length and liquidWaveFrameInterval, so a change here also goes into
// the frame rate calculation.
constexpr int kWaveCycleMs = 8000;
// After this long with another application in front, nobody is watching the wave.
constexpr std::chrono::milliseconds kWaveInactivePause = 1min;
constexpr int kRevealMs = 180;
// Caps the chip area's size hint and is also the end value of its opening animation, so the two
// stay in step.
constexpr int kTagsMaxHeight = 148;

// The translucent sheet over the wave that holds the header's content.
class HeaderLayer : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The alpha is int(183.6) = 183, which lets the wave shine through. The one-pixel line at
        // the bottom is drawn second so that it lies on top of the sheet.
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 255, 255, int(0.72 * 255)));
        painter.fillRect(QRect(0, height() - 1, width(), 1), tinted(brand::slate, 0.18));
    }
};

// The lightly tinted band under the top line.
class ActionBand : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), tinted(brand::teal, 0.04));
    }
};

// Shows or hides a widget by animating its height.
void reveal(QWidget *widget, bool show, int fullHeight)
{
    // Animating maximumHeight makes the surrounding layout clamp the widget step by step. The
    // widget is the animation's parent, so deleting it in mid-flight also deletes the animation.
    auto *animation = new QPropertyAnimation(widget, "maximumHeight", widget);
    animation->setDuration(kRevealMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // Closing starts from the real height, not from fullHeight: with chips 60 px tall and a cap of
    // 148, starting at 148 would show no movement until the value fell below 60.
    animation->setStartValue(show ? 0 : widget->height());
    animation->setEndValue(show ? fullHeight : 0);
    if (show)
        widget->show();
    // Hide before lifting the limit, or the closed widget would be free to spring back to full
    // height. The limit must be lifted in both directions: left at 0, it would keep the widget
    // invisible when applyForm shows it later without an animation.
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget, show] {
        if (!show)
            widget->hide();
        widget->setMaximumHeight(QWIDGETSIZE_MAX);
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Scroll area as tall as its wrapped chips need, up to the cap.
class TagsScrollArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        // The viewport can have no width before the first layout, hence the floor of 1.
        const int width = qMax(1, viewport()->width());
        // heightForWidth gives -1 for a widget without height-for-width, which the qMax below
        // turns into 0. A need of 90 px yields 90, and a need of 200 px yields 148 with the rest
        // reached by scrolling.
        const int needed = widget() ? widget()->heightForWidth(width) : 0;
        return {QScrollArea::sizeHint().width(), qMin(kTagsMaxHeight, qMax(needed, 0))};
    }
    // Zero width lets the header shrink freely, while the height follows the hint so that the
    // layout does not squash the chips.
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // A new width can wrap the chips onto more or fewer lines, so the hint is compared before
        // and after the base class has handled the resize. The second test catches a height that
        // does not match the hint yet. The layout is asked again just on a mismatch, which lets
        // the resizing settle.
        const int before = sizeHint().height();
        QScrollArea::resizeEvent(event);
        if (sizeHint().height() != before || height() != sizeHint().height())
            updateGeometry();
    }
};

} // namespace

// "Hoje", "7D", "30D": filled teal when the period is that range.
class QuickRangeButton : public QAbstractButton
{
public:
    // The day count also forms the object name, for example "quickRange7".
    QuickRangeButton(const QString &label, int days, QWidget *parent)
        : QAbstractButton(parent)
        , m_days(days)
    {
        setText(label);
        setObjectName(QStringLiteral("quickRange%1").arg(days));
        setCursor(Qt::PointingHandCursor);
        setFont(AppTheme::font(14, QFont::ExtraBold));
        setFixedHeight(40);
    }
    int days() const { return m_days; }
    bool isActive() const { return m_active; }
    void setActive(bool active)
    {
        // Called from refreshTexts, so a click alone does not fill the button; it fills once the
        // shell sends a matching period. The description tells screen readers what the fill shows
        // to the eye.
        m_active = active;
        setAccessibleDescription(active ? QStringLiteral("ativo") : QString());
        update();
    }
    QSize sizeHint() const override
    {
        // Leaves 16 px on each side of the label but no less than 56 px in total: a 20 px label
        // gives 52 and is raised to 56, a 30 px label gives 62.
        return {qMax(56, fontMetrics().horizontalAdvance(text()) + 32), 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor teal = QColor::fromRgba(brand::teal);
        if (m_active) {
            painter.setPen(QPen(teal, 1.5));
            painter.setBrush(teal);
        } else {
            painter.setPen(QPen(tinted(brand::slate, 0.35), 1.0));
            painter.setBrush(underMouse() ? tinted(brand::teal, 0.08) : QColor(Qt::transparent));
        }
        // The inset of 0.75 is half the 1.5 px pen, so the outline stays inside the widget instead
        // of being clipped at its edges.
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), radius::button, radius::button);
        painter.setPen(m_active ? QColor(Qt::white) : teal);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    // Sent with quickRangeRequested on a click and compared with the shown period in refreshTexts.
    int m_days;
    bool m_active = false;
};

// The clock is kept by reference, so the caller's object must outlive the header.
DashboardHeader::DashboardHeader(const Clock &clock, QWidget *parent)
    : QWidget(parent)
    , m_clock(clock)
{
    setObjectName(QStringLiteral("dashboardHeader"));
    // As tall as its content needs; the page below takes the rest.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The wave belongs to no layout; resizeEvent sizes it by hand so that it can fill the area
    // behind the content.
    m_wave = new detail::LiquidBackground(this);
    m_waveClock =
        new HeaderWaveClock(m_clock,
                            std::chrono::milliseconds(kWaveCycleMs),
                            std::chrono::milliseconds(liquidWaveFrameInterval(kWaveCycleMs)),
                            kWaveInactivePause,
                            this);
    connect(
        m_waveClock, &HeaderWaveClock::phaseChanged, m_wave, &detail::LiquidBackground::setPhase);
    // The wave clock is the context object, so the connection to the longer-lived application
    // object ends when the clock is destroyed.
    connect(qApp,
            &QGuiApplication::applicationStateChanged,
            m_waveClock,
            [this](Qt::ApplicationState state) {
                m_waveClock->setApplicationActive(state == Qt::ApplicationActive);
            });

    auto *layer = new HeaderLayer(this);
    auto *layerLayout = new QVBoxLayout(layer);
    layerLayout->setContentsMargins(0, 0, 0, 0);
    layerLayout->setSpacing(0);
    // Both lines must be built before applyForm below, which touches widgets from each of them.
    layerLayout->addWidget(buildTopLine());
    layerLayout->addWidget(buildActionLine());

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(layer);
    m_wave->lower();
    // resizeEvent calls this just when the form changes, and m_compact starts as false, so the
    // wide form has to be set up here once.
    applyForm();
}

DashboardHeader::~DashboardHeader()
{
    // The clock is a child and is deleted later, in the base class destructor. Stopping it here
    // keeps it from driving the wave while the header is being torn down.
    m_waveClock->stop();
}

// The button shows an icon without text, so the tip doubles as its accessible name. Its parent is
// the header until a layout places it in another widget.
QToolButton *
DashboardHeader::iconButton(const QString &iconName, const QString &tip, const QString &name)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(icon(iconName));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget *DashboardHeader::buildTopLine()
{
    auto *line = new QWidget(this);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(20, 12, 12, 10);
    row->setSpacing(12);

    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    m_brand = new QLabel(line);
    m_brand->setObjectName(QStringLiteral("headerBrand"));
    m_brand->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(brand::darkTeal)));
    m_summaryBar = new StoreSummaryBar(line);
    connect(m_summaryBar, &QAbstractButton::clicked, this, [this] {
        setStoresExpanded(!m_storesExpanded);
    });

    // Created without a parent because setWidget below hands ownership to the scroll area.
    m_tags = new StoreTags;
    connect(m_tags, &StoreTags::storeToggled, this, &DashboardHeader::storeToggled);
    connect(m_tags, &StoreTags::allStoresRequested, this, &DashboardHeader::allStoresRequested);
    m_tagsArea = new TagsScrollArea(line);
    // Fixed makes the layout follow the height hint that TagsScrollArea computes from its chips.
    m_tagsArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_tagsArea->setObjectName(QStringLiteral("storeTagsArea"));
    m_tagsArea->setWidget(m_tags);
    // Lets the chips take the viewport's width, which is what makes them wrap instead of running
    // off to the side.
    m_tagsArea->setWidgetResizable(true);
    m_tagsArea->setFrameShape(QFrame::NoFrame);
    m_tagsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tagsArea->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                       "QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %1; "
                       "border-radius: 3px; min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: "
                       "transparent; }")
            .arg(cssColor(brand::slate, 0.35)));

    m_group = new CompanyGroupBadge(line);
    auto *brandRow = new QHBoxLayout;
    brandRow->setSpacing(10);
    brandRow->addWidget(m_brand);
    brandRow->addWidget(m_group, 0, Qt::AlignVCenter);
    brandRow->addStretch(1);

    left->addLayout(brandRow);
    left->addWidget(m_summaryBar);
    left->addWidget(m_tagsArea);

    m_menuButton = iconButton(QStringLiteral("more_vert"),
                              QStringLiteral("Mais opcoes"),
                              QStringLiteral("headerMenuButton"));
    connect(m_menuButton, &QToolButton::clicked, this, &DashboardHeader::openMenu);
    row->addLayout(left, 1);
    row->addWidget(m_menuButton, 0, Qt::AlignTop);
    return line;
}

QWidget *DashboardHeader::buildPeriodActions()
{
    m_periodActions = new QWidget(this);
    m_periodActions->setObjectName(QStringLiteral("periodActions"));
    // The flow layout wraps the buttons onto further lines when space is short; setPeriodExpanded
    // asks for the resulting height.
    auto *flow = new FlowLayout(m_periodActions, 8, Qt::AlignRight);
    const QList<QPair<QString, int>> ranges{
        {QStringLiteral("Hoje"), 1}, {QStringLiteral("7D"), 7}, {QStringLiteral("30D"), 30}};
    for (const auto &[label, days] : ranges) {
        auto *button = new QuickRangeButton(label, days, m_periodActions);
        // The init capture copies the structured binding, which C++17 does not allow to be
        // captured by its plain name.
        connect(button, &QAbstractButton::clicked, this, [this, days = days] {
            emit quickRangeRequested(days);
        });
        m_quickButtons.append(button);
        flow->addWidget(button);
    }
    QToolButton *range = iconButton(QStringLiteral("date_range"),
                                    QStringLiteral("Escolher periodo"),
                                    QStringLiteral("dateRangeButton"));
    connect(range, &QToolButton::clicked, this, &DashboardHeader::openDateRangePicker);
    QToolButton *month = iconButton(
        QStringLiteral("event"), QStringLiteral("Selecionar mes"), QStringLiteral("monthButton"));
    connect(month, &QToolButton::clicked, this, &DashboardHeader::openMonthPicker);
    m_refreshWide = iconButton(
        QStringLiteral("refresh"), QStringLiteral("Atualizar"), QStringLiteral("refreshButton"));
    // Changes the tooltip alone: the accessible name set by iconButton stays "Atualizar", without
    // the shortcut.
    m_refreshWide->setToolTip(QStringLiteral("Atualizar (F5)"));
    connect(m_refreshWide, &QToolButton::clicked, this, &DashboardHeader::refreshRequested);
    flow->addWidget(range);
    flow->addWidget(month);
    flow->addWidget(m_refreshWide);
    return m_periodActions;
}

QWidget *DashboardHeader::buildActionLine()
{
    auto *band = new ActionBand(this);
    auto *column = new QVBoxLayout(band);
    column->setContentsMargins(20, 8, 12, 10);
    column->setSpacing(6);

    m_actionRow = new QWidget(band);
    auto *row = new QHBoxLayout(m_actionRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);

    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(2);
    m_title = new QLabel(band);
    m_title->setObjectName(QStringLiteral("headerTitle"));
    m_title->setFont(AppTheme::font(18, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(brand::text)));
    auto *periodRow = new QHBoxLayout;
    periodRow->setSpacing(6);
    auto *calendarIcon = new QLabel(band);
    calendarIcon->setPixmap(iconPixmap(
        QStringLiteral("calendar_today"), 16, QColor::fromRgba(brand::slate), devicePixelRatioF()));
    m_periodText = new QLabel(band);
    m_periodText->setObjectName(QStringLiteral("headerPeriod"));
    m_periodText->setFont(AppTheme::font(13));
    m_periodText->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(brand::slate)));
    periodRow->addWidget(calendarIcon);
    periodRow->addWidget(m_periodText, 1);
    titleBlock->addWidget(m_title);
    titleBlock->addLayout(periodRow);

    row->addLayout(titleBlock, 1);
    // The actions sit at index 1, between title and toggle, with stretch 2 against the title's 1.
    // applyForm puts them back with the same two numbers, so change both places together.
    row->addWidget(buildPeriodActions(), 2);
    m_periodToggle = iconButton(
        QStringLiteral("tune"), QStringLiteral("Alterar periodo"), QStringLiteral("periodToggle"));
    connect(m_periodToggle, &QToolButton::clicked, this, [this] {
        setPeriodExpanded(!m_periodExpanded);
    });
    // The other refresh button sits among the period actions, which fold away in the compact form.
    // This one stays in the row, so refreshing does not require unfolding them.
    m_refreshCompact = iconButton(QStringLiteral("refresh"),
                                  QStringLiteral("Atualizar"),
                                  QStringLiteral("refreshCompactButton"));
    m_refreshCompact->setToolTip(QStringLiteral("Atualizar (F5)"));
    connect(m_refreshCompact, &QToolButton::clicked, this, &DashboardHeader::refreshRequested);
    row->addWidget(m_periodToggle);
    row->addWidget(m_refreshCompact);

    m_periodBelow = new QWidget(band);
    m_periodBelow->setObjectName(QStringLiteral("periodBelow"));
    auto *below = new QVBoxLayout(m_periodBelow);
    below->setContentsMargins(0, 0, 0, 0);

    column->addWidget(m_actionRow);
    column->addWidget(m_periodBelow);
    return band;
}

void DashboardHeader::setState(const DashboardHeaderState &state)
{
    // Compared before m_state is overwritten, so the chips are refilled just when their data
    // differs. The comparison respects order: the same ids in another sequence count as a change.
    const bool storesChanged =
        state.stores != m_state.stores || state.selectedIds != m_state.selectedIds;
    m_state = state;
    if (storesChanged)
        m_tags->setStores(m_state.stores, m_state.selectedIds);
    // New chips may need another height, so the layout has to ask for the hint again.
    m_tagsArea->updateGeometry();
    m_group->setGroup(m_state.companyGroup, m_state.tenant);
    refreshTexts();
}

void DashboardHeader::refreshTexts()
{
    m_title->setText(m_state.title);
    // An invalid start date leaves the period blank. The end date is not tested here.
    m_periodText->setText(m_state.start.isValid()
                              ? header::detail::formatPeriod(m_state.start, m_state.end)
                              : QString());
    m_summaryBar->setSummary(header::detail::storeSummary(m_state.stores, m_state.selectedIds));
    for (QuickRangeButton *button : m_quickButtons)
        button->setActive(
            DashboardPeriod::_matchesRange(button->days(), m_state.start, m_state.end, m_clock));
}

// Switches every form-dependent widget according to m_compact. The two expanded flags are read but
// not reset, so a section left open in the compact form is open again after a detour through the
// wide one.
void DashboardHeader::applyForm()
{
    m_brand->setText(m_compact ? QStringLiteral("Orvex") : QStringLiteral("Solvane Orvex"));
    m_brand->setFont(AppTheme::font(m_compact ? 16 : 18, QFont::Bold));
    m_summaryBar->setVisible(m_compact);
    m_tagsArea->setVisible(!m_compact || m_storesExpanded);
    m_periodToggle->setVisible(m_compact);
    m_refreshCompact->setVisible(m_compact);
    m_refreshWide->setVisible(!m_compact);

    // The cast relies on buildActionLine having given m_actionRow a QHBoxLayout.
    auto *rowLayout = static_cast<QHBoxLayout *>(m_actionRow->layout());
    // Moving a widget to another layout leaves its item in the old one; take it out first.
    rowLayout->removeWidget(m_periodActions);
    // Removing from both layouts covers either starting form; the layout that does not hold the
    // widget ignores the call.
    m_periodBelow->layout()->removeWidget(m_periodActions);
    if (m_compact) {
        m_periodBelow->layout()->addWidget(m_periodActions);
        m_periodBelow->setVisible(m_periodExpanded);
    } else {
        rowLayout->insertWidget(1, m_periodActions, 2);
        m_periodBelow->hide();
    }
    // Qt hides a widget when it gets a new parent, so it must be shown again after the move.
    m_periodActions->show();
    m_tagsArea->updateGeometry();
    // The cached heights of the old form must not outlive it.
    for (QLayout *layout : findChildren<QLayout *>())
        layout->invalidate();
    updateGeometry();
}

// The flag and the arrow are updated in either form, but the chips are animated just in the
// compact one, since the wide form keeps them visible.
void DashboardHeader::setStoresExpanded(bool expanded)
{
    m_storesExpanded = expanded;
    m_summaryBar->setExpanded(expanded);
    if (m_compact)
        reveal(m_tagsArea, expanded, kTagsMaxHeight);
}

void DashboardHeader::setPeriodExpanded(bool expanded)
{
    m_periodExpanded = expanded;
    m_periodToggle->setIcon(
        icon(expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("tune")));
    const QString tip =
        expanded ? QStringLiteral("Recolher periodo") : QStringLiteral("Alterar periodo");
    m_periodToggle->setToolTip(tip);
    m_periodToggle->setAccessibleName(tip);
    // The 32 px are the action band's side margins, 20 + 12: a header 400 px wide leaves 368 px
    // for wrapping the buttons. Four more pixels are added to the target, and reveal lifts the
    // limit once the animation ends.
    if (m_compact)
        reveal(m_periodBelow, expanded, m_periodActions->heightForWidth(qMax(1, width() - 32)) + 4);
}

void DashboardHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_wave->setGeometry(rect());
    // At 599 px the header is compact, at 600 px it is wide. The form is rebuilt just when this
    // border is crossed, not on each resize.
    const bool compact = width() < kCompactBelow;
    if (compact != m_compact) {
        m_compact = compact;
        applyForm();
    }
}

void DashboardHeader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs before the update because the header may have been moved to another window since it was
    // last shown, and the native window may not have existed earlier.
    watchWindow();
    updateWaveOnScreen();
}

void DashboardHeader::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // isVisible() is already false at this point, so the clock is told that the wave is off
    // screen.
    updateWaveOnScreen();
}

// The header's own show and hide events do not tell when its window is
// minimised or covered: the window's state and exposure do.
void DashboardHeader::watchWindow()
{
    // Filters are swapped when the window differs from the watched one. Both watched members are
    // QPointers, so a window deleted in the meantime reads as null and is not touched.
    QWidget *top = window();
    if (top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    // Null until the native window has been created; a later show event then picks it up.
    QWindow *handle = top->windowHandle();
    if (handle != m_watchedHandle) {
        if (m_watchedHandle)
            m_watchedHandle->removeEventFilter(this);
        m_watchedHandle = handle;
        if (handle)
            handle->installEventFilter(this);
    }
}

bool DashboardHeader::eventFilter(QObject *watched, QEvent *event)
{
    // Expose arrives both when the window becomes visible and when it stops being so, and either
    // case needs a fresh look. The event is passed on to the base class, not consumed.
    if ((watched == m_watchedWindow && event->type() == QEvent::WindowStateChange) ||
        (watched == m_watchedHandle && event->type() == QEvent::Expose))
        updateWaveOnScreen();
    return QWidget::eventFilter(watched, event);
}

void DashboardHeader::updateWaveOnScreen()
{
    const QWidget *top = window();
    const QWindow *handle = top->windowHandle();
    // Recomputed from the current state on each call, so the order in which the events arrive does
    // not matter. Without a native handle, exposure is unknown and does not hold the wave back.
    m_waveClock->setOnScreen(isVisible() && !top->isMinimized() &&
                             (!handle || handle->isExposed()));
}

void DashboardHeader::paintEvent(QPaintEvent *)
{
    // Everything is painted by the wave and the layer above it.
}

void DashboardHeader::openDateRangePicker()
{
    // The selectable range follows the clock: with today in 2025 it runs from 01/01/2020 to
    // 31/12/2026.
    const int year = m_clock.today().year();
    auto *picker = new DateRangePickerDialog(
        QDate(year - 5, 1, 1), QDate(year + 1, 12, 31), m_state.start, m_state.end, *this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // The dates are read while the dialog still exists, since WA_DeleteOnClose defers the deletion
    // to the event loop. Cancelling emits nothing.
    connect(picker, &QDialog::accepted, this, [this, picker] {
        emit periodRequested(picker->start(), picker->end());
    });
    picker->open();
}

void DashboardHeader::openMonthPicker()
{
    auto *sheet = new detail::MonthPickerSheet(m_clock.today().year(), this, *this);
    connect(sheet, &detail::MonthPickerSheet::monthChosen, this, &DashboardHeader::monthRequested);
    sheet->open();
}

QMenu *DashboardHeader::buildMenu()
{
    // Deleting the old menu also removes its actions and their connections, so a pointer returned
    // by an earlier call is invalid from here on. On the first call the pointer is null, which
    // delete accepts.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("headerMenu"));
    const auto addEntries = [this](const DashboardMenuActions &entries, bool pageEntries) {
        for (const DashboardMenuAction &entry : entries) {
            QAction *action = m_menu->addAction(icon(entry.icon), entry.label);
            action->setData(entry.id);
            action->setObjectName(entry.id);
            const QString id = entry.id;
            // The entry is looked up by id when it is triggered, so a state set while the menu is
            // open supplies the callback. If the id is gone, nothing happens; if it occurs twice,
            // the first one is used.
            connect(action, &QAction::triggered, this, [this, id, pageEntries] {
                const DashboardMenuActions &current =
                    pageEntries ? m_state.menuActions : m_appActions;
                for (const DashboardMenuAction &candidate : current) {
                    if (candidate.id == id) {
                        if (candidate.onSelected)
                            candidate.onSelected();
                        return;
                    }
                }
            });
        }
        // An empty list adds no divider, so the menu does not start with a stray line.
        if (!entries.isEmpty())
            m_menu->addSeparator();
    };
    addEntries(m_state.menuActions, true);
    addEntries(m_appActions, false);

    // Added after the last divider, so this entry shares its section with "Sair".
    if (m_state.canSwitchGroup) {
        QAction *switchGroup = m_menu->addAction(icon(QStringLiteral("compare_arrows")),
                                                 QStringLiteral("Trocar grupo"));
        switchGroup->setObjectName(QStringLiteral("switch-group"));
        switchGroup->setData(QStringLiteral("switch-group"));
        switchGroup->setToolTip(QStringLiteral("Escolher outro grupo empresarial"));
        connect(switchGroup, &QAction::triggered, this, &DashboardHeader::switchGroupRequested);
    }

    // "Sair" in red, icon and text.
    auto *logout = new QWidgetAction(m_menu);
    logout->setObjectName(QStringLiteral("logout"));
    logout->setData(QStringLiteral("logout"));
    logout->setText(QStringLiteral("Sair"));
    // Has no parent here because setDefaultWidget passes ownership to the action.
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(12, 8, 24, 8);
    rowLayout->setSpacing(10);
    auto *logoutIcon = new QLabel(row);
    logoutIcon->setPixmap(iconPixmap(
        QStringLiteral("logout"), 20, QColor::fromRgba(brand::red), devicePixelRatioF()));
    auto *logoutText = new QLabel(QStringLiteral("Sair"), row);
    logoutText->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 600;").arg(cssColor(brand::red)));
    rowLayout->addWidget(logoutIcon);
    rowLayout->addWidget(logoutText, 1);
    logout->setDefaultWidget(row);
    connect(logout, &QAction::triggered, this, &DashboardHeader::logoutRequested);
    m_menu->addAction(logout);
    return m_menu;
}

void DashboardHeader::openMenu()
{
    // Rebuilt on each opening so that the entries match the current state.
    QMenu *menu = buildMenu();
    // Aligns the right edges of menu and button: with a 40 px button and a 200 px menu, x is -160.
    // The menu opens just below the button, and popup returns without waiting for a choice.
    menu->popup(m_menuButton->mapToGlobal(
        QPoint(m_menuButton->width() - menu->sizeHint().width(), m_menuButton->height())));
}

} // namespace orvex

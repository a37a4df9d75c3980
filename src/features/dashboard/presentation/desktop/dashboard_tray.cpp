/*
 * Puts the dashboard in the system tray with a menu to open, refresh and sign out, and shows its
 * notifications. Callers use notify, which hands the message to m_notifier when one is set and
 * otherwise to showMessage, which picks a tray balloon or a foot notice in the window. A click on
 * the icon, on a balloon or on the open entry ends in openWindow. The menu is built even where
 * there is no tray; only the icon is then left out.
 */
#include "features/dashboard/presentation/desktop/dashboard_tray.h"

#include "core/theme/app_theme.h"
#include "core/ui/foot_notice.h"
#include "core/ui/material_icon.h"
#include "core/ui/plain_text.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

namespace orvex {

namespace {

constexpr auto kMessageDuration = std::chrono::seconds(10);

QIcon applicationIcon()
{
    QIcon appIcon;
    // Each size has its own image, so the tray and the balloon can use a close match instead of
    // scaling a single picture.
    for (const int size : {16, 24, 32, 48, 64})
        appIcon.addFile(QStringLiteral(":/assets/icons/orvex-bi-%1.png").arg(size),
                        QSize(size, size));
    return appIcon;
}

} // namespace

DashboardTray::DashboardTray(const QString &groupName,
                             Actions actions,
                             QWidget *window,
                             QObject *parent)
    : QObject(parent)
    , m_toolTip(groupName.isEmpty() ? QStringLiteral("Solvane Orvex BI")
                                    : QStringLiteral("Solvane Orvex BI - ") + groupName)
    , m_actions(std::move(actions))
    , m_window(window)
    , m_menu(std::make_unique<QMenu>())
{
    setObjectName(QStringLiteral("dashboardTray"));
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    // QMenu does not show its actions' tool tips by default; without this the group entry's tool
    // tip would never appear.
    m_menu->setToolTipsVisible(true);
    if (!groupName.isEmpty()) {
        QAction *group = m_menu->addAction(icon(QStringLiteral("business")), groupName);
        group->setObjectName(QStringLiteral("trayGroup"));
        // Disabled because it serves as a heading and has no action behind it.
        group->setEnabled(false);
        QFont title = group->font();
        title.setBold(true);
        group->setFont(title);
        group->setToolTip(plainToolTip(groupName));
        m_menu->addSeparator();
    }
    QAction *open = m_menu->addAction(icon(QStringLiteral("window")), QStringLiteral("Abrir"));
    open->setObjectName(QStringLiteral("trayOpen"));
    connect(open, &QAction::triggered, this, &DashboardTray::openWindow);
    QAction *refresh =
        m_menu->addAction(icon(QStringLiteral("refresh")), QStringLiteral("Atualizar"));
    refresh->setObjectName(QStringLiteral("trayRefresh"));
    connect(refresh, &QAction::triggered, this, [this] {
        if (m_actions.refresh)
            m_actions.refresh();
    });
    m_menu->addSeparator();
    QAction *logout = m_menu->addAction(
        icon(QStringLiteral("logout"), QColor::fromRgba(brand::red)), QStringLiteral("Sair"));
    logout->setObjectName(QStringLiteral("trayLogout"));
    connect(logout, &QAction::triggered, this, [this] {
        // Gone at once, not when the dashboard is deleted after the sign-out.
        if (m_icon)
            m_icon->hide();
        if (m_actions.logout)
            m_actions.logout();
    });

    // Without a system tray m_icon stays unset. The sign-out action and showMessage therefore test
    // it first, and any new use has to do the same.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = new QSystemTrayIcon(applicationIcon(), this);
    m_icon->setObjectName(QStringLiteral("trayIcon"));
    m_icon->setToolTip(m_toolTip);
    m_icon->setContextMenu(m_menu.get());
    connect(
        m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
            // Other reasons, such as Context for the menu click, must not open the window. A
            // double click may arrive as both Trigger and DoubleClick; running openWindow twice
            // does no harm.
            if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick)
                openWindow();
        });
    connect(m_icon, &QSystemTrayIcon::messageClicked, this, &DashboardTray::openWindow);
    m_icon->show();
}

// Members are destroyed before QObject deletes its children, so if left to the parent the icon
// would outlive m_menu. Deleting it is also fine when no icon was made.
DashboardTray::~DashboardTray()
{
    // The icon first: it holds the menu as its context menu.
    delete m_icon;
}

void DashboardTray::notify(const QString &title, const QString &text)
{
    if (m_notifier)
        m_notifier->notify(title, text);
    else
        showMessage(title, text);
}

void DashboardTray::showMessage(const QString &title, const QString &text)
{
    // After a sign-out the icon is hidden, so a late message takes the foot notice below. There
    // title and text become one sentence pair, joined by ". ".
    if (m_icon && m_icon->isVisible() && QSystemTrayIcon::supportsMessages()) {
        m_icon->showMessage(title,
                            text,
                            applicationIcon(),
                            int(std::chrono::milliseconds(kMessageDuration).count()));
        return;
    }
    if (m_window)
        FootNotice::show(
            m_window, title + QStringLiteral(". ") + text, StatusTone::info, kMessageDuration);
}

void DashboardTray::openWindow()
{
    if (!m_window)
        return;
    QWidget *top = m_window->window();
    // Only the minimized flag is cleared, so a window that was maximized before comes back
    // maximized.
    if (top->isMinimized())
        top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
    top->show();
    top->raise();
    top->activateWindow();
    // Where the dashboard lives inside the host program's own window, that
    // window is the one on the desktop.
    QWindow *frame = top->windowHandle();
    // Climbs to the outermost native window. For a standalone window the handle has no parent,
    // frame stays equal to it and the block below is skipped. The handle is read after show(),
    // which creates it if needed.
    while (frame && frame->parent())
        frame = frame->parent();
    if (frame && frame != top->windowHandle()) {
        frame->raise();
        frame->requestActivate();
    }
}

} // namespace orvex

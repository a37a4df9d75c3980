#pragma once

#include "orvex/orvex_app_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace orvex {

// Where the program's notifications go. The tray shows them as the desktop's
// own messages; tests put a recorder in its place.
class ORVEX_APP_EXPORT DesktopNotifier
{
public:
    virtual ~DesktopNotifier() = default;
    virtual void notify(const QString &title, const QString &text) = 0;
};

// The signed-in dashboard's icon in the desktop's tray: its tooltip names the
// open company group, its menu offers "Abrir", "Atualizar" and "Sair", and it
// shows the dashboard's notifications. Where the desktop has no tray there is
// no icon, the menu is still built, and a notification is shown at the foot
// of the window instead. The icon goes with the dashboard: signing out
// removes it. Closing the window still ends the program.
class ORVEX_APP_EXPORT DashboardTray : public QObject
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> refresh;
        std::function<void()> logout;
    };

    // `window` is any widget of the dashboard's window: "Abrir" brings that
    // window up.
    DashboardTray(const QString &groupName, Actions actions, QWidget *window, QObject *parent);
    ~DashboardTray() override;

    QString toolTip() const { return m_toolTip; }
    QMenu *menu() const { return m_menu.get(); }
    // None where the desktop has no tray.
    QSystemTrayIcon *trayIcon() const { return m_icon; }

    void notify(const QString &title, const QString &text);
    // Null: back to the tray's own messages.
    void setNotifier(std::shared_ptr<DesktopNotifier> notifier)
    {
        m_notifier = std::move(notifier);
    }

    // "Abrir": shows the window again (from the taskbar or minimised) and
    // brings it to the front.
    void openWindow();

private:
    void showMessage(const QString &title, const QString &text);

    QString m_toolTip;
    Actions m_actions;
    QPointer<QWidget> m_window;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    std::shared_ptr<DesktopNotifier> m_notifier;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/overlay_dialog.h"
#include "features/dashboard/presentation/desktop/goal_reminder_watch.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace orvex {

class Switch;

// "Avisar quando o dia estiver abaixo da meta": a switch and the time of the
// day the reminder runs, then "Salvar". Esc, a click outside or "Cancelar"
// close it without a change.
class ORVEX_APP_EXPORT GoalReminderDialog : public OverlayDialog
{
    Q_OBJECT
public:
    // `inTray`: the desktop has a tray, where the reminder is shown.
    GoalReminderDialog(QWidget *anchor,
                       const GoalReminderSettings &settings,
                       bool inTray,
                       QObject &owner);

    GoalReminderSettings settings() const;
    Switch *enabledSwitch() const { return m_enabled; }
    QComboBox *timeCombo() const { return m_time; }

signals:
    void saved(const GoalReminderSettings &settings);

private:
    Switch *m_enabled = nullptr;
    QComboBox *m_time = nullptr;
    QLabel *m_timeLabel = nullptr;
};

} // namespace orvex

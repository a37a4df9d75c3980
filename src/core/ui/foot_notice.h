#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/status_banner.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

class QLabel;
class QPushButton;

namespace orvex {

// The notice at the foot of the main window (a "snackbar"): a dark rounded
// strip centred above the window's bottom edge with the tone's icon, a plain
// text message and an optional action. Each window has at most one: a new
// notice replaces the one shown and starts its duration again. The duration
// counts only while the notice is on screen (a notice posted to a hidden
// window waits for it); a duration of zero keeps it until it is replaced or
// dismissed. It never takes the keyboard focus.
class ORVEX_APP_EXPORT FootNotice : public QWidget
{
    Q_OBJECT
public:
    using Action = std::function<void()>;

    // Shows `text` at the foot of `anyWidgetInWindow`'s window. With an
    // action label, a button runs `action` and closes the notice; `action`
    // is bound to `anyWidgetInWindow` and dropped when that widget is gone
    // (pass a widget that lives as long as what the action touches).
    static FootNotice *show(QWidget *anyWidgetInWindow,
                            const QString &text,
                            StatusTone tone = StatusTone::info,
                            std::chrono::milliseconds duration = std::chrono::seconds(4),
                            const QString &actionLabel = {},
                            Action action = {});
    using QWidget::show;
    // The notice of `anyWidgetInWindow`'s window, or null if none was shown yet.
    static FootNotice *of(QWidget *anyWidgetInWindow);

    QString text() const;
    StatusTone tone() const { return m_tone; }
    std::chrono::milliseconds duration() const { return m_duration; }
    // Time left before it hides; the full duration while it waits to be seen.
    std::chrono::milliseconds remainingTime() const;
    // Hides the notice now.
    void dismiss();

    static constexpr int kMaxWidth = 560;
    static constexpr int kBottomGap = 24;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FootNotice(QWidget *window);
    void setContent(const QString &text,
                    StatusTone tone,
                    std::chrono::milliseconds duration,
                    const QString &actionLabel,
                    Action action,
                    QWidget *context);
    void place();
    void runAction();

    StatusTone m_tone = StatusTone::info;
    std::chrono::milliseconds m_duration{0};
    std::chrono::milliseconds m_remaining{0};
    QTimer m_timer;
    QLabel *m_icon;
    QLabel *m_text;
    QPushButton *m_action;
    Action m_run;
    QPointer<QWidget> m_context;
};

} // namespace orvex

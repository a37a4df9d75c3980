#pragma once

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

// Reports on standard output, as the line "shown", once the window's first
// frame is on screen, then ends the program at once, so that the CPU time of
// the process is that of its start-up. Qt paints a widget window while it
// handles the window's first expose event; the report is queued behind it.
class FirstFrameReporter : public QObject
{
public:
    explicit FirstFrameReporter(QWidget *window)
    {
        window->winId(); // creates the platform window, so that it can be watched
        window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_reported &&
            static_cast<QWindow *>(watched)->isExposed()) {
            m_reported = true;
            QTimer::singleShot(0, [] {
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool m_reported = false;
};

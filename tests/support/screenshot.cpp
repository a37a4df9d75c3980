#include "support/screenshot.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

namespace orvex::test {

namespace {

QString nameOf(const QObject *object)
{
    const QString name = object->objectName();
    return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
}

// Where every widget of the window is and whether it shows: equal on two turns
// of the event loop when nothing moved in between.
QList<int> layoutShape(const QWidget *window)
{
    QList<int> shape;
    const auto add = [&shape](const QWidget *widget) {
        const QRect geometry = widget->geometry();
        shape << int(widget->isVisible()) << geometry.x() << geometry.y() << geometry.width()
              << geometry.height();
    };
    add(window);
    for (const QWidget *widget : window->findChildren<QWidget *>())
        add(widget);
    return shape;
}

} // namespace

QString pendingWork(const QWidget *widget)
{
    if (!widget)
        return {};
    const QWidget *window = widget->window();
    QStringList pending;
    // Every load of the program shows a running (indeterminate) bar until it
    // is answered.
    for (const QProgressBar *bar : window->findChildren<QProgressBar *>()) {
        if (bar->isVisible() && bar->minimum() == bar->maximum())
            pending << QStringLiteral("progress bar %1 running").arg(nameOf(bar));
    }
    for (const QAbstractAnimation *animation : window->findChildren<QAbstractAnimation *>()) {
        if (animation->state() == QAbstractAnimation::Running)
            pending << QStringLiteral("animation of %1 running").arg(nameOf(animation->parent()));
    }
    // A running zero-interval timer builds the rest of a list, one batch per turn.
    for (const QTimer *timer : window->findChildren<QTimer *>()) {
        if (timer->isActive() && timer->interval() == 0)
            pending << QStringLiteral("%1 still building").arg(nameOf(timer->parent()));
    }
    return pending.join(QStringLiteral("; "));
}

bool waitUntilLaidOut(QWidget *widget, int timeoutMs, QString *pending)
{
    if (!widget)
        return true;
    QWidget *window = widget->window();
    const QPointer<QWidget> alive(window);
    QDeadlineTimer deadline(timeoutMs);
    QList<int> previous = layoutShape(window);
    int stillTurns = 0;
    QString work;
    while (alive) {
        // Sends the posted events (a layout's queued show of a widget added to
        // it, layout requests), lets timers and replies run, and deletes the
        // widgets given up (a page replaced by the next one).
        QCoreApplication::sendPostedEvents();
        QTest::qWait(10);
        work = pendingWork(window);
        const QList<int> shape = layoutShape(window);
        stillTurns = work.isEmpty() && shape == previous ? stillTurns + 1 : 0;
        previous = shape;
        if (stillTurns >= 2)
            return true;
        if (deadline.hasExpired())
            break;
    }
    if (pending)
        *pending = alive ? (work.isEmpty() ? QStringLiteral("widgets still moving") : work)
                         : QStringLiteral("window closed");
    return false;
}

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("ORVEX_SCREENSHOT_DIR");
    if (dir.isEmpty() || !widget)
        return;
    const QPointer<QWidget> target(widget);
    QString pending;
    if (!waitUntilLaidOut(widget, 20000, &pending)) {
        // Fails the test (it goes on): a screenshot of a half-built page is a
        // fault of the test that takes it.
        const QString message =
            QStringLiteral("screenshot %1: the page did not settle (%2)").arg(name, pending);
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }
    if (!target)
        return;
    QDir().mkpath(dir);
    target->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace orvex::test

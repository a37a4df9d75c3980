#pragma once

#include <QString>
#include <QWidget>

namespace orvex::test {

// What still keeps the window of `widget` from showing its final page: a
// progress bar that runs (a load not answered yet), a running animation or
// tiles still being built in batches. Empty when none is left.
QString pendingWork(const QWidget *widget);

// Runs the event loop until the window of `widget` is built and laid out:
// nothing of pendingWork() is left, and two turns of the loop in a row, each
// with the posted events sent (widgets a layout shows later, layout requests
// going up to the window, deferred deletes), move, resize, show or hide no
// widget. False when that did not happen within `timeoutMs`; `pending` then
// says what was still going on.
bool waitUntilLaidOut(QWidget *widget, int timeoutMs = 20000, QString *pending = nullptr);

// Saves `<name>.png` of the widget into $ORVEX_SCREENSHOT_DIR when it is set,
// once its window has been laid out; the test fails when it would not settle.
void saveScreenshot(QWidget *widget, const QString &name);

} // namespace orvex::test

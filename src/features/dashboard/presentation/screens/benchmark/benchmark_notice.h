#pragma once

#include <QString>

class QWidget;

namespace orvex {

// The benchmark screens' notices at the foot of the window (4 seconds).
// `anchor` is any widget of the window.
void showBenchmarkNotice(QWidget *anchor, const QString &message);

// The window's notice currently shown, or empty.
QString currentBenchmarkNotice(QWidget *anchor);

} // namespace orvex

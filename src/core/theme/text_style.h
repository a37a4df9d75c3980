#pragma once

#include "orvex/orvex_app_export.h"

#include <QColor>
#include <QString>

namespace orvex {

// A label style: the application style sheet sets every widget's font size,
// so text sizes are given as style sheets too. An invalid colour keeps the
// inherited one.
ORVEX_APP_EXPORT QString textStyle(int pixelSize, int weight, const QColor &color = {});

} // namespace orvex

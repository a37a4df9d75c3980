#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

namespace orvex {

// A tooltip for text that came from an answer (a group or store name, a
// message). Qt shows a tooltip that looks like markup as rich text, so a name
// such as "<b>X</b> <img src=x>" would show bold with an image; this returns
// the text escaped inside a paragraph, shown exactly as written. Empty stays
// empty (no tooltip). Labels showing such text use Qt::PlainText.
ORVEX_APP_EXPORT QString plainToolTip(const QString &text);

} // namespace orvex

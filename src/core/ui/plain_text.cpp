#include "core/ui/plain_text.h"

#include <QTextDocument>

namespace orvex {

QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Escapes <, > and &, keeps line breaks, and wraps it all in <p> so that
    // the tooltip is read as (escaped) rich text whatever the text holds.
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace orvex

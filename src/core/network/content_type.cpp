/*
 * Splits a Content-Type value at its semicolons to find the charset and tell whether the body is
 * already UTF-8.
 */
#include "core/network/content_type.h"

#include <QList>

namespace orvex {

std::optional<QByteArray> charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    // Part 0 is the media type; the first charset parameter wins.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray param = parts[i].trimmed();
        const qsizetype eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "charset")
            continue;
        QByteArray value = param.mid(eq + 1).trimmed();
        // The size check keeps a lone quote from matching as both ends.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

bool isUtf8Text(const QByteArray &contentType)
{
    const std::optional<QByteArray> charset = charsetOf(contentType);
    // An empty charset still counts as named and gives false.
    if (!charset)
        return contentType.split(';').value(0).trimmed().toLower() == "application/json";
    const QByteArray name = charset->toLower();
    return name == "utf-8" || name == "utf8";
}

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;
class QRectF;

namespace orvex {

// Icons from the embedded icon font (the Material Icons the code names; see
// scripts/make_icon_font.py), named as in Material Icons ("login",
// "visibility_off"). A disabled icon is drawn in the muted slate; a name the
// font lacks draws nothing.
ORVEX_APP_EXPORT QIcon icon(const QString &name,
                            const QColor &color = QColor::fromRgba(0xFF007D83));
ORVEX_APP_EXPORT QPixmap iconPixmap(const QString &name,
                                    int size,
                                    const QColor &color,
                                    qreal devicePixelRatio = 1.0);
ORVEX_APP_EXPORT void
paintIcon(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color);

// For text that sets an icon among words: the family of the icon font, and the
// icon as one character of it (empty for a name the font lacks).
ORVEX_APP_EXPORT QString iconFontFamily();
ORVEX_APP_EXPORT QString iconCharacter(const QString &name);

} // namespace orvex

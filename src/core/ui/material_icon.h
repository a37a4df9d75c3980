#pragma once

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
QIcon icon(const QString &name, const QColor &color = QColor::fromRgba(0xFF007D83));
QPixmap
iconPixmap(const QString &name, int size, const QColor &color, qreal devicePixelRatio = 1.0);
void paintIcon(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color);

// For text that sets an icon among words: the family of the icon font, and the
// icon as one character of it (empty for a name the font lacks).
QString iconFontFamily();
QString iconCharacter(const QString &name);

} // namespace orvex

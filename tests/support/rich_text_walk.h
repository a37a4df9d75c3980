#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace orvex::test {

// A name as an answer might carry it: shown as rich text anywhere, it would
// turn bold, link and show an image.
inline const QString kMarkupName =
    QStringLiteral("<b>X</b> <img src=x> <a href=\"https://x.example\">Loja</a> & <i>Filial</i>");

struct RichTextLeak
{
    QString widget; // class and objectName of the widget
    QString where;  // "text", "toolTip", "item r,c" ...
    QString text;
};

// Walks `root` and every widget under it, with the tooltips and the cells of
// item views, and returns each place where text holding kMarkupName (whole or
// cut short by elision) would be rendered as rich text. Each shown widget is
// also hovered all over, so that tooltips a widget shows from its own event
// handler are checked too. Texts of the application's own making are not
// flagged.
QList<RichTextLeak> richTextLeaks(QWidget *root);
QString describe(const QList<RichTextLeak> &leaks);

} // namespace orvex::test

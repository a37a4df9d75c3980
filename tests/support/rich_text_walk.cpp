/*
 * Searches a widget tree for fixture markup that Qt would interpret instead of showing literally.
 * The walk gathers tooltips, label texts and item tooltips and hands each to one check, which
 * records a leak only when the text still holds an unescaped tag and its format renders as rich
 * text. Escaped names and plain-text labels therefore pass.
 */
#include "support/rich_text_walk.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

namespace orvex::test {

namespace {

// Markup of kMarkupName as written, unescaped: present in a text only when
// the name went in without escaping.
bool holdsRawMarkup(const QString &text)
{
    // One intact tag is enough, so a name cut off after its first word is still caught. Escaping
    // turns the angle brackets into entities, so an escaped name matches none of these.
    return text.contains(QLatin1String("<b>X</b>")) || text.contains(QLatin1String("<img src=x")) ||
           text.contains(QLatin1String("<a href=\"https://x.example\""));
}

bool rendersAsRichText(const QString &text, Qt::TextFormat format)
{
    switch (format) {
    case Qt::PlainText:
        return false;
    case Qt::RichText:
    case Qt::MarkdownText:
        return true;
    case Qt::AutoText:
        break;
    }
    // Qt's own heuristic settles the automatic case; it looks for a tag before the first line
    // break.
    return Qt::mightBeRichText(text);
}

QString nameOf(const QObject *object)
{
    // The meta-object reports the nearest class that has Q_OBJECT, so a PageFrame appears as
    // QWidget.
    return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char('#') +
           object->objectName();
}

void check(QList<RichTextLeak> &leaks,
           const QObject *owner,
           const QString &where,
           const QString &text,
           Qt::TextFormat format)
{
    if (holdsRawMarkup(text) && rendersAsRichText(text, format))
        leaks.append({nameOf(owner), where, text});
}

void checkItems(QList<RichTextLeak> &leaks, const QAbstractItemView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // Breadth-first from the invalid index, which stands for the model's root, so trees are
    // covered as well as flat tables.
    QList<QModelIndex> parents{QModelIndex()};
    while (!parents.isEmpty()) {
        const QModelIndex parent = parents.takeFirst();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QString where = QStringLiteral("item %1,%2").arg(row).arg(column);
                // The default delegate paints the display text as plain text;
                // a tooltip of an item is shown like any other tooltip.
                check(leaks,
                      view,
                      where + QStringLiteral(" toolTip"),
                      index.data(Qt::ToolTipRole).toString(),
                      Qt::AutoText);
                // By Qt convention children hang from column 0, and testing it alone queues each
                // row's subtree once.
                if (column == 0 && model->hasChildren(index))
                    parents.append(index);
            }
        }
    }
}

} // namespace

QList<RichTextLeak> richTextLeaks(const QWidget *root)
{
    QList<RichTextLeak> leaks;
    // findChildren returns descendants only, so the root is added by hand.
    QList<const QWidget *> widgets{root};
    for (const QWidget *child : root->findChildren<QWidget *>())
        widgets.append(child);
    for (const QWidget *widget : widgets) {
        check(leaks, widget, QStringLiteral("toolTip"), widget->toolTip(), Qt::AutoText);
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            check(leaks, widget, QStringLiteral("text"), label->text(), label->textFormat());
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
            checkItems(leaks, view);
    }
    return leaks;
}

QString describe(const QList<RichTextLeak> &leaks)
{
    QStringList lines;
    for (const RichTextLeak &leak : leaks)
        lines << leak.widget + QLatin1Char(' ') + leak.where + QStringLiteral(": ") + leak.text;
    return lines.join(QLatin1Char('\n'));
}

} // namespace orvex::test

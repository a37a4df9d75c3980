#include "support/rich_text_walk.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QSet>
#include <QTextDocument>
#include <QToolTip>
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

// The label QToolTip shows its text in, while one is up.
QLabel *shownToolTip()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel") && window->isVisible())
            return qobject_cast<QLabel *>(window);
    }
    return nullptr;
}

// Whether `text` is the toolTip() of `widget` or of a widget around it, which
// the walk checks apart.
bool isOwnToolTip(const QWidget *widget, const QString &text)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->toolTip() == text)
            return true;
    }
    return false;
}

// Grid step of the pointer positions a widget is asked for its tooltip at:
// finer than the smallest hover area (a pending-price pill is 20 high).
constexpr int kHoverStep = 8;

// Hovers `widget` at every point of a grid that no child covers, as the
// pointer would, and checks the tooltip each stop shows: widgets that show a
// tooltip from their own event() handler (a painted title cut short, a
// delegate's cell) show text that toolTip() does not hold. The event goes
// through QApplication::notify, so a stop a widget ignores goes on to its
// parents, as a real one does.
void hover(QList<RichTextLeak> &leaks, QSet<QString> &seen, QWidget *widget)
{
    if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0)
        return;
    for (int y = kHoverStep / 2; y < widget->height(); y += kHoverStep) {
        for (int x = kHoverStep / 2; x < widget->width(); x += kHoverStep) {
            const QPoint pos(x, y);
            if (widget->childAt(pos))
                continue; // the child's own stop
            if (QLabel *tip = shownToolTip())
                tip->setText(QString()); // a new text shows even where the last one did
            QHelpEvent help(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
            QApplication::sendEvent(widget, &help);
            const QLabel *tip = shownToolTip();
            if (!tip || tip->text().isEmpty() || isOwnToolTip(widget, tip->text()))
                continue;
            const QString key = nameOf(widget) + QLatin1Char('\n') + tip->text();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            check(leaks,
                  widget,
                  QStringLiteral("tooltip shown at %1,%2").arg(x).arg(y),
                  tip->text(),
                  tip->textFormat());
        }
    }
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

QList<RichTextLeak> richTextLeaks(QWidget *root)
{
    QList<RichTextLeak> leaks;
    QList<QWidget *> widgets{root};
    for (QWidget *child : root->findChildren<QWidget *>())
        widgets.append(child);
    QSet<QString> hovered;
    for (QWidget *widget : std::as_const(widgets)) {
        check(leaks, widget, QStringLiteral("toolTip"), widget->toolTip(), Qt::AutoText);
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            check(leaks, widget, QStringLiteral("text"), label->text(), label->textFormat());
        // A header view shares its table's model; its own texts are headings.
        const auto *view = qobject_cast<const QAbstractItemView *>(widget);
        if (view && !qobject_cast<const QHeaderView *>(view))
            checkItems(leaks, view);
        hover(leaks, hovered, widget);
    }
    if (QLabel *tip = shownToolTip())
        delete tip; // no tooltip left up for whatever runs next
    return leaks;
}

QString describe(const QList<RichTextLeak> &leaks)
{
    QStringList lines;
    // Short lines: a test's failure message has room for a few hundred characters.
    for (const RichTextLeak &leak : leaks) {
        lines << leak.widget + QLatin1Char(' ') + leak.where + QStringLiteral(": ") +
                     (leak.text.size() > 24 ? leak.text.left(24) + QStringLiteral("...")
                                            : leak.text);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace orvex::test

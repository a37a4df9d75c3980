#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <climits>

namespace orvex::test {

// Why `label` does not show the whole of its text as laid out now, or an
// empty text when it does: its wrapped text must fit inside its contents, and
// the label must lie inside every widget around it up to `root`.
inline QString labelCutReason(const QLabel *label, const QWidget *root)
{
    const QRect contents = label->contentsRect();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, contents.width(), INT_MAX), flags, label->text());
    if (needed.height() > contents.height() || needed.width() > contents.width()) {
        return QStringLiteral("text needs %1x%2, label shows %3x%4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(contents.width())
            .arg(contents.height());
    }
    if (label->wordWrap() && label->height() < label->heightForWidth(label->width())) {
        return QStringLiteral("label is %1 high, its text wraps to %2")
            .arg(label->height())
            .arg(label->heightForWidth(label->width()));
    }
    for (const QWidget *widget = label; widget != root && widget->parentWidget();
         widget = widget->parentWidget()) {
        const QWidget *parent = widget->parentWidget();
        if (!parent->rect().contains(widget->geometry())) {
            return QStringLiteral("%1 at %2,%3 %4x%5 sticks out of %6 (%7x%8)")
                .arg(widget->objectName())
                .arg(widget->x())
                .arg(widget->y())
                .arg(widget->width())
                .arg(widget->height())
                .arg(parent->objectName())
                .arg(parent->width())
                .arg(parent->height());
        }
    }
    return {};
}

} // namespace orvex::test

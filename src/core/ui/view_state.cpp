#include "core/ui/view_state.h"

#include "core/ui/expandable_tile.h"
#include "core/ui/segmented_selector.h"

#include <QApplication>
#include <QLineEdit>

namespace orvex {

namespace {

// "card/tabs": the object names from below `root` down to `widget`.
QString pathOf(const QWidget *root, const QWidget *widget)
{
    QStringList names;
    for (const QWidget *w = widget; w && w != root; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
    }
    return names.join(QLatin1Char('/'));
}

template<typename T> T *findByPath(QWidget *root, const QString &path)
{
    const QString name = path.section(QLatin1Char('/'), -1);
    for (T *candidate : root->findChildren<T *>(name)) {
        if (pathOf(root, candidate) == path)
            return candidate;
    }
    return nullptr;
}

} // namespace

ViewState captureViewState(const QWidget *root)
{
    ViewState state;
    if (!root)
        return state;
    for (const ExpandableTile *tile : root->findChildren<ExpandableTile *>()) {
        if (tile->isExpanded() && !tile->key().isEmpty())
            state.openTiles.append(tile->key());
    }
    for (const SegmentedSelector *selector : root->findChildren<SegmentedSelector *>()) {
        if (!selector->objectName().isEmpty())
            state.selections.insert(pathOf(root, selector), selector->currentIndex());
    }
    const QWidget *focus = QApplication::focusWidget();
    if (focus && root->isAncestorOf(focus) && !focus->objectName().isEmpty()) {
        state.focusPath = pathOf(root, focus);
        if (const auto *edit = qobject_cast<const QLineEdit *>(focus)) {
            state.cursorPosition = edit->cursorPosition();
            state.selectionStart = edit->selectionStart();
            state.selectionLength = edit->selectedText().size();
        }
    }
    return state;
}

void restoreViewState(QWidget *root, const ViewState &state)
{
    if (!root)
        return;
    // Selectors first: a choice may build the part of the screen that holds
    // the tiles and the focused widget.
    for (auto it = state.selections.cbegin(); it != state.selections.cend(); ++it) {
        if (auto *selector = findByPath<SegmentedSelector>(root, it.key()))
            selector->setCurrentIndex(it.value());
    }
    if (!state.openTiles.isEmpty()) {
        for (ExpandableTile *tile : root->findChildren<ExpandableTile *>()) {
            if (state.openTiles.contains(tile->key()))
                tile->setExpanded(true, false);
        }
    }
    if (state.focusPath.isEmpty() || !root->isVisible())
        return;
    auto *focus = findByPath<QWidget>(root, state.focusPath);
    if (!focus || !focus->isVisible() || !focus->isEnabled())
        return;
    focus->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(focus)) {
        if (state.selectionStart >= 0 && state.selectionLength > 0)
            edit->setSelection(state.selectionStart, state.selectionLength);
        if (state.cursorPosition >= 0 && state.selectionLength == 0)
            edit->setCursorPosition(state.cursorPosition);
    }
}

} // namespace orvex

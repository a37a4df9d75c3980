#pragma once

#include "orvex/orvex_app_export.h"

#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

namespace orvex {

// What a user has arranged on a screen built from data: the tiles opened, the
// choice made on each segmented selector and the widget with the keyboard
// focus (in a line edit, also its caret and selection). A screen rebuilt from
// newer data takes it over with restoreViewState(), so that a refresh the user
// did not ask for changes the figures and nothing else.
//
// Widgets are found again by their object names: a tile by its key
// (ExpandableTile::key()), a selector and the focused widget by the path of
// object names from the screen down to them, unnamed widgets skipped. What the
// new screen no longer has is left out.
struct ORVEX_APP_EXPORT ViewState
{
    QStringList openTiles;
    QHash<QString, int> selections; // selector's path -> current index
    QString focusPath;              // empty: the focus was elsewhere
    int cursorPosition = -1;        // in a focused line edit
    int selectionStart = -1;
    int selectionLength = 0;

    bool operator==(const ViewState &) const = default;
};

ORVEX_APP_EXPORT ViewState captureViewState(const QWidget *root);
// Opens the tiles at once, without their animation; the focus goes back only
// when `root` is visible.
ORVEX_APP_EXPORT void restoreViewState(QWidget *root, const ViewState &state);

} // namespace orvex

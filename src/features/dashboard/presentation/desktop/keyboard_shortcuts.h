#pragma once

#include "orvex/orvex_app_export.h"

#include <QList>
#include <QString>

class QWidget;

namespace orvex {

class OverlayDialog;

// One line of the shortcut list: the keys as the user reads them and what they do.
struct ORVEX_APP_EXPORT KeyboardShortcutInfo
{
    QString keys;
    QString description;
};

// The dashboard's shortcuts, in the order the dialog lists them.
ORVEX_APP_EXPORT QList<KeyboardShortcutInfo> dashboardKeyboardShortcuts();

// The "Atalhos de teclado" dialog over `anchor`'s window; Esc, a click
// outside or "Fechar" close it.
ORVEX_APP_EXPORT OverlayDialog *showKeyboardShortcutsDialog(QWidget *anchor,
                                                            QObject *owner = nullptr);

} // namespace orvex

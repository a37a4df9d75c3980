#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace orvex {

class OverlayDialog;

// One line of the shortcut list: the keys as the user reads them and what they do.
struct KeyboardShortcutInfo
{
    QString keys;
    QString description;
};

// The dashboard's shortcuts, in the order the dialog lists them.
QList<KeyboardShortcutInfo> dashboardKeyboardShortcuts();

// The "Atalhos de teclado" dialog over `anchor`'s window; Esc, a click
// outside or "Fechar" close it.
OverlayDialog *showKeyboardShortcutsDialog(QWidget *anchor, QObject &owner);

} // namespace orvex

/*
 * Supplies the text of the dashboard's shortcut list and shows it in a dialog. The list is built
 * anew on each call, with the page entry taken from the page registry, and the dialog turns each
 * entry into one grid row. No key is bound here: these are descriptions, so a shortcut changed
 * elsewhere must be changed in this list too, except for the page range.
 */
#include "features/dashboard/presentation/desktop/keyboard_shortcuts.h"

#include "core/theme/app_theme.h"
#include "core/ui/overlay_dialog.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {

constexpr int kDialogWidth = 460;

} // namespace

QList<KeyboardShortcutInfo> dashboardKeyboardShortcuts()
{
    // The first and last pages stand for the whole range, so the registry must not be empty and
    // its shortcuts should run in page order for the line to read correctly.
    const DashboardPage &first = dashboardPages().constFirst();
    const DashboardPage &last = dashboardPages().constLast();
    return {
        {QStringLiteral("F5"), QStringLiteral("Atualizar os dados")},
        {QStringLiteral("%1 … %2").arg(first.shortcut.toString(QKeySequence::PortableText),
                                       last.shortcut.toString(QKeySequence::PortableText)),
         QStringLiteral("Abrir as páginas, da %1 ao %2").arg(first.title, last.title)},
        {QStringLiteral("Ctrl+F"), QStringLiteral("Buscar item na página de preços")},
        {QStringLiteral("Ctrl+P"), QStringLiteral("Exportar a página em PDF")},
        {QStringLiteral("Ctrl+E"), QStringLiteral("Exportar as tabelas da página em planilha")},
        {QStringLiteral("Alt+←"), QStringLiteral("Período anterior, do mesmo tamanho")},
        {QStringLiteral("Alt+→"), QStringLiteral("Período seguinte, do mesmo tamanho")},
        {QStringLiteral("Ctrl+T"), QStringLiteral("Abrir o modo TV")},
        {QStringLiteral("F1, Ctrl+/"), QStringLiteral("Mostrar estes atalhos de teclado")},
        {QStringLiteral("Esc"), QStringLiteral("Fechar o diálogo ou painel aberto")},
    };
}

// The dialog is returned already open; the caller has nothing to show.
OverlayDialog *showKeyboardShortcutsDialog(QWidget *anchor, QObject &owner)
{
    auto *dialog = new OverlayDialog(anchor, kDialogWidth, owner);
    dialog->setObjectName(QStringLiteral("keyboardShortcutsDialog"));
    dialog->setDismissible(true);
    dialog->setTitle(QStringLiteral("Atalhos de teclado"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    int row = 0;
    for (const KeyboardShortcutInfo &entry : dashboardKeyboardShortcuts()) {
        auto *keys = new QLabel(entry.keys, dialog->panel());
        keys->setObjectName(QStringLiteral("shortcutKeys"));
        keys->setTextFormat(Qt::PlainText);
        keys->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: "
                                           "6px; padding: 3px 8px; font-weight: 700; }")
                                .arg(cssColor(brand::teal, 0.10), cssColor(brand::darkTeal)));
        auto *text = new QLabel(entry.description, dialog->panel());
        text->setObjectName(QStringLiteral("shortcutDescription"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        // The alignment keeps the label at its own size. Without it the label would fill the cell
        // and its coloured background would stretch to the width of the longest entry.
        grid->addWidget(keys, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(text, row, 1);
        ++row;
    }
    // Spare width goes to the descriptions, which wrap, while the keys column stays as narrow as
    // its content.
    grid->setColumnStretch(1, 1);
    dialog->bodyLayout()->addLayout(grid);

    auto *close = new QPushButton(QStringLiteral("Fechar"), dialog->panel());
    close->setObjectName(QStringLiteral("keyboardShortcutsClose"));
    close->setProperty("flat", true);
    QObject::connect(close, &QPushButton::clicked, dialog, &Overlay::finish);
    dialog->actionsLayout()->addWidget(close);
    dialog->open(close);
    return dialog;
}

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include "features/dashboard/presentation/dashboard_menu_action.h"
#include "features/dashboard/presentation/navigation/dashboard_pages.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

class QFileDialog;
class QSettings;
class QWidget;

namespace orvex {

class DashboardShell;
class DashboardTray;
class GoalReminderWatch;
class OfficeTvMode;
struct TrackedPriceRequest;

struct PagePdfStamp;

// The save dialog of an export: title, suggested folder and name, filters.
ORVEX_APP_EXPORT QFileDialog *exportFileDialog(QWidget *parent,
                                               const QString &title,
                                               const QString &suggested,
                                               const QStringList &filters);

// Asks where to save: the dialog title, the suggested path and the name
// filters ("Planilha do Excel (*.xlsx)"); gives the chosen path and the
// chosen filter, or an empty path when the user cancels.
using ExportFileChooser = std::function<QString(QWidget *parent,
                                                const QString &title,
                                                const QString &suggested,
                                                const QStringList &filters,
                                                QString *chosenFilter)>;

// What makes the dashboard a desktop product: the keyboard shortcuts of the
// shell's window, the header menu's own entries and the tray icon with its
// notifications. It belongs to the shell and only calls the shell's public
// operations.
class ORVEX_APP_EXPORT DashboardDesktop : public QObject
{
    Q_OBJECT
public:
    explicit DashboardDesktop(DashboardShell *shell);
    ~DashboardDesktop() override;

    // The header menu entries after the page's own.
    DashboardMenuActions menuActions();

    void refresh();
    void openPage(DashboardPageId page);
    // Opens the prices page when needed and puts the cursor in its item search.
    void focusItemSearch();
    // Moves the period back (-1) or forth (+1) by its own length.
    void shiftPeriod(int direction);
    void showShortcuts();

    // "Exportar planilha": the page's tables as .xlsx or .csv.
    void exportSpreadsheet();
    // "Exportar PDF": the whole page as the user sees it, on A4.
    void exportPdf();
    PagePdfStamp pdfStamp() const;

    // "Modo TV": asks which pages and how often, then opens the office screen.
    void showTvDialog();
    void startTvMode();
    OfficeTvMode *tvMode() const;

    // "Avisar quando o dia estiver abaixo da meta": the switch and the time.
    void showGoalReminderDialog();
    GoalReminderWatch *goalReminder() const { return m_goalReminder; }
    DashboardTray *tray() const { return m_tray; }

    // Where the office-screen and reminder choices are kept (an .ini file);
    // the user's application settings when empty.
    void setSettingsFile(const QString &path);
    void setTvHeartbeat(std::chrono::milliseconds heartbeat) { m_tvHeartbeat = heartbeat; }
    // Where exports are suggested first: the user's documents folder.
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    // Tests answer the file dialog and see which folder "Abrir pasta" opens.
    void setFileChooser(ExportFileChooser chooser) { m_chooseFile = std::move(chooser); }
    void setFolderOpener(std::function<void(const QString &)> opener)
    {
        m_openFolder = std::move(opener);
    }

private:
    void addShortcut(const QKeySequence &keys, std::function<void()> action);
    // A dialog or sheet open over the window takes the keyboard: shortcuts
    // would act on the page hidden behind it.
    bool overlayOpen() const;

    bool pageReady() const;
    QString pageSlug() const;
    void reportSaved(const QString &text, const QString &path);

    std::unique_ptr<QSettings> settings() const;
    void notifyConfirmed(const TrackedPriceRequest &request);

    DashboardShell *m_shell;
    DashboardTray *m_tray = nullptr;
    GoalReminderWatch *m_goalReminder = nullptr;
    QString m_settingsFile;
    std::chrono::milliseconds m_tvHeartbeat{1000};
    QPointer<OfficeTvMode> m_tvMode;
    QString m_exportFolder;
    ExportFileChooser m_chooseFile;
    std::function<void(const QString &)> m_openFolder;
};

} // namespace orvex

/*
 * Binds window shortcuts, header menu entries and a tray icon to the dashboard shell's operations,
 * and runs the exports, the TV mode and the goal reminder. Shortcuts and menu entries lead into
 * the same methods, but only shortcuts are held back while an overlay is open. An export checks
 * that the page is loaded, asks for a path through m_chooseFile, writes the file and reports with
 * a foot notice. Both exports share m_exportFolder, so a folder chosen in one is suggested in the
 * other. TV and reminder choices are saved through settings() before they take effect.
 */
#include "features/dashboard/presentation/desktop/dashboard_desktop.h"

#include "core/export/spreadsheet_writers.h"
#include "core/ui/foot_notice.h"
#include "core/ui/overlay.h"
#include "features/dashboard/data/dashboard_service.h"
#include "features/dashboard/domain/price_request_tracker.h"
#include "features/dashboard/presentation/dashboard_shell.h"
#include "features/dashboard/presentation/desktop/dashboard_tray.h"
#include "features/dashboard/presentation/desktop/goal_reminder_dialog.h"
#include "features/dashboard/presentation/desktop/goal_reminder_watch.h"
#include "features/dashboard/presentation/desktop/keyboard_shortcuts.h"
#include "features/dashboard/presentation/desktop/office_tv_dialog.h"
#include "features/dashboard/presentation/desktop/office_tv_mode.h"
#include "features/dashboard/presentation/desktop/page_export_tables.h"
#include "features/dashboard/presentation/desktop/page_pdf.h"
#include "features/dashboard/presentation/header/header_texts.h"
#include "features/dashboard/presentation/navigation/dashboard_content.h"
#include "features/dashboard/presentation/screens/operacional/price_request_panel.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>

namespace orvex {

namespace {

constexpr auto kSavedNoticeDuration = std::chrono::seconds(8);
constexpr auto kFailureNoticeDuration = std::chrono::seconds(10);

const QString kXlsxFilter = QStringLiteral("Planilha do Excel (*.xlsx)");
// Also serves as the marker of the CSV format: exportSpreadsheet compares the filter the chooser
// gives back with this exact string, so the dialog and the comparison must go on using the same
// constant.
const QString kCsvFilter = QStringLiteral("CSV separado por ponto e virgula (*.csv)");
const QString kPdfFilter = QStringLiteral("Documento PDF (*.pdf)");

const QKeySequence kTvModeKeys(Qt::CTRL | Qt::Key_T);

// The default for m_chooseFile. Blocks until the dialog closes and writes chosenFilter only when a
// file was accepted, so after a cancel the caller's variable still holds the value it started
// with.
QString chooseWithDialog(QWidget *parent,
                         const QString &title,
                         const QString &suggested,
                         const QStringList &filters,
                         QString *chosenFilter)
{
    // exportFileDialog gives the dialog a parent, but the unique_ptr deletes it on return;
    // otherwise one hidden dialog per export would stay alive as long as the parent.
    std::unique_ptr<QFileDialog> dialog(exportFileDialog(parent, title, suggested, filters));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    *chosenFilter = dialog->selectedNameFilter();
    return dialog->selectedFiles().constFirst();
}

// A menu shows the text after a tab in its shortcut column.
QString menuLabel(const QString &text, const QKeySequence &keys)
{
    return text + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
}

// The chosen name with the extension of the chosen kind when it has none.
QString withExtension(const QString &path, const QString &extension)
{
    // Only the last suffix counts, without regard to case: for "xlsx", "vendas.XLSX" stays as it
    // is, while "vendas.norte" has the suffix "norte" and becomes "vendas.norte.xlsx".
    if (QFileInfo(path).suffix().compare(extension, Qt::CaseInsensitive) == 0)
        return path;
    return path + QLatin1Char('.') + extension;
}

} // namespace

// Builds the dialog without showing it. The suggested path should be absolute, because a relative
// one is resolved against the process's working directory. The caller may delete the dialog early;
// otherwise a non-null parent does so.
QFileDialog *exportFileDialog(QWidget *parent,
                              const QString &title,
                              const QString &suggested,
                              const QStringList &filters)
{
    auto *dialog = new QFileDialog(parent, title);
    dialog->setObjectName(QStringLiteral("exportFileDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    // The suggestion is split in two: the folder is set first, then selectFile gets the bare name,
    // which belongs to that folder.
    dialog->setDirectory(QFileInfo(suggested).absolutePath());
    dialog->selectFile(QFileInfo(suggested).fileName());
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Salvar"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    return dialog;
}

DashboardDesktop::DashboardDesktop(DashboardShell *shell)
    : QObject(shell)
    , m_shell(shell)
{
    setObjectName(QStringLiteral("dashboardDesktop"));
    m_exportFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The chooser and the folder opener are plain function members, so setFileChooser and
    // setFolderOpener can replace them after construction; the code below looks them up at each
    // use.
    m_chooseFile = chooseWithDialog;
    m_openFolder = [](const QString &folder) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    };
    addShortcut(QKeySequence(Qt::Key_F5), [this] { refresh(); });
    // A page without keys gets no shortcut. Page keys must not repeat the fixed ones registered
    // here: Qt treats two enabled shortcuts with the same keys in one window as ambiguous and does
    // not emit activated for them. The id is captured by value because the loop variable is gone
    // when the key is pressed.
    for (const DashboardPage &page : dashboardPages()) {
        if (!page.shortcut.isEmpty())
            addShortcut(page.shortcut, [this, id = page.id] { openPage(id); });
    }
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { focusItemSearch(); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { exportSpreadsheet(); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { exportPdf(); });
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { shiftPeriod(-1); });
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { shiftPeriod(1); });
    addShortcut(kTvModeKeys, [this] { showTvDialog(); });
    addShortcut(QKeySequence(Qt::Key_F1), [this] { showShortcuts(); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Slash), [this] { showShortcuts(); });

    // The two callbacks are given by position, refresh first and logout second. The shell is
    // passed as the window that the tray brings to the front and shows its fallback notices on.
    m_tray = new DashboardTray(m_shell->service()->session().companyGroupLabel(),
                               {[this] { refresh(); },
                                [this] {
                                    m_shell->_onLogout();
                                }},
                               m_shell,
                               this);
    connect(m_shell->priceRequests(),
            &PriceRequestTracker::confirmed,
            this,
            &DashboardDesktop::notifyConfirmed);
    // Summaries of all the group's stores, whatever the dashboard shows.
    const std::shared_ptr<DashboardService> service = m_shell->service();
    // Created after the tray because its notifications go through m_tray. The summary callback
    // holds its own shared_ptr to the service, so the service lives at least as long as that
    // callback.
    m_goalReminder = new GoalReminderWatch(
        m_shell->clock(),
        [service](const QDate &start, const QDate &end) {
            return service->getSummary(start, end, {});
        },
        [this] { return m_shell->effectiveStores(); },
        [this](const QString &title, const QString &text) { m_tray->notify(title, text); },
        this);
    // m_settingsFile is still empty at this point, so this reads the application's own settings;
    // setSettingsFile loads the reminder again from the file it is given.
    m_goalReminder->setSettings(GoalReminderSettings::load(*settings()));
}

DashboardDesktop::~DashboardDesktop() = default;

// Null before the first start and again once the office screen has been destroyed, since m_tvMode
// is a QPointer.
OfficeTvMode *DashboardDesktop::tvMode() const
{
    return m_tvMode;
}

void DashboardDesktop::addShortcut(const QKeySequence &keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(keys, m_shell);
    shortcut->setContext(Qt::WindowShortcut);
    // The overlay check runs at each key press, not at registration, so one test here covers every
    // shortcut added through this method. Menu and tray actions do not pass through it.
    connect(shortcut, &QShortcut::activated, this, [this, action = std::move(action)] {
        if (!overlayOpen())
            action();
    });
}

bool DashboardDesktop::overlayOpen() const
{
    // The search starts at the top-level window and goes through all its descendants, so overlays
    // outside the shell's own subtree count too. One that is finished but still visible no longer
    // blocks the shortcuts.
    const QList<Overlay *> overlays = m_shell->window()->findChildren<Overlay *>();
    for (const Overlay *overlay : overlays) {
        if (overlay->isVisible() && !overlay->isFinished())
            return true;
    }
    return false;
}

// The keys in these labels are text only; the bindings are made in the constructor. Changing a key
// means changing both places, except for the TV mode, where both use kTvModeKeys.
DashboardMenuActions DashboardDesktop::menuActions()
{
    return {{QStringLiteral("export-pdf"),
             QStringLiteral("picture_as_pdf"),
             menuLabel(QStringLiteral("Exportar PDF"), QKeySequence(Qt::CTRL | Qt::Key_P)),
             [this] {
                 exportPdf();
             }},
            {QStringLiteral("export-spreadsheet"),
             QStringLiteral("table_view"),
             menuLabel(QStringLiteral("Exportar planilha"), QKeySequence(Qt::CTRL | Qt::Key_E)),
             [this] {
                 exportSpreadsheet();
             }},
            {QStringLiteral("tv-mode"),
             QStringLiteral("tv"),
             menuLabel(QStringLiteral("Modo TV"), kTvModeKeys),
             [this] {
                 showTvDialog();
             }},
            {QStringLiteral("goal-reminder"),
             QStringLiteral("schedule"),
             QStringLiteral("Avisar quando o dia estiver abaixo da meta"),
             [this] {
                 showGoalReminderDialog();
             }},
            {QStringLiteral("keyboard-shortcuts"),
             QStringLiteral("keyboard"),
             menuLabel(QStringLiteral("Atalhos de teclado"), QKeySequence(Qt::Key_F1)),
             [this] {
                 showShortcuts();
             }}};
}

void DashboardDesktop::refresh()
{
    m_shell->_load();
}

void DashboardDesktop::openPage(DashboardPageId page)
{
    // Asking for the page already shown does nothing, so pressing its shortcut again does not set
    // the page a second time.
    if (page != m_shell->pageId())
        m_shell->_setPage(page);
}

void DashboardDesktop::focusItemSearch()
{
    openPage(DashboardPageId::operacional);
    // Fetched after openPage, because changing the page may change the current content. The field
    // is found by its object name; if the content or the field is absent, the call ends without
    // moving the focus.
    QWidget *content = m_shell->currentContent();
    if (!content)
        return;
    if (auto *search = content->findChild<QLineEdit *>(QStringLiteral("priceSearchField"))) {
        search->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, the first key typed replaces it.
        search->selectAll();
    }
}

void DashboardDesktop::shiftPeriod(int direction)
{
    const QDate start = m_shell->startDate();
    const QDate end = m_shell->endDate();
    // Both ends belong to the period, hence the + 1. From the 10th to the 16th daysTo gives 6 and
    // the length is 7, so direction -1 moves to the 3rd to the 9th, right next to the old period
    // without overlap or gap.
    const qint64 length = start.daysTo(end) + 1;
    m_shell->_setPeriod(start.addDays(direction * length), end.addDays(direction * length));
}

void DashboardDesktop::showShortcuts()
{
    showKeyboardShortcutsDialog(m_shell, *this);
}

// Not a silent query: in any state other than Loaded it also shows the notice, so a caller only
// has to return when it gets false.
bool DashboardDesktop::pageReady() const
{
    if (m_shell->contentState() == DashboardShell::ContentState::Loaded)
        return true;
    FootNotice::show(m_shell,
                     QStringLiteral("Aguarde o carregamento dos dados para exportar."),
                     StatusTone::info);
    return false;
}

QString DashboardDesktop::pageSlug() const
{
    return exportFileSlug(dashboardPage(m_shell->pageId()).title);
}

// The text must contain %1, which is replaced by the file name without its folder. The folder is
// captured by value because the button is pressed later, when m_exportFolder may already point
// elsewhere.
void DashboardDesktop::reportSaved(const QString &text, const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    FootNotice::show(m_shell,
                     text.arg(QFileInfo(path).fileName()),
                     StatusTone::success,
                     kSavedNoticeDuration,
                     QStringLiteral("Abrir pasta"),
                     [this, folder] { m_openFolder(folder); });
}

void DashboardDesktop::exportSpreadsheet()
{
    if (!pageReady())
        return;
    auto *content = qobject_cast<DashboardContent *>(m_shell->currentContent());
    // The tables are collected before the dialog opens, so a page with nothing to export never
    // asks for a file name. Content of another type is passed on as a null widget.
    const QList<ExportTable> tables = dashboardPageExportTables(
        m_shell->pageId(), m_shell->pageContext(), content ? content->widget() : nullptr);
    if (tables.isEmpty()) {
        FootNotice::show(m_shell,
                         QStringLiteral("Esta pagina nao tem tabelas com dados para exportar."),
                         StatusTone::info);
        return;
    }
    const QString suggested =
        QDir(m_exportFolder)
            .filePath(exportFileName(
                pageSlug(), m_shell->startDate(), m_shell->endDate(), QStringLiteral("xlsx")));
    // Starts as the Excel filter, so a chooser that leaves it untouched gives .xlsx unless the
    // name itself ends in .csv.
    QString filter = kXlsxFilter;
    const QString chosen = m_chooseFile(m_shell,
                                        QStringLiteral("Exportar planilha"),
                                        suggested,
                                        {kXlsxFilter, kCsvFilter},
                                        &filter);
    if (chosen.isEmpty())
        return;
    // Either the filter or the typed extension is enough for CSV. "vendas.csv" under the Excel
    // filter is written as CSV under that name, while "vendas.xlsx" under the CSV filter becomes
    // "vendas.xlsx.csv".
    const bool csv = filter == kCsvFilter || QFileInfo(chosen).suffix().compare(
                                                 QStringLiteral("csv"), Qt::CaseInsensitive) == 0;
    const QString path =
        withExtension(chosen, csv ? QStringLiteral("csv") : QStringLiteral("xlsx"));
    // Remembered before writing, so the next export starts in this folder even when the write
    // fails. It is kept in memory only.
    m_exportFolder = QFileInfo(path).absolutePath();
    const std::optional<QString> failure =
        csv ? writeCsvFile(tables, path) : writeXlsxFile(tables, path);
    if (failure) {
        FootNotice::show(m_shell, *failure, StatusTone::error, kFailureNoticeDuration);
        return;
    }
    reportSaved(QStringLiteral("Planilha salva: %1"), path);
}

PagePdfStamp DashboardDesktop::pdfStamp() const
{
    PagePdfStamp stamp;
    stamp.pageTitle = dashboardPage(m_shell->pageId()).title;
    stamp.companyGroup = m_shell->service()->session().companyGroupLabel();
    for (const DashboardStore &store : m_shell->selectedStores())
        stamp.stores.append(store.shortLabel());
    stamp.period = header::detail::formatPeriod(m_shell->startDate(), m_shell->endDate());
    // The time comes from the shell's clock. exportPdf calls this after the file dialog has
    // closed, so the stamp shows the moment of writing rather than of the request.
    stamp.exportedAt = m_shell->clock().now();
    return stamp;
}

void DashboardDesktop::exportPdf()
{
    if (!pageReady())
        return;
    auto *content = qobject_cast<DashboardContent *>(m_shell->currentContent());
    if (!content || !content->widget())
        return;
    // The page as laid out for the window now, not as it was before a
    // resize or a page change still waiting in the event queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QString suggested =
        QDir(m_exportFolder)
            .filePath(exportFileName(
                pageSlug(), m_shell->startDate(), m_shell->endDate(), QStringLiteral("pdf")));
    QString filter = kPdfFilter;
    const QString chosen =
        m_chooseFile(m_shell, QStringLiteral("Exportar PDF"), suggested, {kPdfFilter}, &filter);
    if (chosen.isEmpty())
        return;
    // There is a single filter here, so the one handed back is not looked at; a name with another
    // extension gets ".pdf" added after it.
    const QString path = withExtension(chosen, QStringLiteral("pdf"));
    m_exportFolder = QFileInfo(path).absolutePath();
    // The page's column without the frame's padding: the sheet has margins.
    if (const std::optional<QString> failure = writePagePdf(content->column(), pdfStamp(), path)) {
        FootNotice::show(m_shell, *failure, StatusTone::error, kFailureNoticeDuration);
        return;
    }
    reportSaved(QStringLiteral("PDF salvo: %1"), path);
}

void DashboardDesktop::notifyConfirmed(const TrackedPriceRequest &request)
{
    // The kind decides how much is said: a price change adds the third text after a colon, while a
    // promotion's status is told by the title alone. value() gives an empty string for a missing
    // index where at() would assert.
    const QStringList texts = trackedRequestTexts(request); // what, where, change, ...
    QString title;
    QString text = texts.value(0) + QStringLiteral(" em ") + texts.value(1);
    switch (request.kind) {
    case TrackedPriceRequest::Kind::RegularPrice:
        title = QStringLiteral("Preço confirmado no ERP");
        text += QStringLiteral(": ") + texts.value(2);
        break;
    case TrackedPriceRequest::Kind::PromotionalPrice:
        title = QStringLiteral("Preço promocional confirmado no ERP");
        text += QStringLiteral(": ") + texts.value(2);
        break;
    case TrackedPriceRequest::Kind::PromotionStatus:
        title = request.active ? QStringLiteral("Promoção ativada no ERP")
                               : QStringLiteral("Promoção desativada no ERP");
        break;
    }
    m_tray->notify(title, text + QLatin1Char('.'));
}

void DashboardDesktop::setSettingsFile(const QString &path)
{
    // The path must be stored before settings() is called, since settings() picks the file from
    // it. The running watch then takes over the reminder choices from the new file.
    m_settingsFile = path;
    m_goalReminder->setSettings(GoalReminderSettings::load(*settings()));
}

void DashboardDesktop::showGoalReminderDialog()
{
    auto *dialog = new GoalReminderDialog(
        m_shell, m_goalReminder->settings(), m_tray->trayIcon() != nullptr, *this);
    connect(dialog, &GoalReminderDialog::saved, this, [this](const GoalReminderSettings &chosen) {
        // Saving keeps the choice for the next start; setSettings applies it to the watch already
        // running. Both are needed for the change to work now and later.
        chosen.save(*settings());
        m_goalReminder->setSettings(chosen);
        FootNotice::show(m_shell,
                         chosen.enabled ? QStringLiteral("Aviso ligado: todos os dias às %1.")
                                              .arg(chosen.time.toString(QStringLiteral("HH:mm")))
                                        : QStringLiteral("Aviso desligado."),
                         StatusTone::success);
    });
}

// Each call makes a new object that the caller owns. QSettings writes pending changes when
// destroyed, so the temporaries used for saving are flushed at the end of their statement.
std::unique_ptr<QSettings> DashboardDesktop::settings() const
{
    if (m_settingsFile.isEmpty())
        return std::make_unique<QSettings>();
    return std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
}

void DashboardDesktop::showTvDialog()
{
    std::unique_ptr<QSettings> stored = settings();
    auto *dialog = new OfficeTvDialog(m_shell, OfficeTvSettings::load(*stored), *this);
    connect(dialog, &OfficeTvDialog::startRequested, this, [this](const OfficeTvSettings &chosen) {
        // Must come before startTvMode, which takes no argument and reads the choices back from
        // the settings.
        chosen.save(*settings());
        startTvMode();
    });
}

void DashboardDesktop::startTvMode()
{
    // Only one office screen at a time. The QPointer clears itself when the screen is destroyed,
    // which makes a new start possible.
    if (m_tvMode)
        return;
    std::unique_ptr<QSettings> stored = settings();
    const OfficeTvSettings chosen = OfficeTvSettings::load(*stored);
    // The office screen asks for the same period and stores as the dashboard.
    const std::shared_ptr<DashboardService> service = m_shell->service();
    // Copied at the start, so the loader keeps asking for this period and these stores even if the
    // dashboard's selection changes while the office screen is open.
    const QDate start = m_shell->startDate();
    const QDate end = m_shell->endDate();
    const QStringList storeIds = m_shell->_storeIdsForQuery();
    auto loader = [service, start, end, storeIds] {
        return service->getSummary(start, end, storeIds);
    };
    m_tvMode = new OfficeTvMode(
        m_shell->pageContext(), chosen, loader, m_shell->clock(), m_tvHeartbeat, m_shell);
    m_tvMode->start();
}

} // namespace orvex

/*
 * Asks the user about an app update and hands the answer back as a future of bool, where true lets
 * the caller go on and false means stop. ask() builds the dialog and ties a promise to its
 * signals, while the buttons, Escape and clicks outside all end in _close(), which emits the
 * answer once. Whether the update is forced and whether it has a download address decide which of
 * these ways out work.
 */
#include "core/ui/update_dialog.h"

#include "core/platform/url_opener.h"
#include "core/ui/material_icon.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

UpdateDialog::UpdateDialog(const AppUpdateDecision &decision,
                           UrlOpener &urlOpener,
                           QWidget *host,
                           QObject &owner)
    : OverlayDialog(host, 460, owner)
    , m_decision(decision)
    , m_urlOpener(urlOpener)
{
    setObjectName(QStringLiteral("updateDialog"));
    setTitle(titleFor(decision));
    auto *body = new QLabel(bodyFor(decision), panel());
    body->setObjectName(QStringLiteral("updateBody"));
    body->setWordWrap(true);
    body->setTextFormat(Qt::PlainText);
    body->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bodyLayout()->addWidget(body);

    // An optional update shows "Continuar" and "Baixar", a mandatory one with an address only
    // "Baixar", and a mandatory one without an address "Fechar" beside a disabled "Baixar".
    const bool mandatory = decision.forceUpdate;
    const bool canDownload = decision.hasDownloadUrl();
    if (!mandatory) {
        auto *proceed = new QPushButton(QStringLiteral("Continuar"), panel());
        proceed->setObjectName(QStringLiteral("updateContinueButton"));
        proceed->setProperty("flat", true);
        connect(proceed, &QPushButton::clicked, this, [this] { _close(true); });
        actionsLayout()->addWidget(proceed);
    } else if (!canDownload) {
        // Without a usable address a mandatory update would leave no way out.
        auto *close = new QPushButton(QStringLiteral("Fechar"), panel());
        close->setObjectName(QStringLiteral("updateCloseButton"));
        close->setProperty("flat", true);
        connect(close, &QPushButton::clicked, this, [this] { _close(false); });
        actionsLayout()->addWidget(close);
    }
    auto *download = new QPushButton(
        icon(QStringLiteral("download"), Qt::white), QStringLiteral("Baixar"), panel());
    download->setObjectName(QStringLiteral("updateDownloadButton"));
    download->setIconSize(QSize(20, 20));
    download->setEnabled(canDownload);
    download->setDefault(true);
    connect(download, &QPushButton::clicked, this, &UpdateDialog::_download);
    actionsLayout()->addWidget(download);

    connect(this, &OverlayDialog::outsideClicked, this, [this] {
        if (!m_decision.forceUpdate)
            _close(false);
    });
    // Escape also closes a mandatory dialog that has no address, as "Fechar" does; a click outside
    // does not.
    connect(this, &OverlayDialog::escapePressed, this, [this, canDownload] {
        if (!m_decision.forceUpdate || !canDownload)
            _close(false);
    });
}

QString UpdateDialog::titleFor(const AppUpdateDecision &decision)
{
    return decision.forceUpdate ? QStringLiteral("Atualizacao obrigatoria")
                                : QStringLiteral("Atualizacao disponivel");
}

QString UpdateDialog::bodyFor(const AppUpdateDecision &decision)
{
    // With no package the message stands alone. Version 2.1.0 with build 37 reads "2.1.0 build
    // 37." followed by a blank line and the release notes, or the message when there are no notes.
    if (!decision.latest)
        return decision.message;
    const AppUpdatePackage &latest = *decision.latest;
    QString text = QStringLiteral("Existe uma nova versao do Orvex BI: ") + latest.version;
    if (latest.buildNumber)
        text += QStringLiteral(" build ") + QString::number(*latest.buildNumber);
    text += QStringLiteral(".\n\n") + latest.releaseNotes.value_or(decision.message);
    return text;
}

QFuture<bool> UpdateDialog::ask(const AppUpdateDecision &decision,
                                UrlOpener &urlOpener,
                                QWidget *host,
                                QObject &owner)
{
    // Shared because both handlers below hold the promise, and either may be the one that
    // completes it.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    auto *dialog = new UpdateDialog(decision, urlOpener, host, owner);
    connect(dialog, &UpdateDialog::finished, dialog, [promise](bool proceed) {
        promise->addResult(proceed);
        promise->finish();
    });
    // A dialog that goes away with its window counts as stop.
    connect(dialog, &QObject::destroyed, QCoreApplication::instance(), [promise] {
        // After an answer through _close() the promise is already finished, so the later
        // destruction leaves that answer alone.
        if (!promise->future().isFinished()) {
            promise->addResult(false);
            promise->finish();
        }
    });
    // Found by the object name set in the constructor; the two strings must stay equal.
    dialog->open(dialog->findChild<QPushButton *>(QStringLiteral("updateDownloadButton")));
    return promise->future();
}

void UpdateDialog::_download()
{
    if (m_done || !m_decision.hasDownloadUrl())
        return;
    // Only web addresses reach the operating system; a failing opener is not reported.
    m_urlOpener.open(QUrl(m_decision.latest->downloadUrl.trimmed(), QUrl::StrictMode));
    // Starting the download of an optional update answers true, of a mandatory one false.
    _close(!m_decision.forceUpdate);
}

void UpdateDialog::_close(bool proceed)
{
    if (m_done)
        return;
    // Set before the signal, so a slot that leads back here returns at once and cannot answer
    // twice.
    m_done = true;
    emit finished(proceed);
    finish();
}

} // namespace orvex

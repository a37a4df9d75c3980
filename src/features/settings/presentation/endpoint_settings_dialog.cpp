/*
 * Lets the user edit one service address in an overlay and passes the checked, normalised
 * configuration to a save function supplied by the caller. ask wraps the dialog in a future that
 * yields the saved configuration, or none when the dialog is dismissed or destroyed. _save
 * validates the text, locks the controls and waits for the result, then either closes or unlocks
 * them and shows an error. All endings meet in _close, which lets only the first one through.
 */
#include "features/settings/presentation/endpoint_settings_dialog.h"

#include "core/config/app_config.h"
#include "core/network/url_policy.h"
#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/field_error.h"
#include "core/ui/material_icon.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orvex {

EndpointSettingsDialog::EndpointSettingsDialog(Save save,
                                               EndpointConfig config,
                                               QWidget *host,
                                               QObject &owner)
    : OverlayDialog(host, 520, owner)
    , m_save(std::move(save))
    , m_config(std::move(config))
    , m_url(new QLineEdit(panel()))
    , m_error(new QLabel(panel()))
    , m_cancel(new QPushButton(QStringLiteral("Cancelar"), panel()))
    , m_saveButton(new GradientButton(QStringLiteral("check"), QStringLiteral("Salvar"), panel()))
{
    setObjectName(QStringLiteral("endpointSettingsDialog"));
    setTitle(QStringLiteral("Configuracoes"));

    auto *label = new QLabel(QStringLiteral("API do Quova"), panel());
    label->setStyleSheet(
        QStringLiteral("font-weight: 500; color: %1;").arg(cssColor(brand::darkTeal)));
    label->setBuddy(m_url);
    bodyLayout()->addWidget(label);
    m_url->setObjectName(QStringLiteral("quovaUrlField"));
    m_url->setAccessibleName(QStringLiteral("API do Quova"));
    m_url->setPlaceholderText(QStringLiteral("https://"));
    m_url->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoAutoUppercase);
    m_url->addAction(icon(QStringLiteral("cloud_queue"), QColor::fromRgba(0xFF64748B)),
                     QLineEdit::LeadingPosition);
    m_url->setText(m_config.quovaApiBaseUrl);
    bodyLayout()->addWidget(m_url);
    m_error->setObjectName(QStringLiteral("quovaUrlError"));
    m_error->setProperty("role", QStringLiteral("fieldError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();
    bodyLayout()->addWidget(m_error);

    m_cancel->setObjectName(QStringLiteral("settingsCancel"));
    m_cancel->setProperty("flat", true);
    m_saveButton->setObjectName(QStringLiteral("settingsSave"));
    m_saveButton->setFixedHeight(44);
    m_saveButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_saveButton->setMinimumWidth(124);
    actionsLayout()->addWidget(m_cancel);
    actionsLayout()->addWidget(m_saveButton);

    connect(m_cancel, &QPushButton::clicked, this, [this] { _close(std::nullopt); });
    connect(m_saveButton, &QAbstractButton::clicked, this, &EndpointSettingsDialog::_save);
    connect(m_url, &QLineEdit::returnPressed, this, &EndpointSettingsDialog::_save);
    connect(this, &OverlayDialog::outsideClicked, this, [this] { _close(std::nullopt); });
    connect(this, &OverlayDialog::escapePressed, this, [this] { _close(std::nullopt); });
}

QFuture<std::optional<EndpointConfig>>
EndpointSettingsDialog::ask(Save save, EndpointConfig config, QWidget *host, QObject &owner)
{
    // QPromise cannot be copied, so the three handlers below share one through the pointer, which
    // also keeps it alive after ask returns.
    auto promise = std::make_shared<QPromise<std::optional<EndpointConfig>>>();
    promise->start();
    auto *dialog = new EndpointSettingsDialog(std::move(save), std::move(config), host, owner);
    connect(dialog, &EndpointSettingsDialog::saved, dialog, [promise](const EndpointConfig &saved) {
        promise->addResult(std::optional(saved));
        promise->finish();
    });
    connect(dialog, &EndpointSettingsDialog::dismissed, dialog, [promise] {
        promise->addResult(std::optional<EndpointConfig>());
        promise->finish();
    });
    // A dialog that goes away with its window gives nothing.
    connect(dialog, &QObject::destroyed, QCoreApplication::instance(), [promise] {
        // After saved or dismissed the promise is already finished and nothing happens here. Only
        // a dialog destroyed without an answer gets its empty result at this point, so the
        // caller's continuation still runs.
        if (!promise->future().isFinished()) {
            promise->addResult(std::optional<EndpointConfig>());
            promise->finish();
        }
    });
    // Opened only once the handlers are connected, so that no answer can be missed.
    dialog->open(dialog->findChild<QLineEdit *>(QStringLiteral("quovaUrlField")));
    return promise->future();
}

// Returns the message to show, or nothing when the text is acceptable. An empty field is
// acceptable, since the address is optional.
std::optional<QString> EndpointSettingsDialog::_validateOptionalUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QString invalid = QStringLiteral("Informe uma URL valida.");
    // StrictMode refuses malformed text that the tolerant mode would try to repair.
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return invalid;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QStringLiteral("Use http ou https.");
    // Judged as it will be saved: an http spelling of the platform's own host
    // becomes its https address.
    switch (baseUrlProblem(AppConfig::normalizeQuovaApiBaseUrl(trimmed))) {
    case UrlProblem::userInfo:
        return QStringLiteral("Informe a URL sem usuario e senha.");
    case UrlProblem::queryOrFragment:
        return QStringLiteral("Informe a URL sem parametros (?) nem fragmento (#).");
    case UrlProblem::clearText:
        return QStringLiteral("Use https para enderecos fora deste computador.");
    case UrlProblem::invalid:
        return invalid;
    case UrlProblem::scheme:
        return QStringLiteral("Use http ou https.");
    case UrlProblem::none:
        break;
    }
    return std::nullopt;
}

void EndpointSettingsDialog::_save()
{
    // Both the button and Return in the field lead here, so a repeat while a save is running or
    // after the dialog has closed is dropped.
    if (m_busy || m_done)
        return;
    if (const auto error = _validateOptionalUrl(m_url->text())) {
        _setError(*error);
        return;
    }
    _setError({});
    _setBusy(true);
    // Only the Quova address can be edited here. The other address is carried over from the
    // configuration the dialog was opened with, so saving does not blank it.
    const EndpointConfig config =
        EndpointConfig{m_url->text(), m_config.orvexApiBaseUrl}.normalized();
    // With the dialog as context, the continuations run in its thread and do not touch it once it
    // is destroyed. The same normalised configuration goes to the save and to the caller.
    m_save(config).then(this, [this, config] { _close(config); }).onFailed(this, [this] {
        // Nothing was lost: the text stays and the user may try again or cancel.
        _setBusy(false);
        _setError(kSaveFailed);
    });
}

// The field is locked together with the buttons, so the text on screen cannot drift from the
// configuration being saved.
void EndpointSettingsDialog::_setBusy(bool busy)
{
    m_busy = busy;
    m_url->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    m_saveButton->setEnabled(!busy);
    m_saveButton->setBusy(busy, QStringLiteral("Salvar"));
}

void EndpointSettingsDialog::_setError(const QString &error)
{
    FieldError::set(m_url, m_error, error);
}

void EndpointSettingsDialog::_close(std::optional<EndpointConfig> result)
{
    if (m_done)
        return;
    // Set before the signal goes out, so a handler that leads back here returns at once. This is
    // what keeps ask's promise from being given two results by saved and dismissed.
    m_done = true;
    if (result)
        emit saved(*result);
    else
        emit dismissed();
    // Comes after the signal, so the caller's answer is recorded before the dialog is taken down.
    finish();
}

} // namespace orvex

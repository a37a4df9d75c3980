/*
 * Shows the dialog that asks for the two-factor code and hands it to a callback given by the
 * opener. The callback's future answers with nothing when the code is accepted, which closes the
 * dialog, or with a text that is shown as the error so the user can try again. m_busy blocks a
 * second send while an answer is pending, and m_done lets the dialog close only once. Cancel,
 * Escape and success all leave through _close.
 */
#include "features/auth/presentation/two_factor_dialog.h"

#include "core/theme/app_theme.h"
#include "core/ui/brand_buttons.h"
#include "core/ui/field_error.h"
#include "core/ui/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

TwoFactorDialog::TwoFactorDialog(const TwoFactorChallenge &challenge,
                                 Submit submit,
                                 QWidget *host,
                                 QObject &owner)
    : OverlayDialog(host, 420, owner)
    , m_submit(std::move(submit))
    , m_code(new QLineEdit(panel()))
    , m_error(new QLabel(panel()))
    , m_cancel(new QPushButton(QStringLiteral("Cancelar"), panel()))
    , m_validate(new GradientButton(QStringLiteral("check"), QStringLiteral("Validar"), panel()))
{
    setObjectName(QStringLiteral("twoFactorDialog"));
    setTitle(QStringLiteral("Validacao em 2 fatores"));

    auto *prompt = new QLabel(promptFor(challenge), panel());
    prompt->setObjectName(QStringLiteral("twoFactorPrompt"));
    // The delivery target comes from the platform: shown as written.
    prompt->setTextFormat(Qt::PlainText);
    prompt->setWordWrap(true);
    prompt->setProperty("role", QStringLiteral("muted"));
    prompt->setStyleSheet(QStringLiteral("font-size: 14px;"));
    bodyLayout()->addWidget(prompt);

    auto *label = new QLabel(QStringLiteral("Codigo"), panel());
    label->setStyleSheet(
        QStringLiteral("font-weight: 500; color: %1;").arg(cssColor(brand::darkTeal)));
    bodyLayout()->addSpacing(4);
    bodyLayout()->addWidget(label);
    // LoginPage::_openTwoFactor looks the field up by this name to pass it to open(), so both
    // strings have to change together.
    m_code->setObjectName(QStringLiteral("twoFactorCode"));
    m_code->setAccessibleName(QStringLiteral("Codigo"));
    // A hint for on-screen keyboards; it does not reject letters typed on a real one.
    m_code->setInputMethodHints(Qt::ImhDigitsOnly);
    m_code->addAction(icon(QStringLiteral("verified_user")), QLineEdit::LeadingPosition);
    label->setBuddy(m_code);
    bodyLayout()->addWidget(m_code);
    m_error->setObjectName(QStringLiteral("twoFactorError"));
    m_error->setProperty("role", QStringLiteral("fieldError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->hide();
    bodyLayout()->addWidget(m_error);

    m_cancel->setObjectName(QStringLiteral("twoFactorCancel"));
    m_cancel->setProperty("flat", true);
    m_validate->setObjectName(QStringLiteral("twoFactorValidate"));
    m_validate->setFixedHeight(44);
    m_validate->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_validate->setMinimumWidth(132);
    actionsLayout()->addWidget(m_cancel);
    actionsLayout()->addWidget(m_validate);

    connect(m_cancel, &QPushButton::clicked, this, [this] { _close(false); });
    connect(m_validate, &QAbstractButton::clicked, this, &TwoFactorDialog::_submit);
    connect(m_code, &QLineEdit::returnPressed, this, &TwoFactorDialog::_submit);
    // Escape does not go through the cancel button, which is disabled while busy, so the flag is
    // tested here.
    connect(this, &OverlayDialog::escapePressed, this, [this] {
        if (!m_busy)
            _close(false);
    });
}

// A target "a***" gives "Codigo enviado para a***."; without a target the prompt asks for the code
// in general terms.
QString TwoFactorDialog::promptFor(const TwoFactorChallenge &challenge)
{
    if (challenge.deliveryTarget.isEmpty())
        return QStringLiteral("Informe o codigo de seguranca do Quova.");
    return QStringLiteral("Codigo enviado para ") + challenge.deliveryTarget + QLatin1Char('.');
}

// Reached from the button and from Enter. The m_done test keeps a dialog that is already closing
// from sending another code, and a blank code is answered here without calling the callback.
void TwoFactorDialog::_submit()
{
    if (m_busy || m_done)
        return;
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        _setError(QStringLiteral("Informe o codigo."));
        return;
    }
    _setBusy(true);
    _setError({});
    m_submit(code)
        .then(this,
              [this](std::optional<QString> error) {
                  if (!error) {
                      _close(true);
                      return;
                  }
                  // The field has to be enabled again before setFocus(), because a disabled field
                  // takes no focus. The typed code is left in place for correction.
                  _setBusy(false);
                  _setError(*error);
                  m_code->setFocus();
              })
        .onFailed(this, [this] {
            // The login page's callback answers every failure with a text.
            _setBusy(false);
            _setError(QStringLiteral("Nao foi possivel validar o codigo."));
        });
}

void TwoFactorDialog::_setBusy(bool busy)
{
    m_busy = busy;
    m_code->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    m_validate->setEnabled(!busy);
    m_validate->setBusy(busy, QStringLiteral("Validar"));
}

void TwoFactorDialog::_setError(const QString &error)
{
    FieldError::set(m_code, m_error, error);
}

// `verified` tells listeners whether a code was accepted. A second call returns early, so finished
// is emitted at most once, and the promise that the login page ties to it is finished only once by
// this signal.
void TwoFactorDialog::_close(bool verified)
{
    if (m_done)
        return;
    m_done = true;
    // Emitted before the base class finishes the dialog, so listeners are called while it still
    // exists.
    emit finished(verified);
    finish();
}

} // namespace orvex

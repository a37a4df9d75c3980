#pragma once

#include "orvex/orvex_app_export.h"

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace orvex {

// One look for a field's validation error, everywhere:
// - the line edit gets the dynamic property `error` = true, which the
//   application style sheet draws as a red 2 px border;
// - the message label under it (made by label(): role "fieldError", small
//   red text, plain text, wrapping, hidden while empty) shows the message;
// - the field's accessible description carries the message, so a screen
//   reader says it when the field gets the focus.
//
//     m_emailError = FieldError::label(QStringLiteral("emailError"), parent);
//     FieldError::set(m_email, m_emailError, QStringLiteral("Informe o e-mail."));
//     FieldError::clear(m_email, m_emailError);
class ORVEX_APP_EXPORT FieldError
{
public:
    // A hidden message label for under a field.
    static QLabel *label(const QString &objectName, QWidget *parent);
    // Shows `message` under `field`; an empty message clears the error.
    static void set(QLineEdit *field, QLabel *messageLabel, const QString &message);
    static void clear(QLineEdit *field, QLabel *messageLabel) { set(field, messageLabel, {}); }
    static bool hasError(const QLineEdit *field);
};

} // namespace orvex

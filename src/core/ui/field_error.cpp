/*
 * Puts a validation message on a line edit and its label, and keeps the error flag as a dynamic
 * property on the field itself, so no separate state is stored.
 */
#include "core/ui/field_error.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace orvex {

QLabel *FieldError::label(const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setProperty("role", QStringLiteral("fieldError"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->hide();
    return label;
}

void FieldError::set(QLineEdit *field, QLabel *messageLabel, const QString &message)
{
    const bool error = !message.isEmpty();
    // The label is optional; the field must exist.
    if (messageLabel) {
        messageLabel->setText(message);
        messageLabel->setVisible(error);
    }
    field->setAccessibleDescription(message);
    // Going from one message to another has already updated the texts, so the costly re-polish is
    // skipped.
    if (hasError(field) == error)
        return;
    field->setProperty("error", error);
    // Dynamic properties in style sheet selectors apply only after a re-polish.
    field->style()->unpolish(field);
    field->style()->polish(field);
    field->update();
}

bool FieldError::hasError(const QLineEdit *field)
{
    // A field that was never marked has no such property, which reads as false.
    return field->property("error").toBool();
}

} // namespace orvex

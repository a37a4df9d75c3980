/*
 * Builds the whole placeholder in the constructor: an icon label and a message label stacked in
 * one column, both in the palette's Mid colour. Afterwards the object only reports what it was
 * given.
 */
#include "core/ui/empty_state.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kIconSize = 42;
}

EmptyState::EmptyState(const QString &message, const QString &iconName, int height, QWidget *parent)
    : QWidget(parent)
    , m_iconName(iconName)
    , m_message(new QLabel(message, this))
{
    setObjectName(QStringLiteral("emptyState"));
    setFixedHeight(height);
    const QColor grey = palette().color(QPalette::Mid);

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("emptyStateIcon"));
    // The pixmap is rendered once, for the palette and pixel ratio read at this moment.
    icon->setPixmap(iconPixmap(iconName, kIconSize, grey, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);

    m_message->setObjectName(QStringLiteral("emptyStateMessage"));
    // Plain text keeps a message that contains markup characters from being rendered as rich text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setStyleSheet(
        QStringLiteral("font-size: %1px; color: %2;").arg(typeSize::body).arg(grey.name()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(10);
    // This stretch and the equal one below share the spare height, so icon and message stay
    // centred as one group.
    layout->addStretch(1);
    layout->addWidget(icon);
    layout->addWidget(m_message);
    layout->addStretch(1);
}

QString EmptyState::message() const
{
    return m_message->text();
}

} // namespace orvex

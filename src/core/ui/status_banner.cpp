/*
 * Draws a tinted message box whose colour and icon both come from a status tone. The constructor
 * lays out icon, message and optional action in one row and fixes icon and text colour there,
 * while painting looks the colour up again from the stored tone for the fill and outline. The tone
 * is set once at construction; later only the message text can be replaced.
 */
#include "core/ui/status_banner.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace orvex {

QColor toneColor(StatusTone tone)
{
    switch (tone) {
    case StatusTone::info:
        return QColor::fromRgba(brand::teal);
    case StatusTone::success:
        return QColor::fromRgba(brand::green);
    case StatusTone::warning:
        return QColor::fromRgba(brand::amber);
    case StatusTone::error:
        return QColor::fromRgba(brand::red);
    }
    // Reached only by a value outside the four enumerators, which then looks like info;
    // toneIconName() gives such a value an empty name instead.
    return QColor::fromRgba(brand::teal);
}

QString toneIconName(StatusTone tone)
{
    switch (tone) {
    case StatusTone::info:
        return QStringLiteral("info_outline");
    case StatusTone::success:
        return QStringLiteral("check_circle");
    case StatusTone::warning:
        return QStringLiteral("warning_amber");
    case StatusTone::error:
        return QStringLiteral("error_outline");
    }
    return {};
}

StatusBanner::StatusBanner(const QString &message,
                           StatusTone tone,
                           QAbstractButton *action,
                           QWidget *parent)
    : QWidget(parent)
    , m_tone(tone)
    , m_message(new QLabel(message, this))
    , m_action(action)
{
    setObjectName(QStringLiteral("statusBanner"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto *iconLabel = new QLabel(this);
    iconLabel->setPixmap(iconPixmap(toneIconName(tone), 20, toneColor(tone), devicePixelRatioF()));
    iconLabel->setFixedSize(20, 20);
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    m_message->setObjectName(QStringLiteral("statusBannerMessage"));
    m_message->setWordWrap(true);
    // Plain text keeps angle brackets in a message visible instead of reading them as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette p = m_message->palette();
    // The text is a darker shade of the tone so it stays readable on the pale fill. The factor
    // divides the brightness: 130 by 1.3, and amber, the lighter case, by 1.6.
    p.setColor(QPalette::WindowText,
               toneColor(tone).darker(tone == StatusTone::warning ? 160 : 130));
    m_message->setPalette(p);
    m_message->setStyleSheet(
        QStringLiteral("color: %1;").arg(p.color(QPalette::WindowText).name()));
    row->addWidget(m_message, 1);
    // The banner becomes the action's parent and so deletes it with itself. Without an action the
    // message ends the row.
    if (action) {
        action->setParent(this);
        row->addWidget(action, 0, Qt::AlignVCenter);
    }
}

void StatusBanner::setMessage(const QString &message)
{
    m_message->setText(message);
}

QString StatusBanner::message() const
{
    return m_message->text();
}

void StatusBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = toneColor(m_tone);
    QColor fill = color;
    fill.setAlphaF(0.10f);
    QColor stroke = color;
    stroke.setAlphaF(0.45f);
    QPainterPath path;
    // The half-pixel inset keeps the one-pixel outline inside the widget: at width 200 its centre
    // runs from 0.5 to 199.5.
    path.addRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::banner, radius::banner);
    painter.fillPath(path, fill);
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(path);
}

} // namespace orvex

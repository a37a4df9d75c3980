/*
 * Paints two marks for figures that are out of date: a rounded pill with the time of the last
 * load, and a translucent sheet over the covered widget. The stamp fixes its text at construction;
 * its paintEvent draws only the pill, while child labels show the icon and the words. The veil is
 * a child of the widget it covers and keeps in step with it through an event filter.
 */
#include "features/dashboard/presentation/stale_data_notice.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"
#include "core/ui/status_banner.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace orvex {

namespace {

const QString kStampHint =
    QStringLiteral("Os números mostrados são da última atualização concluída.");
constexpr int kIconSize = 16;

} // namespace

QString staleDataStampText(const QDateTime &loadedAt)
{
    // A format string reads the same in every locale: digits and separators only.
    return QStringLiteral("Dados de %1").arg(loadedAt.toString(QStringLiteral("dd/MM HH:mm")));
}

StaleDataStamp::StaleDataStamp(const QDateTime &loadedAt, QWidget *parent)
    : QWidget(parent)
    , m_text(new QLabel(staleDataStampText(loadedAt), this))
{
    setObjectName(QStringLiteral("dashboardStaleStamp"));
    setAccessibleName(m_text->text());
    setAccessibleDescription(kStampHint);
    setToolTip(kStampHint);
    // Maximum stops the width at the size hint, so the pill hugs its text instead of stretching
    // across the layout.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 12, 4);
    row->setSpacing(6);
    auto *clock = new QLabel(this);
    clock->setObjectName(QStringLiteral("dashboardStaleStampIcon"));
    // Rendered for the screen's pixel ratio so the icon stays sharp, while the label keeps its
    // size of 16 by 16 logical pixels.
    clock->setPixmap(iconPixmap(QStringLiteral("schedule"),
                                kIconSize,
                                QColor::fromRgba(brand::amberDark),
                                devicePixelRatioF()));
    clock->setFixedSize(kIconSize, kIconSize);
    row->addWidget(clock, 0, Qt::AlignVCenter);

    m_text->setObjectName(QStringLiteral("dashboardStaleStampText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAccessibleDescription(kStampHint);
    m_text->setFont(AppTheme::font(typeSize::small, QFont::DemiBold));
    m_text->setStyleSheet(themed(QStringLiteral("color: {amberDark};")));
    row->addWidget(m_text, 0, Qt::AlignVCenter);
}

QString StaleDataStamp::text() const
{
    return m_text->text();
}

void StaleDataStamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tone = toneColor(StatusTone::warning);
    QColor fill = tone;
    fill.setAlphaF(0.14f);
    QColor stroke = tone;
    stroke.setAlphaF(0.5f);
    // Half a pixel in on each side keeps the 1 pixel outline inside the widget. A stamp of 100 by
    // 24 gives a pill of 99 by 23, and the radius of 11.5 turns its ends into half circles.
    const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.fillPath(path, fill);
    painter.setPen(QPen(stroke, 1));
    painter.drawPath(path);
}

StaleDataVeil::StaleDataVeil(QWidget *covered)
    : QWidget(covered)
{
    setObjectName(QStringLiteral("dashboardStaleVeil"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    covered->installEventFilter(this);
    // The filter reports only later resizes, so the first size has to be taken here.
    setGeometry(covered->rect());
    raise();
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    show();
}

bool StaleDataVeil::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::ChildAdded)
            raise(); // above whatever the covered widget adds later
    }
    // The filter only watches: the covered widget must still receive its own resize and child
    // events.
    return false;
}

void StaleDataVeil::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor veil = palette().color(QPalette::Window);
    // At an opacity of 0.4 the figures beneath keep 60 percent of their own colour and stay
    // readable.
    veil.setAlphaF(float(kOpacity));
    painter.fillRect(rect(), veil);
}

} // namespace orvex

#include "core/ui/status_banner.h"

#include "core/theme/app_theme.h"
#include "core/ui/material_icon.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvex {

namespace {

// The banner's row. Box layouts ask a child for its height at the width they
// offer it, not at the width the child then takes: a banner capped narrower
// than its column (the shell centres one at most 560 wide) must be as tall as
// its message wrapped at the cap, or the message is cut after its first lines.
class BannerRow : public QHBoxLayout
{
public:
    using QHBoxLayout::QHBoxLayout;

    int heightForWidth(int width) const override
    {
        return QHBoxLayout::heightForWidth(capped(width));
    }
    int minimumHeightForWidth(int width) const override
    {
        return QHBoxLayout::minimumHeightForWidth(capped(width));
    }

private:
    int capped(int width) const
    {
        const QWidget *banner = parentWidget();
        return banner ? std::min(width, banner->maximumWidth()) : width;
    }
};

} // namespace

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
    auto *row = new BannerRow(this);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(10);
    auto *iconLabel = new QLabel(this);
    iconLabel->setPixmap(iconPixmap(toneIconName(tone), 20, toneColor(tone), devicePixelRatioF()));
    iconLabel->setFixedSize(20, 20);
    row->addWidget(iconLabel, 0, Qt::AlignTop);
    m_message->setObjectName(QStringLiteral("statusBannerMessage"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette p = m_message->palette();
    p.setColor(QPalette::WindowText,
               toneColor(tone).darker(tone == StatusTone::warning ? 160 : 130));
    m_message->setPalette(p);
    m_message->setStyleSheet(
        QStringLiteral("color: %1;").arg(p.color(QPalette::WindowText).name()));
    row->addWidget(m_message, 1);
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

QSize StatusBanner::sizeHint() const
{
    // As wide as the message on one line (within the banner's cap): a layout
    // that gives the banner its preferred width, centring it, gives it all
    // the room it may take before the message wraps. A wrapping label alone
    // asks for a narrow column.
    QSize hint = QWidget::sizeHint();
    const int oneLine = m_message->fontMetrics().size(0, m_message->text()).width() +
                        m_message->contentsMargins().left() + m_message->contentsMargins().right();
    hint.rwidth() += std::max(0, oneLine - m_message->sizeHint().width());
    hint.setWidth(std::min(hint.width(), maximumWidth()));
    hint.setHeight(heightForWidth(hint.width()));
    return hint;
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

#include "features/dashboard/presentation/screens/operacional/operacional_section_card.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/empty_state.h"
#include "core/ui/material_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kTile = 40;
constexpr int kBadgeHeight = 24;

QFont badgeFont()
{
    return AppTheme::font(typeSize::small, QFont::Bold);
}
} // namespace

detail::CountBadge::CountBadge(qsizetype count, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
{
    setObjectName(QStringLiteral("countBadge"));
    setAccessibleName(text());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize detail::CountBadge::sizeHint() const
{
    const int width = QFontMetrics(badgeFont()).horizontalAdvance(text()) + 20;
    return {std::max(width, kBadgeHeight + 8), kBadgeHeight};
}

void detail::CountBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath pill;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    pill.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(pill, tinted(brand::teal, 0.12));
    painter.setFont(badgeFont());
    painter.setPen(QColor::fromRgba(brand::teal));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

OperacionalSectionCard::OperacionalSectionCard(const QString &title,
                                               const QString &subtitle,
                                               const QString &iconName,
                                               QWidget *badge,
                                               QWidget *parent)
    : Card(Card::Variant::Solid, parent)
    , m_title(new QLabel(title))
    , m_subtitle(new ElidedLabel(subtitle))
    , m_badge(badge)
    , m_body(new QVBoxLayout)
{
    contentLayout()->setContentsMargins(16, 16, 16, 16);
    contentLayout()->setSpacing(14);
    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    auto *tile = new QLabel;
    tile->setObjectName(QStringLiteral("sectionIconTile"));
    tile->setFixedSize(kTile, kTile);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(iconPixmap(iconName, 22, QColor::fromRgba(brand::teal), devicePixelRatioF()));
    tile->setStyleSheet(QStringLiteral("background: rgba(0,125,131,0.12); border-radius: 12px;"));
    header->addWidget(tile, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    m_title->setFont(AppTheme::font(typeSize::cardTitle, QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: #111827;"));
    m_subtitle->setObjectName(QStringLiteral("sectionSubtitle"));
    m_subtitle->setFont(AppTheme::font(typeSize::small));
    m_subtitle->setStyleSheet(QStringLiteral("color: #64748B;"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    header->addLayout(texts, 1);
    if (m_badge)
        header->addWidget(m_badge, 0, Qt::AlignVCenter);
    contentLayout()->addLayout(header);
    m_body->setSpacing(10);
    contentLayout()->addLayout(m_body);
}

QString OperacionalSectionCard::title() const
{
    return m_title->text();
}

QString OperacionalSectionCard::subtitle() const
{
    return m_subtitle->text();
}

QWidget *makeOperacionalEmptyState(const QString &message,
                                   const QString &iconName,
                                   int height,
                                   QWidget *parent)
{
    return new EmptyState(message, iconName, height, parent);
}

} // namespace orvex

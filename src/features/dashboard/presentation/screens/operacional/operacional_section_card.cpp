/*
 * Supplies the prices page's card pieces: a count pill that sizes and paints itself from its
 * number, a section card that sets the shared look once in its constructor, and a helper for the
 * empty message. A badge handed to the card goes to its trailing place.
 */
#include "features/dashboard/presentation/screens/operacional/operacional_section_card.h"

#include "core/theme/app_theme.h"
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

// The fixed size policy makes this the badge's actual size. The minimum of 32 keeps short counts
// wider than high: a digit 8 wide gives 28 and is raised to 32, while a text 24 wide gives 44.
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
    // A radius of half the height turns the ends into half circles: a box 23 high gets 11.5.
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
    : SectionCard(title, iconName, parent)
{
    setObjectName(QStringLiteral("operacionalSectionCard"));
    setSubtitle(subtitle);
    setIconTile(kTile, 22);
    if (badge)
        setTrailing(badge);
    // Two different layouts: the qualified call reaches the card's outer one, holding header and
    // content, and the unqualified call below reaches the section's own content layout.
    Card::contentLayout()->setContentsMargins(16, 16, 16, 16);
    Card::contentLayout()->setSpacing(14);
    contentLayout()->setSpacing(10);
}

QWidget *makeOperacionalEmptyState(const QString &message,
                                   const QString &iconName,
                                   int height,
                                   QWidget *parent)
{
    return new EmptyState(message, iconName, height, parent);
}

} // namespace orvex

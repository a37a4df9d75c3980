/*
 * Paints a rounded chip holding an icon and a group name, which is cut with an ellipsis when space
 * is short. setGroup() stores the trimmed texts, refreshes the tooltip and accessibility texts,
 * and shows or hides the widget. The size hints and the painting share the same name, font and
 * horizontal constants, so the measured width matches what is drawn.
 */
#include "features/dashboard/presentation/header/company_group_badge.h"

#include "core/theme/app_theme.h"
#include "core/ui/elided_label.h"
#include "core/ui/material_icon.h"
#include "core/ui/plain_text.h"

#include <QPainter>

namespace orvex {

namespace {

constexpr int kHeight = 26;
constexpr int kPadding = 10;
constexpr int kIconSize = 16;
constexpr int kIconGap = 6;
constexpr int kTextStart = kPadding + kIconSize + kIconGap;

} // namespace

CompanyGroupBadge::CompanyGroupBadge(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("headerCompanyGroup"));
    setFont(AppTheme::font(13, QFont::DemiBold));
    // As wide as the name needs, narrower (with an ellipsis) when the line is short.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // setGroup() returns early when blank texts match the still empty members, so the hidden state
    // has to be set here.
    hide();
}

void CompanyGroupBadge::setGroup(const QString &name, const QString &tenant)
{
    const QString trimmedName = name.trimmed();
    const QString trimmedTenant = tenant.trimmed();
    if (trimmedName == m_name && trimmedTenant == m_tenant)
        return;
    m_name = trimmedName;
    m_tenant = trimmedTenant;
    const QString label = QStringLiteral("Grupo empresarial: ") + m_name;
    const QString tenantLine =
        m_tenant.isEmpty() ? QString() : QStringLiteral("Tenant: ") + m_tenant;
    setToolTip(
        m_name.isEmpty()
            ? QString()
            : plainToolTip(tenantLine.isEmpty() ? label : label + QLatin1Char('\n') + tenantLine));
    setAccessibleName(m_name.isEmpty() ? QString() : label);
    setAccessibleDescription(tenantLine);
    // The name alone decides: a tenant without a name leaves the badge hidden.
    setVisible(!m_name.isEmpty());
    // The size hint follows the name's length, so the layout must ask for it again.
    updateGeometry();
    update();
}

QRect CompanyGroupBadge::textRect() const
{
    // Clamped at zero: a width of 40 would give 40 - 32 - 10 = -2.
    return QRect(kTextStart, 0, qMax(0, width() - kTextStart - kPadding), height());
}

QString CompanyGroupBadge::shownText() const
{
    // elidedText() measures a little wider than horizontalAdvance(), which the
    // size hint is made of: a name that fits its hint must not lose letters.
    return elidedToFit(m_name, fontMetrics().horizontalAdvance(m_name), font(), textRect().width());
}

QSize CompanyGroupBadge::sizeHint() const
{
    return {kTextStart + fontMetrics().horizontalAdvance(m_name) + kPadding, kHeight};
}

QSize CompanyGroupBadge::minimumSizeHint() const
{
    // Room for three ellipses whatever the name, so a long name cannot stop the layout from
    // narrowing the badge.
    return {kTextStart + fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3 + kPadding,
            kHeight};
}

void CompanyGroupBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(tinted(brand::teal, 0.22), 1.0));
    painter.setBrush(tinted(brand::teal, 0.08));
    // The half-pixel inset keeps the one-pixel outline, centred on its path, inside the widget.
    painter.drawRoundedRect(
        QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius::chip, radius::chip);
    const QColor ink = QColor::fromRgba(brand::darkTeal);
    paintIcon(painter,
              QRectF(kPadding, (height() - kIconSize) / 2.0, kIconSize, kIconSize),
              QStringLiteral("business"),
              ink);
    painter.setPen(ink);
    painter.setFont(font());
    painter.drawText(textRect(), Qt::AlignVCenter | Qt::AlignLeft, shownText());
}

} // namespace orvex

#include "features/dashboard/presentation/screens/financeiro/financeiro_section_card.h"

#include "core/theme/app_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvex {

FinanceiroSectionCard::FinanceiroSectionCard(const QString &title,
                                             const QString &iconName,
                                             QWidget *parent)
    : SectionCard(title, iconName, parent)
    , m_trailingRow(nullptr)
{
    setObjectName(QStringLiteral("financeiroSectionCard"));
    setAccent(QColor::fromRgba(brand::teal));
    setIconTile(42, 24);
    auto *trailing = new QWidget;
    trailing->setObjectName(QStringLiteral("financeiroSectionTrailing"));
    m_trailingRow = new QHBoxLayout(trailing);
    m_trailingRow->setContentsMargins(0, 0, 0, 0);
    m_trailingRow->setSpacing(6);
    setTrailing(trailing);
    contentLayout()->setSpacing(12);
}

void FinanceiroSectionCard::addTrailing(QWidget *widget)
{
    m_trailingRow->addWidget(widget, 0, Qt::AlignVCenter);
}

} // namespace orvex

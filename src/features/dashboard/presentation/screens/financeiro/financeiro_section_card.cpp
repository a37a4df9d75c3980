/*
 * Lays out a card as a header row above a body column. The header holds an icon box, a title that
 * takes the free width and a trailing row that starts empty and is filled through addTrailing.
 */
#include "features/dashboard/presentation/screens/financeiro/financeiro_section_card.h"

#include "core/theme/app_theme.h"
#include "features/dashboard/presentation/overview/overview_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kIconBox = 42;
constexpr int kIconSize = 24;
} // namespace

FinanceiroSectionCard::FinanceiroSectionCard(const QString &title,
                                             const QString &iconName,
                                             QWidget *parent)
    : Card(Card::Variant::Solid, parent)
    , m_iconName(iconName)
    , m_title(new QLabel(title, this))
    , m_trailing(new QHBoxLayout)
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("financeiroSectionCard"));
    QVBoxLayout *column = contentLayout();
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    const QColor teal = QColor::fromRgba(brand::teal);
    header->addWidget(
        new IconTile(iconName, teal, tinted(brand::teal, 0.12), kIconBox, kIconSize, this),
        0,
        Qt::AlignVCenter);

    m_title->setObjectName(QStringLiteral("financeiroSectionTitle"));
    // Plain text keeps markup characters in a title from being read as rich text.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(textStyle(typeSize::cardTitle, 700));
    // Two lines at most: long titles wrap once and the card keeps its header height.
    m_title->setMaximumHeight(m_title->fontMetrics().lineSpacing() * 2 + 4);
    m_title->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    header->addWidget(m_title, 1, Qt::AlignVCenter);

    m_trailing->setSpacing(6);
    // The trailing row was created without a parent; addLayout gives it to the header, and the
    // header goes to the card's column in the same way.
    header->addLayout(m_trailing);
    column->addLayout(header);

    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    column->addLayout(m_body);
}

QString FinanceiroSectionCard::title() const
{
    return m_title->text();
}

void FinanceiroSectionCard::addTrailing(QWidget *widget)
{
    // Stretch 0 leaves the spare width to the title, which has stretch 1, so trailing widgets stay
    // at the right edge.
    m_trailing->addWidget(widget, 0, Qt::AlignVCenter);
}

} // namespace orvex

/*
 * Builds a solid card that stacks a centred icon, the page title and a fixed message. Everything
 * is created in the constructor and owned through Qt parents; the title is also kept as a plain
 * string, so the getter does not depend on the label.
 */
#include "features/dashboard/presentation/navigation/under_construction_card.h"

#include "core/theme/app_theme.h"
#include "core/ui/card.h"
#include "core/ui/material_icon.h"
#include "features/dashboard/presentation/overview/overview_cards.h"

#include <QLabel>
#include <QVBoxLayout>

namespace orvex {

UnderConstructionCard::UnderConstructionCard(const QString &pageTitle, QWidget *parent)
    : QWidget(parent)
    , m_pageTitle(pageTitle)
{
    setObjectName(QStringLiteral("underConstructionCard"));
    auto *outer = new QVBoxLayout(this);
    // Zero margins let the card reach the widget's edges, so the padding set on the card's own
    // layout is the only inset.
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(Card::Variant::Solid, this);
    outer->addWidget(card);

    QVBoxLayout *column = card->contentLayout();
    column->setContentsMargins(24, 36, 24, 36);
    column->setSpacing(10);
    auto *icon = new QLabel(card);
    // The pixmap is made once, for the pixel ratio the widget has at construction.
    icon->setPixmap(iconPixmap(
        QStringLiteral("construction"), 40, QColor::fromRgba(brand::teal), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(pageTitle, card);
    title->setObjectName(QStringLiteral("underConstructionTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(textStyle(typeSize::pageTitle, 700));
    auto *message = new QLabel(QStringLiteral("Em construção"), card);
    message->setObjectName(QStringLiteral("underConstructionMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(textStyle(typeSize::body, 400, palette().color(QPalette::Mid)));
    column->addWidget(icon);
    column->addWidget(title);
    column->addWidget(message);
}

} // namespace orvex

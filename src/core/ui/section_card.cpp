/*
 * Builds a card with a header row over a body layout and keeps the header's parts in step with
 * their settings. The icon name, accent and fill mode are stored in members, and their setters
 * pass through updateTile, which derives the tile's whole look from them. Texts live in the labels
 * themselves, so the getters read them back from there.
 */
#include "core/ui/section_card.h"

#include "core/theme/app_theme.h"
#include "core/theme/text_style.h"
#include "core/ui/elided_label.h"
#include "core/ui/icon_tile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kTileSize = 42;
constexpr int kTileIconSize = 22;
} // namespace

SectionCard::SectionCard(const QString &title, const QString &iconName, QWidget *parent)
    : Card(Variant::Solid, parent)
    , m_iconName(iconName)
    , m_accent(QColor::fromRgba(brand::teal))
    , m_header(new QWidget(this))
    , m_headerRow(new QHBoxLayout(m_header))
    , m_tile(new IconTile(iconName, m_accent, {}, kTileSize, kTileIconSize, m_header))
    , m_title(new ElidedLabel(title, m_header))
    , m_subtitle(new ElidedLabel(QString(), m_header))
    , m_body(new QVBoxLayout)
{
    setObjectName(QStringLiteral("sectionCard"));
    m_header->setObjectName(QStringLiteral("sectionCardHeader"));
    m_tile->setObjectName(QStringLiteral("sectionCardIcon"));
    m_title->setObjectName(QStringLiteral("sectionCardTitle"));
    m_subtitle->setObjectName(QStringLiteral("sectionCardSubtitle"));
    m_title->setStyleSheet(textStyle(typeSize::cardTitle, 700));
    m_subtitle->setStyleSheet(textStyle(typeSize::small, 400, palette().color(QPalette::Mid)));
    m_subtitle->hide();

    m_headerRow->setContentsMargins(0, 0, 0, 0);
    m_headerRow->setSpacing(12);
    m_headerRow->addWidget(m_tile, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_headerRow->addLayout(texts, 1);
    updateTile();

    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(12);
    // The qualified call reaches the base card's layout; plain contentLayout() here is the body's,
    // which is nested inside it. This spacing separates header and body, and setHeaderSpacing
    // changes the same value.
    Card::contentLayout()->setSpacing(16);
    Card::contentLayout()->addWidget(m_header);
    Card::contentLayout()->addLayout(m_body, 1);
}

void SectionCard::setTitle(const QString &title)
{
    m_title->setText(title);
}

QString SectionCard::title() const
{
    return m_title->text();
}

void SectionCard::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    // A hidden label takes no place in the layout, so the title is centred against the tile alone.
    m_subtitle->setVisible(!subtitle.isEmpty());
}

QString SectionCard::subtitle() const
{
    return m_subtitle->text();
}

void SectionCard::setIconName(const QString &iconName)
{
    m_iconName = iconName;
    updateTile();
}

void SectionCard::setAccent(const QColor &accent)
{
    m_accent = accent;
    updateTile();
}

void SectionCard::setIconTile(int size, int iconSize, bool filled)
{
    m_filledTile = filled;
    m_tile->setSizes(size, iconSize);
    updateTile();
}

void SectionCard::updateTile()
{
    // The fill starts as the opaque accent and only the tinted mode thins it, leaving m_accent
    // itself untouched for the icon's colour.
    QColor fill = m_accent;
    if (!m_filledTile)
        fill.setAlphaF(0.12f);
    m_tile->setColors(m_filledTile ? QColor(Qt::white) : m_accent, fill);
    m_tile->setIconName(m_iconName);
    m_tile->setVisible(!m_iconName.isEmpty());
}

void SectionCard::setTrailing(QWidget *widget)
{
    // Without this check, passing the current widget again would delete it and then add a dangling
    // pointer.
    if (m_trailing == widget)
        return;
    // The QPointer is null if the widget was already deleted elsewhere, and deleting null does
    // nothing. Passing null just empties the place.
    delete m_trailing;
    m_trailing = widget;
    if (widget)
        m_headerRow->addWidget(widget, 0, Qt::AlignVCenter);
}

void SectionCard::setHeaderVisible(bool visible)
{
    m_header->setVisible(visible);
}

void SectionCard::setHeaderSpacing(int spacing)
{
    Card::contentLayout()->setSpacing(spacing);
}

} // namespace orvex

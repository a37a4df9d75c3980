#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/card.h"

#include <QColor>
#include <QPointer>

class QHBoxLayout;

namespace orvex {

class ElidedLabel;
class IconTile;

// The card every dashboard section sits in: a header row with the icon in a
// rounded tile tinted with the accent colour, the title (16 bold), an optional
// muted subtitle and an optional trailing widget (badge, counter, info
// button), and the section's body below. Pages make their own cards from it by
// choosing the accent, the tile, the padding and whether the header shows.
class ORVEX_APP_EXPORT SectionCard : public Card
{
    Q_OBJECT
public:
    explicit SectionCard(const QString &title,
                         const QString &iconName = {},
                         QWidget *parent = nullptr);

    // The body's layout, under the header.
    QVBoxLayout *contentLayout() const { return m_body; }
    QWidget *header() const { return m_header; }

    void setTitle(const QString &title);
    QString title() const;
    void setSubtitle(const QString &subtitle); // an empty subtitle takes no room
    QString subtitle() const;
    void setIconName(const QString &iconName); // no icon, no tile
    QString iconName() const { return m_iconName; }

    void setAccent(const QColor &accent);
    QColor accent() const { return m_accent; }
    // A tinted tile shows the icon in the accent on the accent at 12 %; a filled
    // one shows a white icon on the accent.
    void setIconTile(int size, int iconSize, bool filled = false);

    // The widget at the right end of the header; the card takes it over and
    // deletes the previous one.
    void setTrailing(QWidget *widget);
    QWidget *trailing() const { return m_trailing; }

    void setHeaderVisible(bool visible);
    // Space between the header and the body.
    void setHeaderSpacing(int spacing);

private:
    void updateTile();

    QString m_iconName;
    QColor m_accent;
    bool m_filledTile = false;
    QWidget *m_header;
    QHBoxLayout *m_headerRow;
    IconTile *m_tile;
    ElidedLabel *m_title;
    ElidedLabel *m_subtitle;
    QPointer<QWidget> m_trailing;
    QVBoxLayout *m_body;
};

} // namespace orvex

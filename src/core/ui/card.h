#pragma once

#include "orvex/orvex_app_export.h"

#include <QMargins>
#include <QWidget>

class QVBoxLayout;

namespace orvex {

// A rounded surface that holds content. `Solid` is the flat theme card with a
// thin border, optionally lifted by a soft shadow; `Translucent` is the frosted
// card with a soft shadow used over painted backgrounds. A card with a shadow
// keeps room for it around its box, outside the padding.
class ORVEX_APP_EXPORT Card : public QWidget
{
    Q_OBJECT
public:
    enum class Variant { Solid, Translucent };

    explicit Card(Variant variant = Variant::Solid, QWidget *parent = nullptr);
    QVBoxLayout *contentLayout() const { return m_layout; }

    // Space between the card's edge and its content (20 on every side by default).
    void setPadding(const QMargins &padding);
    QMargins padding() const { return m_padding; }

    void setShadow(bool shadow); // Solid cards only; Translucent ones always have one
    bool hasShadow() const { return m_shadow; }

    // The painted box inside the widget: the widget less the room kept for the shadow.
    QRect boxRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMargins shadowRoom() const;
    void updateMargins();

    Variant m_variant;
    bool m_shadow;
    QMargins m_padding{20, 20, 20, 20};
    QVBoxLayout *m_layout;
};

} // namespace orvex

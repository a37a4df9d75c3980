#pragma once

#include <QWidget>

class QVBoxLayout;

namespace orvex {

// A rounded surface that holds content. `Solid` is the flat theme card with a
// thin border; `Translucent` is the frosted card with a soft shadow used over
// painted backgrounds.
class Card : public QWidget
{
    Q_OBJECT
public:
    enum class Variant { Solid, Translucent };

    explicit Card(Variant variant = Variant::Solid, QWidget *parent = nullptr);
    QVBoxLayout *contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Variant m_variant;
    QVBoxLayout *m_layout;
};

} // namespace orvex

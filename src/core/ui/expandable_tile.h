#pragma once

#include "orvex/orvex_app_export.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

namespace orvex {

// A row that opens to show more: the header (given by the caller, with an
// arrow at its right) is always there; the body is built by the factory the
// first time the tile opens, so a list of hundreds of tiles builds only the
// bodies someone looks at. A builder is handed the body's parent, so the body
// is made in its place: one built apart and moved into a tile under a style
// sheet is styled again, widget by widget. A click on the header, Enter or
// Space opens and closes it, the body's height animated. A closed tile is one
// widget besides the caller's header: the header row is a layout, the tile
// paints the arrow and takes the row's clicks, and the body's frame is made on
// first opening.
class ORVEX_APP_EXPORT ExpandableTile : public QWidget
{
    Q_OBJECT
public:
    using BodyFactory = std::function<QWidget *()>;
    using BodyBuilder = std::function<QWidget *(QWidget *parent)>;

    ExpandableTile(QWidget *header, BodyFactory bodyFactory, QWidget *parent = nullptr);
    ExpandableTile(QWidget *header, BodyBuilder bodyBuilder, QWidget *parent = nullptr);

    QWidget *header() const { return m_header; }
    QWidget *body() const { return m_body; } // none before the first expand
    bool isBodyBuilt() const { return m_body != nullptr; }

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded, bool animated = true);
    void toggle() { setExpanded(!m_expanded); }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    void setAnimationDuration(int ms);

signals:
    void expandedChanged(bool expanded);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect headerRect() const;
    int bodyHeight() const;
    void buildBody();
    QRect arrowRect() const;
    void setTurn(qreal turn);
    void step(qreal openness);
    void finish();

    BodyBuilder m_builder;
    QHBoxLayout *m_headerRow;
    QWidget *m_header;
    QSpacerItem *m_arrowSlot;
    QVBoxLayout *m_column;
    QWidget *m_bodyFrame = nullptr; // made on the first expand
    QWidget *m_body = nullptr;
    bool m_expanded = false;
    bool m_hovered = false;
    qreal m_turn = 0; // of the arrow: 0 points down (closed), 1 up (open)
    QVariantAnimation m_animation;
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include <QMargins>
#include <QScrollArea>

class QHBoxLayout;
class QVBoxLayout;

namespace orvex {

// A vertical scroll area whose content is one column, centred and at most
// maxContentWidth() wide, with padding around it; a slim scroll bar floats
// over the page's own background. Pages and page frames put their content in
// columnLayout().
class ORVEX_APP_EXPORT ScrollColumn : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollColumn(QWidget *parent = nullptr);

    static constexpr int kDefaultMaxContentWidth = 1280;

    QWidget *column() const { return m_column; }
    QVBoxLayout *columnLayout() const { return m_columnLayout; }

    void setMaxContentWidth(int width);
    int maxContentWidth() const { return m_maxContentWidth; }
    // Left and right are the least side padding: both grow so that the column
    // stays centred when the viewport is wider than the column's maximum.
    void setPadding(const QMargins &padding);
    QMargins padding() const { return m_padding; }

protected:
    // The viewport narrows when the scroll bar appears without the area
    // itself being resized, so the column is placed on the viewport's resize.
    bool viewportEvent(QEvent *event) override;

private:
    void placeColumn();

    int m_maxContentWidth = kDefaultMaxContentWidth;
    QMargins m_padding{20, 8, 20, 24};
    QHBoxLayout *m_centring;
    QWidget *m_column;
    QVBoxLayout *m_columnLayout;
};

// QScrollArea::setWidget() sizes a content that has no size yet from its size
// hint, which polishes the whole content while it is being built; a polished
// tree is styled again each time it moves to another parent (a card handed to
// a pager, a page put in the dashboard). A resizable area sizes its content
// when it is laid out anyway, so the content gets a size first.
ORVEX_APP_EXPORT void setScrollContent(QScrollArea *area, QWidget *content);

} // namespace orvex

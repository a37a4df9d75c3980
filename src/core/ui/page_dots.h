#pragma once

#include "orvex/orvex_app_export.h"

#include "core/theme/app_theme.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QVariantAnimation>
#include <QWidget>

namespace orvex {

// How a row of page dots looks: the current dot is wider and coloured; the
// others are round in a quieter colour.
struct ORVEX_APP_EXPORT PageDotsStyle
{
    int dotSize = 8;       // height of every dot, width of the others
    int currentWidth = 24; // width of the current dot
    int spacing = 8;
    QColor currentColor = QColor::fromRgba(brand::teal);
    QColor otherColor = tinted(brand::slate, 0.36);
    int durationMs = 180; // size and colour changes
    bool operator==(const PageDotsStyle &) const = default;
};

// The dots' boxes for the given widths, `spacing` apart, centred in `area`
// horizontally and vertically.
ORVEX_APP_EXPORT QList<QRectF>
pageDotRects(const QList<qreal> &widths, qreal height, qreal spacing, const QRectF &area);

// One dot per page under a pager. A change of page animates the width and
// colour of the two dots concerned; a click on a dot asks for its page.
class ORVEX_APP_EXPORT PageDots : public QWidget
{
    Q_OBJECT
public:
    explicit PageDots(QWidget *parent = nullptr);

    void setDotStyle(const PageDotsStyle &style);
    PageDotsStyle dotStyle() const { return m_style; }
    void setCount(int count);
    int count() const { return int(m_widths.size()); }
    void setCurrentIndex(int index, bool animated = true);
    int currentIndex() const { return m_current; }

    // What is drawn now (mid-animation values while one runs).
    QList<qreal> dotWidths() const { return m_widths; }
    QList<QColor> dotColors() const { return m_colors; }
    QList<QRectF> dotRects() const;
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void dotClicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void settle();
    void step(qreal progress);

    PageDotsStyle m_style;
    int m_current = 0;
    QList<qreal> m_widths;
    QList<QColor> m_colors;
    QList<qreal> m_fromWidths;
    QList<QColor> m_fromColors;
    QVariantAnimation m_animation;
};

} // namespace orvex

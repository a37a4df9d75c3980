#pragma once

#include "orvex/orvex_app_export.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QSizeF>
#include <QWidget>

namespace orvex {

// The shapes of the sign-in background for a canvas of a given size, in
// painting order after the base gradient. Pure: tests check it without pixels.
struct ORVEX_APP_EXPORT LoginBackgroundShape
{
    QPainterPath path;
    QColor color;
    qreal strokeWidth = 0; // 0: filled; otherwise a stroke of this width
    bool roundCap = false;
};

struct ORVEX_APP_EXPORT LoginBackgroundGeometry
{
    QList<LoginBackgroundShape> shelfGlow;
    QList<LoginBackgroundShape> topRibbons;
    QList<LoginBackgroundShape> bottomRibbons;

    QList<LoginBackgroundShape> all() const { return shelfGlow + topRibbons + bottomRibbons; }
};

ORVEX_APP_EXPORT LoginBackgroundGeometry loginBackgroundGeometry(QSizeF size);

// Fills the sign-in page: a white to pale-teal gradient, shelf glow, teal
// ribbons at the top left and bottom right, each with an amber stroke.
class ORVEX_APP_EXPORT LoginBackground : public QWidget
{
    Q_OBJECT
public:
    explicit LoginBackground(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void _paintBase(QPainter &painter, const QRegion &region) const;
};

} // namespace orvex

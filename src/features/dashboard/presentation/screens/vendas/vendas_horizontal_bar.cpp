/*
 * Passes colour and thickness to the shared HorizontalBar and sets its value at construction;
 * drawing stays with the base class.
 */
#include "features/dashboard/presentation/screens/vendas/vendas_horizontal_bar.h"

namespace orvex {

VendasHorizontalBar::VendasHorizontalBar(
    double value, double maximum, const QColor &color, int thickness, QWidget *parent)
    : HorizontalBar(color, thickness, parent)
{
    setObjectName(QStringLiteral("vendasHorizontalBar"));
    setValue(value, maximum);
}

} // namespace orvex

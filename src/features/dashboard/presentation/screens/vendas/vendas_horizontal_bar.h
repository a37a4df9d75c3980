#pragma once

#include "orvex/orvex_app_export.h"

#include "core/ui/horizontal_bar.h"

namespace orvex {

// The sales page's bar: value against a maximum in one colour, on a track of
// the same colour at 12 %.
class ORVEX_APP_EXPORT VendasHorizontalBar : public HorizontalBar
{
    Q_OBJECT
public:
    VendasHorizontalBar(double value,
                        double maximum,
                        const QColor &color,
                        int thickness,
                        QWidget *parent = nullptr);
};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include <QPoint>

class QImage;
class QLinearGradient;

namespace orvex {

// Fills the whole of `image` (RGB32 or ARGB32_Premultiplied) with a linear
// gradient given in device-independent coordinates, as the part of a canvas
// whose device pixel `offset` is the image's first, with the pixels
// QPainter::fillRect() of that part of the canvas gives: the colour table is the
// painter's own and each pixel's place in it is worked out the painter's
// way. A gentle gradient changes colour every few dozen pixels, so the
// pixels are written run by run rather than looked up one by one; a
// window-sized fill costs a small fraction of the painter's. Pad spread only.
// Returns false, leaving the image as it was, for anything else (another
// spread or format, a gradient with no length, an image too large for the
// painter's fixed-point positions).
ORVEX_APP_EXPORT bool
fillLinearGradient(QImage &image, const QLinearGradient &gradient, QPoint offset = {});

} // namespace orvex

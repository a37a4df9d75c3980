#pragma once

#include "orvex/orvex_app_export.h"

#include <QtGlobal>

class QImage;

namespace orvex {

// Blurs `image` in place with three box passes per direction (close to a
// Gaussian), on every channel of premultiplied pixels, or on the one
// channel of an Alpha8 mask; other formats are converted to
// ARGB32_Premultiplied first. Pixels beyond the edges count as
// copies of the edge pixels. A radius of 0 leaves the image as it is.
ORVEX_APP_EXPORT void boxBlur(QImage &image, int radius);

// The box radius whose three passes come closest to a Gaussian of `sigma`
// (at least 1).
ORVEX_APP_EXPORT int boxRadiusForSigma(qreal sigma);

} // namespace orvex

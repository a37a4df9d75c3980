#pragma once

#include "orvex/orvex_app_export.h"

class QThreadPool;

namespace orvex {

// The threads the application's own background work runs on: decoding and
// reading answers, releasing large data, decoding images.
//
// Deliberately not Qt's global pool: the raster paint engine splits large
// fills across the global pool's threads and waits for them on the UI thread.
// A summary decode that held one of those threads for a quarter of a second
// would queue the next frame's fills behind it, and the UI thread would sit
// idle waiting for its own paint.
ORVEX_APP_EXPORT QThreadPool &dataWorkers();

} // namespace orvex

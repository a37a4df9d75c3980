/*
 * Creates the shared system clock on first use.
 */
#include "core/platform/clock.h"

namespace orvex {

const Clock &Clock::system()
{
    static const SystemClock clock;
    return clock;
}

} // namespace orvex

#pragma once

#include <chrono>

namespace orvex {

// The time limit of one exchange with an API (connect, send, receive the
// whole answer) unless the one who builds the client sets another. Its own
// header, so that what only passes a limit on need not see the client.
inline constexpr std::chrono::milliseconds kDefaultRequestTimeout{30'000};

} // namespace orvex

#pragma once

#include "orvex/orvex_app_export.h"

#include <array>
#include <cstdint>
#include <string_view>

// For the thread-local hint tables: the library is linked, never loaded
// later, so the cheapest thread-local access model applies.
#if defined(__GNUC__)
#define ORVEX_JSON_LINKED_TLS __attribute__((tls_model("initial-exec")))
#else
#define ORVEX_JSON_LINKED_TLS
#endif

namespace orvex::json::detail {

// Answers of one kind repeat the same keys in the same places, and readers
// name their keys with the same literals each time: where a key (told by the
// address of its text) was found last is tried first. Each kind of lookup
// keeps its own table of these, one per thread.
struct ORVEX_APP_EXPORT PlaceHint
{
    const char *key = nullptr;
    std::uint32_t index = 0;
};

template<std::size_t N>
PlaceHint &placeHintIn(std::array<PlaceHint, N> &hints, std::string_view key)
{
    return hints[(reinterpret_cast<std::uintptr_t>(key.data()) >> 3) % N];
}

} // namespace orvex::json::detail

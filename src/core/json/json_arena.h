#pragma once

#include "orvex/orvex_app_export.h"

#include <boost/json/memory_resource.hpp>

#include <cstddef>
#include <vector>

namespace orvex::json {

// Memory for one decoded answer: handed out from fixed-size chunks of the
// heap and released all at once when the arena goes. Unlike a geometrically
// growing arena its chunks stay small enough for the heap to recycle them,
// so decoding one large answer after another does not map (and fault in)
// fresh pages each time.
class ORVEX_APP_EXPORT JsonArena final : public boost::json::memory_resource
{
public:
    static constexpr std::size_t kChunkSize = 1024 * 1024;

    JsonArena() = default;
    JsonArena(const JsonArena &) = delete;
    JsonArena &operator=(const JsonArena &) = delete;
    ~JsonArena() override;

private:
    void *do_allocate(std::size_t size, std::size_t alignment) override;
    void do_deallocate(void *, std::size_t, std::size_t) override {}
    bool do_is_equal(const boost::json::memory_resource &other) const noexcept override
    {
        return this == &other;
    }

    std::vector<void *> m_chunks;
    char *m_next = nullptr;
    std::size_t m_left = 0;
};

} // namespace orvex::json

// Values in the arena need no destruction one by one.
template<> struct boost::json::is_deallocate_trivial<orvex::json::JsonArena> : std::true_type
{};

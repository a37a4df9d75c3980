#include "core/json/json_arena.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

namespace orvex::json {

JsonArena::~JsonArena()
{
    for (void *chunk : m_chunks)
        std::free(chunk);
}

void *JsonArena::do_allocate(std::size_t size, std::size_t alignment)
{
    const auto fits = [&]() -> void * {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(m_next);
        const std::size_t padding = (alignment - at % alignment) % alignment;
        // Written so that no sum can wrap around, whatever `size` is asked.
        if (!m_next || size > m_left || padding > m_left - size)
            return nullptr;
        void *result = m_next + padding;
        m_next += padding + size;
        m_left -= padding + size;
        return result;
    };
    if (void *result = fits())
        return result;
    // No object can be larger than PTRDIFF_MAX; refusing here also keeps the
    // sum below from wrapping and spares malloc an impossible request.
    constexpr auto kLargest = static_cast<std::size_t>(std::numeric_limits<std::ptrdiff_t>::max());
    if (alignment == 0 || size > kLargest - alignment)
        throw std::bad_alloc();
    // Large blocks get a chunk of their own; the current chunk stays in use.
    if (size + alignment > kChunkSize / 4) {
        void *block = std::malloc(size + alignment);
        if (!block)
            throw std::bad_alloc();
        m_chunks.push_back(block);
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
        return static_cast<char *>(block) + (alignment - at % alignment) % alignment;
    }
    void *chunk = std::malloc(kChunkSize);
    if (!chunk)
        throw std::bad_alloc();
    m_chunks.push_back(chunk);
    m_next = static_cast<char *>(chunk);
    m_left = kChunkSize;
    return fits();
}

} // namespace orvex::json

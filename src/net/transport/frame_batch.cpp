/*
 * Grows the two buffers of a batch and appends frames to them. Room and EndsRoom only make space;
 * a frame belongs to the batch once m_count includes it.
 */
#include "net/transport/frame_batch.h"

#include <algorithm>

#include "engine/base/numbers.h"

namespace NetWorkUnit {

template <class T>
void FrameBatch::Store<T>::Reserve(std::size_t size, std::size_t kept) {
    if (size <= m_capacity) {
        return;
    }
    // At least doubles, so that many small additions seldom copy.
    const std::size_t capacity = std::max(size, 2 * m_capacity);
    auto grown = std::make_unique_for_overwrite<T[]>(capacity);
    std::copy_n(m_items.get(), kept, grown.get());
    m_items = std::move(grown);
    m_capacity = capacity;
}

void FrameBatch::Add(engine::ByteView frame) {
    std::uint8_t* const room = Room(frame.size());
    std::copy(frame.begin(), frame.end(), room);
    const std::uint32_t end = engine::Narrow<std::uint32_t>(Size() + frame.size());
    *EndsRoom(1) = end;
    // Goes up last, because Size and EndsRoom find their place by it. A 5-byte frame behind 10
    // bytes is written at 10 and ends at 15.
    ++m_count;
}

std::uint8_t* FrameBatch::Room(std::size_t size) {
    const std::size_t used = Size();
    m_bytes.Reserve(used + size, used);
    return m_bytes.Data() + used;
}

std::uint32_t* FrameBatch::EndsRoom(std::size_t count) {
    // The 0 before the first frame is written with the room for it.
    m_ends.Reserve(m_count + 1 + count, m_count == 0 ? 0 : m_count + 1);
    m_ends.Data()[0] = 0;
    return m_ends.Data() + m_count + 1;
}

}  // namespace NetWorkUnit

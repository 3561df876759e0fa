#include "net/transport/frame_batch.h"

#include "engine/base/numbers.h"

namespace NetWorkUnit {

void FrameBatch::Add(engine::ByteView frame) {
    const std::uint32_t end = engine::Narrow<std::uint32_t>(frame.size());
    AddRun(frame, std::span(&end, 1));
}

void FrameBatch::AddRun(engine::ByteView frames, std::span<const std::uint32_t> ends) {
    if (ends.empty()) {
        return;
    }
    // Ends count from the start of the batch, and the last of them is its size.
    const std::uint32_t size = engine::Narrow<std::uint32_t>(m_bytes.size() + frames.size());
    const std::uint32_t base = size - static_cast<std::uint32_t>(frames.size());
    m_bytes.insert(m_bytes.end(), frames.begin(), frames.end());
    if (m_ends.empty()) {
        m_ends.push_back(0);
    }
    const std::size_t first = m_ends.size();
    m_ends.resize(first + ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        m_ends[first + i] = base + ends[i];
    }
}

void FrameBatch::Clear() {
    m_bytes.clear();
    m_ends.clear();
}

}  // namespace NetWorkUnit

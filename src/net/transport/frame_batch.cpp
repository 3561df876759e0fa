#include "net/transport/frame_batch.h"

namespace NetWorkUnit {

void FrameBatch::Add(engine::ByteView frame) {
    m_bytes.insert(m_bytes.end(), frame.begin(), frame.end());
    m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
}

void FrameBatch::Clear() {
    m_bytes.clear();
    m_ends.clear();
}

engine::ByteView FrameBatch::Frame(std::size_t index) const {
    const std::uint32_t begin = index == 0 ? 0 : m_ends[index - 1];
    return engine::ByteView(m_bytes).subspan(begin, m_ends[index] - begin);
}

}  // namespace NetWorkUnit

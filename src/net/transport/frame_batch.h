#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/bytes.h"

namespace NetWorkUnit {

/// Received frames, header and body each, back to back in one buffer: the form in which messages cross
/// from the receiving thread to the main thread. Cleared batches keep their room, so steady traffic
/// allocates nothing.
class FrameBatch {
public:
    void Add(engine::ByteView frame);
    /// Adds the frames that lie back to back in `frames`, in one copy: each ends at its entry of `ends`,
    /// which count from the start of `frames`, rise, and stop at its end.
    void AddRun(engine::ByteView frames, std::span<const std::uint32_t> ends);
    void Clear();

    bool IsEmpty() const { return m_ends.size() <= 1; }
    std::size_t Count() const { return m_ends.empty() ? 0 : m_ends.size() - 1; }
    /// Valid until the batch changes.
    engine::ByteView Frame(std::size_t index) const {
        return engine::ByteView(m_bytes).subspan(m_ends[index], m_ends[index + 1] - m_ends[index]);
    }
    /// What the batch holds on to, in bytes.
    std::size_t Memory() const { return m_bytes.capacity() + m_ends.capacity() * sizeof(std::uint32_t); }

private:
    engine::Bytes m_bytes;
    /// Where each frame ends, after the 0 where the first begins: each frame lies between two entries.
    std::vector<std::uint32_t> m_ends;
};

}  // namespace NetWorkUnit

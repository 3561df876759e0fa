#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/bytes.h"

namespace NetWorkUnit {

/// Received frames, header and body each, back to back in one buffer: the form in which messages cross
/// from the receiving thread to the main thread. Cleared batches keep their room, so steady traffic
/// allocates nothing.
class FrameBatch {
public:
    void Add(engine::ByteView frame);
    void Clear();

    bool IsEmpty() const { return m_ends.empty(); }
    std::size_t Count() const { return m_ends.size(); }
    /// Valid until the batch changes.
    engine::ByteView Frame(std::size_t index) const;
    /// What the batch holds on to, in bytes.
    std::size_t Memory() const { return m_bytes.capacity() + m_ends.capacity() * sizeof(std::uint32_t); }

private:
    engine::Bytes m_bytes;
    std::vector<std::uint32_t> m_ends;
};

}  // namespace NetWorkUnit

#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/bytes.h"
#include "net/transport/frame_batch.h"

namespace NetWorkUnit {

/// Cuts the server's byte stream into frames, however it is split. It holds at most one incomplete frame.
class FrameParser {
public:
    /// Adds to `into` the frames, header included, that the chunk completes: those whose body has at least
    /// the two ids.
    void ProcessNetMsg(engine::ByteView chunk, FrameBatch& into);
    std::size_t HeldCount() const { return m_held.size(); }

private:
    /// Answers how many bytes it is done with.
    std::size_t CutFrames(engine::ByteView bytes, FrameBatch& into);
    /// Adds the frames noted in m_ends, which lie back to back from `begin` to `end` of the bytes, the last
    /// of them from `last_frame` on.
    void AddRun(engine::ByteView bytes, std::size_t begin, std::size_t end, std::size_t last_frame,
                FrameBatch& into);
    /// What the held frame lacks, up to its header when that is not all there yet; 0 when the held bytes do
    /// not begin with a tag.
    std::size_t MissingFromHeld() const;
    bool MayLogFault();

    engine::Bytes m_held;
    /// Where the frames found back to back end, for one copy of them all into the batch.
    std::vector<std::uint32_t> m_ends;
    int m_logged_faults = 0;
    // The last good frame, for the log.
    int m_last_sid = 0;
    int m_last_pid = 0;
    std::size_t m_last_size = 0;
};

}  // namespace NetWorkUnit

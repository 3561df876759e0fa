#pragma once

#include <cstdint>
#include <span>

#include "engine/base/bytes.h"
#include "net/transport/frame_batch.h"

namespace NetWorkUnit {

/// Cuts the server's byte stream into frames, however it is split. It holds at most one incomplete frame.
/// A read goes straight into the batch that takes its frames: Room, the read, then Cut.
class FrameParser {
public:
    /// Where the next `size` bytes of the stream go, behind the frames of `into`. Valid until the batch
    /// changes.
    std::span<std::uint8_t> Room(FrameBatch& into, std::size_t size);
    /// Adds to `into` the frames, header included, that the first `count` bytes of its room complete: those
    /// whose body has at least the two ids. The room must be the one that Room gave last, for at least
    /// `count` bytes.
    void Cut(FrameBatch& into, std::size_t count);
    /// Room and Cut, for bytes that lie elsewhere.
    void ProcessNetMsg(engine::ByteView chunk, FrameBatch& into);
    std::size_t HeldCount() const { return m_held.size(); }

private:
    /// Cuts the `size` bytes at `bytes`, which lie behind the frames of `into`, and holds the incomplete
    /// frame at their end.
    void CutInPlace(std::uint8_t* bytes, std::size_t size, FrameBatch& into);
    /// What the held frame lacks, up to its header when that is not all there yet; 0 when the held bytes do
    /// not begin with a tag.
    std::size_t MissingFromHeld() const;
    /// Logs that the `size` bytes being cut hold no tag from `start` on. The frames kept of them end at the
    /// entries of `first_end` up to `end`, which count from the start of `batch`.
    void LogNoTag(const std::uint8_t* batch, const std::uint32_t* end, const std::uint32_t* first_end,
                  std::size_t size, std::size_t start);
    /// The frame of `batch` that ends at the entry before `end`.
    void NoteLastFrame(const std::uint8_t* batch, const std::uint32_t* end);
    bool MayLogFault();

    engine::Bytes m_held;
    int m_logged_faults = 0;
    // The last good frame, for the log.
    int m_last_sid = 0;
    int m_last_pid = 0;
    std::size_t m_last_size = 0;
};

}  // namespace NetWorkUnit

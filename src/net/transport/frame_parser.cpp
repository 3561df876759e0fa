#include "net/transport/frame_parser.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {
namespace {

constexpr std::array<std::uint8_t, 2> kTag = {NetPacket::TAG_VALUE & 0xFF, NetPacket::TAG_VALUE >> 8};
constexpr std::size_t kHeaderLength = NetPacket::HEADER_LENGTH;
constexpr std::size_t kShortestFrame = kHeaderLength + NetPacket::kIdsLength;
/// Log entries wait for the main thread too, so a stream of nothing but faults must not log without end.
constexpr int kMaxLoggedFaults = 1000;

/// Of a whole header. Only the low half of the length field counts.
std::size_t FrameLength(const std::uint8_t* header) {
    return kHeaderLength + (header[NetPacket::DATALEN_OFFSET] | header[NetPacket::DATALEN_OFFSET + 1] << 8);
}

/// Of at least two bytes.
bool IsTag(const std::uint8_t* bytes) {
    return (bytes[0] | bytes[1] << 8) == NetPacket::TAG_VALUE;
}

bool StartsWithTag(engine::ByteView bytes) {
    return bytes.size() >= kTag.size() && IsTag(bytes.data());
}

/// Cuts the whole frames with ids that follow each other from `start`, as all do in a sound stream, and
/// notes at `end` where each ends, counting from `base`. Answers where they stop. Every received byte
/// passes through here.
std::size_t CutRun(const std::uint8_t* bytes, std::size_t start, std::size_t size, std::size_t base,
                   std::uint32_t*& end) {
    while (size - start >= kHeaderLength && IsTag(bytes + start)) {
        const std::size_t length = FrameLength(bytes + start);
        if (size - start < length || length < kShortestFrame) {
            break;
        }
        start += length;
        *end++ = static_cast<std::uint32_t>(base + start);
    }
    return start;
}

}  // namespace

std::span<std::uint8_t> FrameParser::Room(FrameBatch& into, std::size_t size) {
    // The held frame goes in front of what arrives, once it is clear that the two make more than it.
    return {into.Room(m_held.size() + size) + m_held.size(), size};
}

void FrameParser::Cut(FrameBatch& into, std::size_t count) {
    if (count == 0) {
        return;
    }
    std::uint8_t* const bytes = into.m_bytes.Data() + into.Size();
    std::uint8_t* const arrived = bytes + m_held.size();
    if (!m_held.empty()) {
        // A held frame that the bytes do not complete takes them where it is, so that a long frame that
        // arrives in small pieces is not moved for each.
        if (MissingFromHeld() > count) {
            m_held.insert(m_held.end(), arrived, arrived + count);
            return;
        }
        std::copy(m_held.begin(), m_held.end(), bytes);
    }
    CutInPlace(bytes, m_held.size() + count, into);
}

void FrameParser::ProcessNetMsg(engine::ByteView chunk, FrameBatch& into) {
    std::ranges::copy(chunk, Room(into, chunk.size()).begin());
    Cut(into, chunk.size());
}

std::size_t FrameParser::MissingFromHeld() const {
    if (!StartsWithTag(m_held)) {
        return 0;
    }
    if (m_held.size() < kHeaderLength) {
        return kHeaderLength - m_held.size();
    }
    // Held bytes that begin with a tag are a frame cut short.
    return FrameLength(m_held.data()) - m_held.size();
}

void FrameParser::CutInPlace(std::uint8_t* const bytes, const std::size_t size, FrameBatch& into) {
    const std::size_t base = into.Size();
    // A frame's end is 32-bit: a batch that outgrows that raises before it changes.
    engine::Narrow<std::uint32_t>(base + size);
    std::uint32_t* const first_end = into.EndsRoom(size / kShortestFrame);
    std::uint32_t* end = first_end;
    // Bytes from `start` on are still to be cut; those before `kept` are the frames kept.
    std::size_t start = 0;
    std::size_t kept = 0;
    while (size - start >= kTag.size()) {
        if (start == kept) {
            start = kept = CutRun(bytes, start, size, base, end);
            if (size - start < kTag.size()) {
                break;
            }
        }
        // Where the run stopped: a frame cut short, or something that is no frame.
        if (!IsTag(bytes + start)) {
            const std::uint8_t* const tag =
                std::search(bytes + start, bytes + size, kTag.begin(), kTag.end());
            if (tag == bytes + size) {
                LogNoTag(bytes - base, end, first_end, size, start);
                // The last byte may be the first half of a tag.
                start = size - (bytes[size - 1] == kTag.front() ? 1 : 0);
                break;
            }
            start = static_cast<std::size_t>(tag - bytes);
        }
        if (size - start < kHeaderLength) {
            break;
        }
        const std::size_t length = FrameLength(bytes + start);
        if (size - start < length) {
            break;
        }
        if (length < kShortestFrame) {
            if (MayLogFault()) {
                engine::LogError("NetPacket skipped a frame whose body of {0} bytes has no ids",
                                 length - kHeaderLength);
            }
        } else {
            std::memmove(bytes + kept, bytes + start, length);
            kept += length;
            *end++ = static_cast<std::uint32_t>(base + kept);
        }
        start += length;
    }
    if (end != first_end) {
        into.m_count += static_cast<std::size_t>(end - first_end);
        NoteLastFrame(bytes - base, end);
    }
    m_held.assign(bytes + start, bytes + size);
}

void FrameParser::LogNoTag(const std::uint8_t* batch, const std::uint32_t* end,
                           const std::uint32_t* first_end, std::size_t size, std::size_t start) {
    if (end != first_end) {
        NoteLastFrame(batch, end);
    }
    if (MayLogFault()) {
        engine::LogError(
            "NetPacket no header TAG_VALUE found skip [{0}] bytes last_sid={1} last_pid={2} last_size={3} "
            "startIndex={4}",
            size, m_last_sid, m_last_pid, m_last_size, start);
    }
}

void FrameParser::NoteLastFrame(const std::uint8_t* batch, const std::uint32_t* end) {
    // The entry before a frame's end is where it begins: the 0 before the first frame, or an end before.
    const std::uint8_t* const frame = batch + end[-2];
    m_last_sid = frame[kHeaderLength];
    m_last_pid = frame[kHeaderLength + 1];
    m_last_size = end[-1] - end[-2];
}

bool FrameParser::MayLogFault() {
    if (m_logged_faults == kMaxLoggedFaults) {
        return false;
    }
    if (++m_logged_faults == kMaxLoggedFaults) {
        engine::LogError("NetPacket: after the next one, this connection's bad frames go unlogged");
    }
    return true;
}

}  // namespace NetWorkUnit

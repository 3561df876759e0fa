#include "net/transport/frame_parser.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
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
    return bytes[0] == kTag[0] && bytes[1] == kTag[1];
}

bool StartsWithTag(engine::ByteView bytes) {
    return bytes.size() >= kTag.size() && IsTag(bytes.data());
}

}  // namespace

void FrameParser::ProcessNetMsg(engine::ByteView chunk, FrameBatch& into) {
    // A held frame takes only the bytes that it lacks, so that the frames behind it are cut where they lie.
    while (!m_held.empty() && !chunk.empty()) {
        const std::size_t missing = MissingFromHeld();
        const std::size_t taken = missing == 0 ? chunk.size() : std::min(missing, chunk.size());
        m_held.insert(m_held.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(taken));
        chunk = chunk.subspan(taken);
        m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(CutFrames(m_held, into)));
    }
    if (!chunk.empty()) {
        const engine::ByteView tail = chunk.subspan(CutFrames(chunk, into));
        m_held.assign(tail.begin(), tail.end());
    }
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

std::size_t FrameParser::CutFrames(engine::ByteView bytes, FrameBatch& into) {
    // Every received byte passes through here, so the frames are found with plain indices into the bytes.
    const std::uint8_t* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t start = 0;
    // The frames found back to back from run_begin on, the last of which begins at last_frame.
    std::size_t run_begin = 0;
    std::size_t run_end = 0;
    std::size_t last_frame = 0;
    while (size - start >= kTag.size()) {
        if (!IsTag(data + start)) [[unlikely]] {
            const auto tag = std::ranges::search(bytes.subspan(start), kTag);
            if (tag.empty()) {
                AddRun(bytes, run_begin, run_end, last_frame, into);
                if (MayLogFault()) {
                    engine::LogError(
                        "NetPacket no header TAG_VALUE found skip [{0}] bytes last_sid={1} last_pid={2} "
                        "last_size={3} startIndex={4}",
                        size, m_last_sid, m_last_pid, m_last_size, start);
                }
                // The last byte may be the first half of a tag.
                return size - (bytes.back() == kTag.front() ? 1 : 0);
            }
            start = tag.begin() - bytes.begin();
        }
        if (size - start < kHeaderLength) {
            break;
        }
        const std::size_t length = FrameLength(data + start);
        if (size - start < length) {
            break;
        }
        if (length < kShortestFrame) [[unlikely]] {
            if (MayLogFault()) {
                engine::LogError("NetPacket skipped a frame whose body of {0} bytes has no ids",
                                 length - kHeaderLength);
            }
        } else {
            if (start != run_end) {
                AddRun(bytes, run_begin, run_end, last_frame, into);
                run_begin = start;
            }
            last_frame = start;
            run_end = start + length;
            m_ends.push_back(static_cast<std::uint32_t>(run_end - run_begin));
        }
        start += length;
    }
    AddRun(bytes, run_begin, run_end, last_frame, into);
    return start;
}

void FrameParser::AddRun(engine::ByteView bytes, std::size_t begin, std::size_t end, std::size_t last_frame,
                         FrameBatch& into) {
    if (m_ends.empty()) {
        return;
    }
    into.AddRun(bytes.subspan(begin, end - begin), m_ends);
    m_ends.clear();
    m_last_sid = bytes[last_frame + kHeaderLength];
    m_last_pid = bytes[last_frame + kHeaderLength + 1];
    m_last_size = end - last_frame;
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

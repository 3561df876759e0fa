#include "net/transport/frame_parser.h"

#include <algorithm>
#include <array>

#include "engine/base/log.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {
namespace {

constexpr std::array<std::uint8_t, 2> kTag = {NetPacket::TAG_VALUE & 0xFF, NetPacket::TAG_VALUE >> 8};
constexpr std::size_t kHeaderLength = NetPacket::HEADER_LENGTH;
/// Log entries wait for the main thread too, so a stream of nothing but faults must not log without end.
constexpr int kMaxLoggedFaults = 1000;

/// Only the low half of the length field counts.
std::size_t FrameLength(engine::ByteView header) {
    return kHeaderLength + (header[NetPacket::DATALEN_OFFSET] | header[NetPacket::DATALEN_OFFSET + 1] << 8);
}

}  // namespace

void FrameParser::ProcessNetMsg(engine::ByteView chunk) {
    if (m_held.empty()) {
        const engine::ByteView tail = chunk.subspan(CutFrames(chunk));
        m_held.assign(tail.begin(), tail.end());
        return;
    }
    m_held.insert(m_held.end(), chunk.begin(), chunk.end());
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(CutFrames(m_held)));
}

std::size_t FrameParser::CutFrames(engine::ByteView bytes) {
    std::size_t start = 0;
    while (bytes.size() - start >= kTag.size()) {
        const auto tag = std::ranges::search(bytes.subspan(start), kTag);
        if (tag.empty()) {
            if (MayLogFault()) {
                engine::LogError(
                    "NetPacket no header TAG_VALUE found skip [{0}] bytes last_sid={1} last_pid={2} "
                    "last_size={3} startIndex={4}",
                    bytes.size(), m_last_sid, m_last_pid, m_last_size, start);
            }
            // The last byte may be the first half of a tag.
            return bytes.size() - (bytes.back() == kTag.front() ? 1 : 0);
        }
        start = tag.begin() - bytes.begin();
        const engine::ByteView rest = bytes.subspan(start);
        if (rest.size() < kHeaderLength || rest.size() < FrameLength(rest)) {
            break;
        }
        Deliver(rest.first(FrameLength(rest)));
        start += FrameLength(rest);
    }
    return start;
}

void FrameParser::Deliver(engine::ByteView frame) {
    const engine::ByteView body = frame.subspan(kHeaderLength);
    if (body.size() < NetPacket::kIdsLength) {
        if (MayLogFault()) {
            engine::LogError("NetPacket skipped a frame whose body of {0} bytes has no ids", body.size());
        }
        return;
    }
    m_last_sid = body[0];
    m_last_pid = body[1];
    m_last_size = frame.size();
    m_handler(frame);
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

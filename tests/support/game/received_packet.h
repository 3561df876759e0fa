#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
#include "net/messages/message_io.h"
#include "net/transport/net_packet.h"
#include "net/transport/net_pool_manager.h"

namespace support {

/// Queues a packet as if the server had sent these body bytes, of fewer than 256; the next frame handles it.
inline void Receive(std::string_view body) {
    using namespace std::string_literals;
    std::string frame = "\xEE\xCC\0\0"s;
    frame += static_cast<char>(body.size());
    frame += "\0\0\0\0\0\0\0"s;
    frame += body;
    auto packet = std::make_unique<NetWorkUnit::NetPacket>();
    packet->UnPacket(engine::AsBytes(frame));
    NetWorkUnit::NetPoolManager::Instance().AddRecvPacket(std::move(packet));
}

/// The body of a message as the server sends it, for Receive, or as the client sends it, to compare.
template <class M>
std::string BodyOf(const M& message) {
    NetWorkUnit::NetPacket packet;
    packet.InitWrite(M::kSystem, M::kMessage, 1);
    NetWorkUnit::WriteMessage(packet, message);
    return std::string(engine::AsText(packet.Package())
                           .substr(NetWorkUnit::NetPacket::HEADER_LENGTH + sizeof(std::int32_t)));
}

/// Little-endian bytes of the given widths, to spell out a message.
class WireBytes {
public:
    template <class T>
    WireBytes& Put(T value) {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            m_text += static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
        }
        return *this;
    }
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace support

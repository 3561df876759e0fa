#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"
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

}  // namespace support

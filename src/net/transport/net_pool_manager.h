#pragma once

#include <deque>
#include <mutex>

#include "core/lifetime/singleton.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {

/// The free packets, and the received ones on their way to the main thread. Any thread may call it.
class NetPoolManager final : public GameCore::Singleton<NetPoolManager> {
public:
    static constexpr std::size_t MAX_PACKET_POOL = 32;
    /// The memory that waiting packets may take before the connection stops reading.
    static constexpr std::size_t kMaxBacklogBytes = 16 * 1024 * 1024;

    PacketPtr GetNetPacket();
    PacketPtr GetNetPacket(std::uint8_t sys_id, std::uint8_t msg_id, std::int32_t pack_series);
    void RecycleNetPacket(PacketPtr packet);

    void AddRecvPacket(PacketPtr packet);
    /// The oldest, or null. Main thread only.
    PacketPtr GetRecvPacket();
    bool IsBacklogFull() const;
    /// Drops the packets that wait.
    void OnDisconnect();
    /// A fresh start for a newly attached service.
    void AllocRecvQueue() { OnDisconnect(); }

    std::size_t RecvPacketSize() const;
    std::size_t PacketPoolSize() const;

private:
    mutable std::mutex m_lock;
    std::deque<PacketPtr> m_free;
    std::deque<PacketPtr> m_received;
    std::size_t m_backlog_bytes = 0;
};

}  // namespace NetWorkUnit

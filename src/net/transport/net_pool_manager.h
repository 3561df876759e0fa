#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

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

    /// Moves every free packet to the end of `into`, all under one lock.
    void TakeFreePackets(std::vector<PacketPtr>& into);

    void AddRecvPacket(PacketPtr packet);
    /// Queues them all under one lock, and leaves `packets` empty.
    void AddRecvPackets(std::vector<PacketPtr>& packets);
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
    /// With the lock held.
    void Queue(PacketPtr packet);
    /// Takes the packet's bytes off the backlog.
    void Forget(const NetPacket& packet);

    mutable std::mutex m_lock;
    std::deque<PacketPtr> m_free;
    std::deque<PacketPtr> m_received;
    /// Counts the disconnections. Changed under the lock.
    std::atomic<std::uint64_t> m_disconnects = 0;
    // What waits, in m_received and in m_taken.
    std::atomic<std::size_t> m_backlog_bytes = 0;
    std::atomic<std::size_t> m_waiting = 0;

    // The main thread's: what it took from m_received in one go, so that the receiving thread and it seldom
    // wait for each other, and the disconnections that had been counted then.
    std::deque<PacketPtr> m_taken;
    std::uint64_t m_taken_after = 0;
};

}  // namespace NetWorkUnit

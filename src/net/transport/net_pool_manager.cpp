#include "net/transport/net_pool_manager.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "net/transport/net_tcp.h"

namespace NetWorkUnit {
namespace {

PacketPtr TakeOldest(std::deque<PacketPtr>& queue) {
    if (queue.empty()) {
        return nullptr;
    }
    PacketPtr packet = std::move(queue.front());
    queue.pop_front();
    return packet;
}

std::size_t MemoryOf(const NetPacket& packet) {
    return sizeof packet + packet.ByteLength();
}

}  // namespace

PacketPtr NetPoolManager::GetNetPacket() {
    std::unique_lock lock(m_lock);
    PacketPtr packet = TakeOldest(m_free);
    lock.unlock();
    return packet ? std::move(packet) : std::make_unique<NetPacket>();
}

PacketPtr NetPoolManager::GetNetPacket(std::uint8_t sys_id, std::uint8_t msg_id, std::int32_t pack_series) {
    PacketPtr packet = GetNetPacket();
    packet->InitWrite(sys_id, msg_id, pack_series);
    return packet;
}

void NetPoolManager::RecycleNetPacket(PacketPtr packet) {
    packet->reset();
    const std::lock_guard lock(m_lock);
    if (m_free.size() < MAX_PACKET_POOL) {
        m_free.push_back(std::move(packet));
    }
}

void NetPoolManager::TakeFreePackets(std::vector<PacketPtr>& into) {
    const std::lock_guard lock(m_lock);
    std::ranges::move(m_free, std::back_inserter(into));
    m_free.clear();
}

void NetPoolManager::AddRecvPacket(PacketPtr packet) {
    const std::lock_guard lock(m_lock);
    Queue(std::move(packet));
}

void NetPoolManager::AddRecvPackets(std::vector<PacketPtr>& packets) {
    const std::lock_guard lock(m_lock);
    for (PacketPtr& packet : packets) {
        Queue(std::move(packet));
    }
    packets.clear();
}

void NetPoolManager::Queue(PacketPtr packet) {
    m_backlog_bytes += MemoryOf(*packet);
    ++m_waiting;
    m_received.push_back(std::move(packet));
}

PacketPtr NetPoolManager::GetRecvPacket() {
    if (m_taken_after != m_disconnects) {
        for (const PacketPtr& dropped : std::exchange(m_taken, {})) {
            Forget(*dropped);
        }
    }
    // An idle frame, which is most, takes no lock.
    if (m_taken.empty() && m_waiting != 0) {
        const std::lock_guard lock(m_lock);
        std::swap(m_taken, m_received);
        m_taken_after = m_disconnects;
    }
    PacketPtr packet = TakeOldest(m_taken);
    if (packet) {
        Forget(*packet);
        NetTCP::LogPacket.CallIfSet(0, packet.get());
    }
    return packet;
}

void NetPoolManager::Forget(const NetPacket& packet) {
    m_backlog_bytes -= MemoryOf(packet);
    --m_waiting;
}

bool NetPoolManager::IsBacklogFull() const {
    return m_backlog_bytes >= kMaxBacklogBytes;
}

void NetPoolManager::OnDisconnect() {
    const std::lock_guard lock(m_lock);
    for (const PacketPtr& dropped : std::exchange(m_received, {})) {
        Forget(*dropped);
    }
    ++m_disconnects;
}

std::size_t NetPoolManager::RecvPacketSize() const {
    return m_waiting;
}

std::size_t NetPoolManager::PacketPoolSize() const {
    const std::lock_guard lock(m_lock);
    return m_free.size();
}

}  // namespace NetWorkUnit

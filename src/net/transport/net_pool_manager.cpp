#include "net/transport/net_pool_manager.h"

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

void NetPoolManager::AddRecvPacket(PacketPtr packet) {
    const std::lock_guard lock(m_lock);
    m_backlog_bytes += MemoryOf(*packet);
    m_received.push_back(std::move(packet));
}

PacketPtr NetPoolManager::GetRecvPacket() {
    std::unique_lock lock(m_lock);
    PacketPtr packet = TakeOldest(m_received);
    if (packet) {
        m_backlog_bytes -= MemoryOf(*packet);
        lock.unlock();
        NetTCP::LogPacket.CallIfSet(0, packet.get());
    }
    return packet;
}

bool NetPoolManager::IsBacklogFull() const {
    const std::lock_guard lock(m_lock);
    return m_backlog_bytes >= kMaxBacklogBytes;
}

void NetPoolManager::OnDisconnect() {
    const std::lock_guard lock(m_lock);
    m_received.clear();
    m_backlog_bytes = 0;
}

std::size_t NetPoolManager::RecvPacketSize() const {
    const std::lock_guard lock(m_lock);
    return m_received.size();
}

std::size_t NetPoolManager::PacketPoolSize() const {
    const std::lock_guard lock(m_lock);
    return m_free.size();
}

}  // namespace NetWorkUnit

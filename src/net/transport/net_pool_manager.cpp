/*
 * Carries received frames to the main thread in batches, and keeps a small pool of free packets.
 * Batches wait in a queue under the lock, move in one go to the main thread's own list, are read
 * there in place, and can return as spares at a later take. A count of disconnections tells the
 * main thread when what it took is stale.
 */
#include "net/transport/net_pool_manager.h"

#include <utility>

namespace NetWorkUnit {

PacketPtr NetPoolManager::GetNetPacket() {
    std::unique_lock lock(m_lock);
    if (m_free.empty()) {
        lock.unlock();
        return std::make_unique<NetPacket>();
    }
    PacketPtr packet = std::move(m_free.front());
    m_free.pop_front();
    return packet;
}

PacketPtr NetPoolManager::GetNetPacket(std::uint8_t sys_id, std::uint8_t msg_id, std::int32_t pack_series) {
    PacketPtr packet = GetNetPacket();
    packet->InitWrite(sys_id, msg_id, pack_series);
    return packet;
}

void NetPoolManager::RecycleNetPacket(PacketPtr packet) {
    // Reset before locking, so that the lock covers only the push. With 32 packets already free,
    // this one is destroyed on return.
    packet->reset();
    const std::lock_guard lock(m_lock);
    if (m_free.size() < MAX_PACKET_POOL) {
        m_free.push_back(std::move(packet));
    }
}

void NetPoolManager::AddRecvPacket(PacketPtr packet) {
    FrameBatch batch;
    batch.Add(packet->Package());
    RecycleNetPacket(std::move(packet));
    AddRecvFrames(batch);
}

void NetPoolManager::AddRecvFrames(FrameBatch& batch) {
    if (batch.IsEmpty()) {
        return;
    }
    const std::lock_guard lock(m_lock);
    Queue(std::exchange(batch, {}));
    if (!m_spare.empty()) {
        batch = std::move(m_spare.back());
        m_spare.pop_back();
    }
}

void NetPoolManager::Queue(FrameBatch&& batch) {
    m_backlog_bytes += batch.Memory();
    m_queued += batch.Count();
    m_received.push_back(std::move(batch));
}

bool NetPoolManager::TakeNext(NetPacket& into) {
    // The message before, which may have been the last of its batch, is done with.
    while (!TakenAllDone() && m_next_end == m_last_end) {
        Finish(std::move(m_taken[m_taken_first++]));
        StartFront();
    }
    // The connection ended after the last take: what is left of that take is dropped here, since
    // OnDisconnect leaves m_taken to the main thread.
    if (m_taken_after != m_disconnects) {
        while (!TakenAllDone()) {
            Finish(std::move(m_taken[m_taken_first++]));
        }
        StartFront();
        m_taken_left.store(0, std::memory_order_relaxed);
    }
    // An idle frame, which is most, takes no lock.
    if (TakenAllDone() && m_queued != 0) {
        m_taken.clear();
        m_taken_first = 0;
        const std::lock_guard lock(m_lock);
        std::swap(m_taken, m_received);
        m_taken_left.store(m_queued.exchange(0), std::memory_order_relaxed);
        // Read under the same lock as the swap: an earlier disconnection has already emptied
        // m_received, and a later one changes the count, which the check above then notices.
        m_taken_after = m_disconnects;
        for (FrameBatch& done : m_done) {
            if (m_spare.size() < kSpareBatches) {
                m_spare.push_back(std::move(done));
            }
        }
        m_done.clear();
        StartFront();
    }
    if (m_next_end == m_last_end) {
        return false;
    }
    HandOut(into);
    return true;
}

void NetPoolManager::StartFront() {
    if (TakenAllDone()) {
        m_front_bytes = nullptr;
        m_next_end = m_last_end = nullptr;
        return;
    }
    const FrameBatch& front = m_taken[m_taken_first];
    m_front_bytes = front.Bytes();
    m_next_end = front.Ends();
    // There is one entry more than there are frames: with 0, 10, 25 the two frames take 10 and 15
    // bytes, and m_last_end points at the 25.
    m_last_end = m_next_end + front.Count();
}

void NetPoolManager::Finish(FrameBatch&& batch) {
    m_backlog_bytes -= batch.Memory();
    batch.Clear();
    m_done.push_back(std::move(batch));
}

bool NetPoolManager::IsBacklogFull() const {
    // Queueing refuses nothing, so a batch can take the backlog past this limit; the connection
    // asks between its reads and waits until enough batches are finished.
    return m_backlog_bytes >= kMaxBacklogBytes;
}

bool NetPoolManager::HoldsOffReading() {
    if (!IsBacklogFull()) {
        return false;
    }
    ++m_held_off_reads;
    return true;
}

void NetPoolManager::OnDisconnect() {
    const std::lock_guard lock(m_lock);
    for (const FrameBatch& dropped : m_received) {
        m_backlog_bytes -= dropped.Memory();
        m_queued -= dropped.Count();
    }
    m_received.clear();
    ++m_disconnects;
}

std::size_t NetPoolManager::RecvPacketSize() const {
    return m_queued + m_taken_left.load(std::memory_order_relaxed);
}

std::size_t NetPoolManager::PacketPoolSize() const {
    const std::lock_guard lock(m_lock);
    return m_free.size();
}

}  // namespace NetWorkUnit

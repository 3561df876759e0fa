#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

#include "core/lifetime/singleton.h"
#include "net/transport/frame_batch.h"
#include "net/transport/net_packet.h"
#include "net/transport/net_tcp.h"

namespace NetWorkUnit {

/// The free packets, and the received messages on their way to the main thread. Any thread may call it.
class NetPoolManager final : public GameCore::Singleton<NetPoolManager> {
public:
    static constexpr std::size_t MAX_PACKET_POOL = 32;
    /// The memory that waiting messages may take before the connection stops reading.
    static constexpr std::size_t kMaxBacklogBytes = std::size_t{16} * 1024 * 1024;

    PacketPtr GetNetPacket();
    PacketPtr GetNetPacket(std::uint8_t sys_id, std::uint8_t msg_id, std::int32_t pack_series);
    void RecycleNetPacket(PacketPtr packet);

    /// Queues the packet's message and recycles the packet.
    void AddRecvPacket(PacketPtr packet);
    /// Queues the frames of `batch` under one lock, and leaves it empty, with room from an earlier batch.
    void AddRecvFrames(FrameBatch& batch);
    /// Makes `into` the oldest received message, which it reads where it lies until the next call. False
    /// when none waits. Main thread only. Inline, since it runs for every message.
    [[gnu::always_inline]] bool GetRecvPacket(NetPacket& into) {
        // Most calls hand out the next message of the batch that the calls before handed out.
        if (m_next_end != m_last_end && m_taken_after == m_disconnects.load(std::memory_order_relaxed))
            [[likely]] {
            HandOut(into);
            return true;
        }
        return TakeNext(into);
    }
    bool IsBacklogFull() const;
    /// Asked by the connection before each read: true, and counted, when it has to wait.
    bool HoldsOffReading();
    /// How often the connection has waited for the backlog to shrink.
    std::uint64_t HeldOffReads() const { return m_held_off_reads; }
    /// Drops the messages that wait.
    void OnDisconnect();
    /// A fresh start for a newly attached service.
    void AllocRecvQueue() { OnDisconnect(); }

    /// Exact on the main thread; elsewhere it may be off for a moment while the main thread takes a batch.
    std::size_t RecvPacketSize() const;
    std::size_t PacketPoolSize() const;

private:
    /// Batches kept for reuse when their frames are done.
    static constexpr std::size_t kSpareBatches = 4;

    /// With the lock held.
    void Queue(FrameBatch&& batch);
    /// Whether every batch of m_taken is done with.
    bool TakenAllDone() const { return m_taken_first == m_taken.size(); }
    /// GetRecvPacket when the first batch of m_taken is done with, or there is none, or the connection
    /// ended.
    bool TakeNext(NetPacket& into);
    /// The next message of the first batch of m_taken not done with.
    [[gnu::always_inline]] void HandOut(NetPacket& into) {
        // Handed out before it is read, so that a frame that does not read is dropped rather than offered
        // again.
        const std::uint32_t* const begin = m_next_end++;
        const engine::ByteView frame{m_front_bytes + *begin, begin[1] - *begin};
        m_taken_left.store(m_taken_left.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        into.ReadInPlace(frame);
        NetTCP::LogPacket.CallIfSet(0, &into);
    }
    /// Takes the batch off the backlog and keeps it for reuse. Main thread only.
    void Finish(FrameBatch&& batch);
    /// Points the next message at the start of the first batch of m_taken, or at none.
    void StartFront();

    mutable std::mutex m_lock;
    std::deque<PacketPtr> m_free;
    // The batches on their way, and those that the main thread took, are vectors that trade places at each
    // take, so that their room is kept and a steady stream of messages allocates nothing.
    std::vector<FrameBatch> m_received;
    std::vector<FrameBatch> m_spare;
    /// Counts the disconnections. Changed under the lock.
    std::atomic<std::uint64_t> m_disconnects = 0;
    // What waits, in m_received and in m_taken: bytes held; and the messages of m_received, changed under
    // the lock.
    std::atomic<std::size_t> m_backlog_bytes = 0;
    std::atomic<std::size_t> m_queued = 0;
    std::atomic<std::uint64_t> m_held_off_reads = 0;

    // The main thread's: what it took from m_received in one go, so that the receiving thread and it seldom
    // wait for each other; the next message of its first batch, which is kept when all of its messages are
    // out until the next call, since the last of them is read in place; the batches done with, which go
    // back at the next take; and the disconnections that had been counted then. The batches of m_taken
    // before m_taken_first are done with: moved out, left empty.
    std::vector<FrameBatch> m_taken;
    std::size_t m_taken_first = 0;
    /// The bytes of the first batch of m_taken not done with; where the next message of it begins, among the
    /// ends of its frames; and its last end, where that is when all are out. All null without a batch.
    const std::uint8_t* m_front_bytes = nullptr;
    const std::uint32_t* m_next_end = nullptr;
    const std::uint32_t* m_last_end = nullptr;
    /// The messages of m_taken not handed out yet. Written by the main thread alone, so that a message costs
    /// no locked instruction; atomic only for a reader on another thread.
    std::atomic<std::size_t> m_taken_left = 0;
    std::vector<FrameBatch> m_done;
    std::uint64_t m_taken_after = 0;
};

}  // namespace NetWorkUnit

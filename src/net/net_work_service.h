#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/loop/loop_able.h"
#include "engine/base/delegate.h"
#include "net/transport/net_error.h"
#include "net/transport/net_packet.h"

namespace GameCore {
class Looper;
}

namespace NetWorkUnit {

class NetPoolManager;
class NetTCP;
class NetworkManagerBase;

/// The main thread's side of the server connection: it numbers and sends packets, and as a member of the
/// service loop hands out the received ones. Connections come and go under it.
class NetWorkService final : public engine::Object, public GameCore::ILoopAble {
public:
    using NetEventDelegate = engine::Delegate<void(NetWorkService&)>;
    using NetErrorEventDelegate = engine::Delegate<void(NetWorkService&, const NetErrorEvent&)>;
    /// Setting the flag ends this frame's dispatch. The packet is the next message's after the call.
    using SysHandle = engine::Delegate<void(NetWorkService&, NetPacket&, bool& is_expensive)>;

    /// The milliseconds of a frame after which no further packet is dispatched.
    static constexpr int MAX_TIME_SLICE = 30;

    // All four are called on the main thread.
    static inline NetEventDelegate s_OnConnected;
    static inline NetEventDelegate s_OnCommunicated;
    static inline NetErrorEventDelegate s_OnSocketError;
    static inline SysHandle OnRecvPacketHandler;

    /// Above 0, the seconds between two sent, or two dispatched, packets: a slow line to try things on.
    static inline float FakeLatencyUP = 0;
    static inline float FakeLatencyDown = 0;

    explicit NetWorkService(std::uint32_t id = 0);
    ~NetWorkService() override;

    /// Replaces the connection. A failure arrives as an error event.
    void Connect(const std::string& address, int port);
    void Disconnect();

    /// Takes the next sequence number, whether or not the packet is ever sent.
    PacketPtr CreatePacket(std::uint8_t sys_id, std::uint8_t msg_id);
    /// Drops the packet when there is no connection, and with an error when a write to it was refused.
    void SendPacket(PacketPtr packet);

    /// Answers, later and on the main thread, whether the connection of this moment is still the current
    /// one: what it announced is then still news.
    std::function<bool()> StillCurrent() const;

    std::uint32_t ID() const { return m_id; }
    std::string IPAddress() const;
    int Port() const;
    /// In scaled time.
    float LastRecvTime() const { return m_last_recv_time; }
    /// The real time, in milliseconds, at which the packet being dispatched was taken.
    std::int64_t DispatchTick() const { return m_dispatch_tick; }

    void OnUpdate() override;
    void OnDestroy() override { Disconnect(); }

private:
    /// From any thread: the listener hears it on the main thread, while that connection is still the current
    /// one.
    template <class Listener, class... Args>
    static void Announce(const Listener* listener, engine::Handle<NetWorkService> service,
                         std::uint64_t connection, Args... args);
    void SendPacketLantency();
    void BroadcastPacketLoopLantency();
    void BroadcastPacketLoop();
    /// Dispatches the oldest packet of the pool, which was taken at `tick` and scaled time `now`, to the
    /// receive handler of the moment. False when none waited, or when it ends the frame's dispatch.
    [[gnu::always_inline]] bool BroadcastPacket(NetPoolManager& pool, std::int64_t tick, float now);
    /// Takes up the receive handler that replaced the one before.
    [[gnu::noinline]] void FollowHandler();
    void SendNow(PacketPtr packet);

    std::uint32_t m_id;
    std::unique_ptr<NetTCP> m_connection;
    /// Counts the connections made and dropped.
    std::uint64_t m_connection_serial = 0;
    std::int32_t m_pack_series = 0;
    float m_last_recv_time = 0;
    std::int64_t m_dispatch_tick = 0;
    std::deque<PacketPtr> m_delayed_sends;
    /// A copy of the receive handler, which lasts through its call even when the handler is replaced in it.
    SysHandle m_handler;
    /// The network manager that m_handler hands packets to, which the dispatch calls straight; or null.
    NetworkManagerBase* m_manager = nullptr;
    /// Each received message in turn, while it is dispatched.
    NetPacket m_dispatched;
    float m_last_delayed_send = 0;
    float m_last_delayed_dispatch = 0;
};

/// For a scene that is tried without start-up: a service loop with the event bus and a new service, which
/// becomes the network manager's.
engine::Handle<GameCore::Looper> CreateLooperForTest();

}  // namespace NetWorkUnit

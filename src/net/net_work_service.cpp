#include "net/net_work_service.h"

#include "core/loop/looper.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/coarse_ticker.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "net/network_manager.h"
#include "net/transport/net_pool_manager.h"
#include "net/transport/net_tcp.h"

namespace NetWorkUnit {
namespace {

/// Restarts the wait when it is over.
bool HasWaited(float& since, float seconds) {
    if (engine::Time::Now() - since < seconds) {
        return false;
    }
    since = engine::Time::Now();
    return true;
}

}  // namespace

NetWorkService::NetWorkService(std::uint32_t id) : m_id(id) {}

template <class Listener, class... Args>
void NetWorkService::Announce(const Listener* listener, engine::Handle<NetWorkService> service,
                              std::uint64_t connection, Args... args) {
    engine::PostToMainThread([=] {
        // A connection that has been replaced or dropped meanwhile speaks for nobody.
        if (service && service->m_connection_serial == connection) {
            listener->CallIfSet(*service, args...);
        }
    });
}

NetWorkService::~NetWorkService() = default;

void NetWorkService::Connect(const std::string& address, int port) {
    Disconnect();
    const engine::Handle<NetWorkService> self = this;
    const std::uint64_t serial = ++m_connection_serial;
    m_connection = std::make_unique<NetTCP>(NetTCP::Callbacks{
        .on_connected = [self, serial] { Announce(&s_OnConnected, self, serial); },
        .on_communicated = [self, serial] { Announce(&s_OnCommunicated, self, serial); },
        .on_disconnect = [] { NetPoolManager::Instance().OnDisconnect(); },
        .on_error = [self,
                     serial](const NetErrorEvent& error) { Announce(&s_OnSocketError, self, serial, error); },
    });
    m_connection->Connect(address, port);
}

void NetWorkService::Disconnect() {
    ++m_connection_serial;
    if (const std::unique_ptr<NetTCP> connection = std::move(m_connection)) {
        connection->Disconnect();
    }
}

PacketPtr NetWorkService::CreatePacket(std::uint8_t sys_id, std::uint8_t msg_id) {
    m_pack_series = engine::WrappingAdd(m_pack_series, 1);
    return NetPoolManager::Instance().GetNetPacket(sys_id, msg_id, m_pack_series);
}

void NetWorkService::SendPacket(PacketPtr packet) {
    if (!packet->IsValid()) {
        engine::LogError("packet {0} {1} was not sent: a write to it was refused", packet->SysId,
                         packet->MsgId);
        NetPoolManager::Instance().RecycleNetPacket(std::move(packet));
    } else if (FakeLatencyUP > 0) {
        m_delayed_sends.push_back(std::move(packet));
    } else {
        SendNow(std::move(packet));
    }
}

std::function<bool()> NetWorkService::StillCurrent() const {
    return [service = engine::Handle<const NetWorkService>(this), serial = m_connection_serial] {
        return service && service->m_connection_serial == serial;
    };
}

std::string NetWorkService::IPAddress() const {
    return m_connection ? m_connection->Address() : "";
}

int NetWorkService::Port() const {
    return m_connection ? m_connection->Port() : 0;
}

void NetWorkService::OnUpdate() {
    SendPacketLantency();
    if (FakeLatencyDown > 0) {
        BroadcastPacketLoopLantency();
    } else {
        BroadcastPacketLoop();
    }
}

void NetWorkService::SendPacketLantency() {
    if (!m_delayed_sends.empty() && HasWaited(m_last_delayed_send, FakeLatencyUP)) {
        PacketPtr packet = std::move(m_delayed_sends.front());
        m_delayed_sends.pop_front();
        SendNow(std::move(packet));
    }
}

void NetWorkService::BroadcastPacketLoopLantency() {
    if (HasWaited(m_last_delayed_dispatch, FakeLatencyDown)) {
        BroadcastPacket(NetPoolManager::Instance(), engine::Time::CoarseTickMilliseconds(),
                        engine::Time::Now());
    }
}

void NetWorkService::BroadcastPacketLoop() {
    // Each packet notes the tick, so it is the cheap one: the budget may run over by a few milliseconds. The
    // ticker works the tick out only when the clock has moved, which is seldom from one packet to the next.
    engine::Time::CoarseTicker ticker;
    std::int64_t tick = ticker.Read();
    const std::int64_t deadline = tick + MAX_TIME_SLICE;
    // The pool lives as long as the process: it is looked up once a frame, not once a packet.
    NetPoolManager& pool = NetPoolManager::Instance();
    // Bytes that arrived since the receiving thread last ran are read here rather than a frame later, which
    // matters most when the machine is too busy to schedule that thread soon.
    if (m_connection && pool.RecvPacketSize() == 0) {
        m_connection->ReceiveWaiting();
    }
    // Scaled time stands still through the frame's step.
    const float now = engine::Time::Now();
    while (BroadcastPacket(pool, tick, now)) {
        // The tick was before the deadline, and mostly stands still from one packet to the next.
        if (ticker.ReadMoved(tick)) [[unlikely]] {
            if (tick >= deadline) {
                break;
            }
        }
    }
}

bool NetWorkService::BroadcastPacket(NetPoolManager& pool, std::int64_t tick, float now) {
    if (!pool.GetRecvPacket(m_dispatched)) {
        return false;
    }
    // A handler replaced in the call before takes this packet.
    if (m_handler.GetTarget() != OnRecvPacketHandler.GetTarget()) [[unlikely]] {
        FollowHandler();
    }
    m_last_recv_time = now;
    m_dispatch_tick = tick;
    // As engine::Guarded does, written out so that the call stays inline in the loop.
    try {
        if (m_manager) [[likely]] {
            return !m_manager->ReceivePacket(m_dispatched, tick);
        }
        bool is_expensive = false;
        if (SysHandle::Target* const target = m_handler.GetTarget()) {
            target->Call(*this, m_dispatched, is_expensive);
        }
        return !is_expensive;
    } catch (const std::exception& error) {
        engine::LogException(error);
        return false;
    }
}

void NetWorkService::FollowHandler() {
    m_handler = OnRecvPacketHandler;
    m_manager = NetworkManagerBase::OwnerOf(m_handler);
}

void NetWorkService::SendNow(PacketPtr packet) {
    if (m_connection) {
        m_connection->SendSync(std::move(packet));
    }
}

engine::Handle<GameCore::Looper> CreateLooperForTest() {
    const auto service = engine::MakeShared<NetWorkService>();
    NetworkManager::Instance().SetNetWorkService(service);
    const auto looper = GameCore::Looper::Create();
    looper->AddLoopAble(&GameCore::MsgDispatcher::Instance());
    looper->AddLoopAble(service.get());
    return looper;
}

}  // namespace NetWorkUnit

#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/base/immortal.h"
#include "engine/base/value.h"
#include "net/net_work_service.h"
#include "net/transport/net_packet.h"

namespace NetWorkUnit {

/// The network front of game code and scripts. A received packet is offered to the script codec first, and
/// to the native handler of its two ids second. Main thread only.
class NetworkManagerBase : public engine::Object {
public:
    enum class eSocketHelperState { eDisconnected, eConnecting, eConnected, eCommunication };

    /// Must not keep the packet.
    using OnSocketReceviePacketHandler = engine::Delegate<void(NetPacket&)>;
    /// Answers whether it took the packet.
    using OnSocketReceviePacketDelegate = engine::Delegate<bool(NetPacket&, bool& is_expensive)>;
    using OnSocketErrorEventDelegate =
        engine::Delegate<void(const std::string& type, const std::string& code, const std::string& message)>;
    using OnSocketTimeoutDelegate = engine::Delegate<void(std::uint32_t, std::uint32_t, float, float)>;

    /// Listens to the connection's events on the bus, and has every service report there.
    NetworkManagerBase();
    NetworkManagerBase(const NetworkManagerBase&) = delete;
    NetworkManagerBase& operator=(const NetworkManagerBase&) = delete;
    /// Takes its receive handler out of the service.
    ~NetworkManagerBase() override;

    void SetNetWorkService(engine::Shared<NetWorkService> service);
    engine::Shared<NetWorkService> GetNetWorkService() const { return m_service; }

    // These raise NullError until a service is set.
    void Connect(const std::string& address, int port);
    void Disconnect();
    void DisconnectAll() { Disconnect(); }
    PacketPtr CreatePacket(std::uint8_t sys_id, std::uint8_t msg_id);
    /// Ignores null.
    void SendPacket(PacketPtr packet);

    /// Replaces the pair's earlier handler.
    void Register(std::uint8_t sys_id, std::uint8_t msg_id, OnSocketReceviePacketHandler handler);

    void SetOnSocketCommunicateDelegate(engine::Action callback);
    void SetOnSocketErrorEventDelegate(OnSocketErrorEventDelegate callback);
    void SetOnSocketReceviePacketDelegate(OnSocketReceviePacketDelegate callback);
    void SetOnSocketTimeoutDelegate(OnSocketTimeoutDelegate callback);

    /// Tells the scripts when the last latency request went out and how long ago that is: in unix seconds,
    /// and then in real time.
    void OnSocketTimeout(std::uint32_t last_send, std::uint32_t timeout, float real_last_send,
                         float real_timeout) const;

    /// The manager whose own receive handler `handler` is, while it is alive; null for any other handler.
    static NetworkManagerBase* OwnerOf(const NetWorkService::SysHandle& handler);

    /// Routes a received packet, taken at `tick`, to the script codec or to its native handler. Answers
    /// whether it ends the frame's dispatch. Inline, since it runs for every packet.
    [[gnu::always_inline]] bool ReceivePacket(NetPacket& packet, std::int64_t tick) {
        m_last_recv_tick = tick;
        if (m_takes_detour) [[unlikely]] {
            return m_has_retired ? ReleaseRetiredAndReceive(packet) : Receive(packet);
        }
        Dispatch(packet);
        return false;
    }

    eSocketHelperState SocketState() const { return m_state; }
    const std::string& ServerIP() const { return m_server_ip; }
    int ServerPort() const { return m_server_port; }
    /// In real time.
    float LastRecvTime() const { return static_cast<float>(static_cast<double>(m_last_recv_tick) / 1000); }

private:
    /// What the manager puts in the service's receive handler: the service finds its manager through it and
    /// calls that straight.
    class Receiver;

    /// Drops the handlers and codecs that were replaced before this packet, then receives it. Answers
    /// whether the packet ends the frame's dispatch.
    [[gnu::noinline]] bool ReleaseRetiredAndReceive(NetPacket& packet);
    /// The packet's way on once the replaced handlers are dropped.
    bool Receive(NetPacket& packet);
    /// To the native handler of the packet's two ids. Inline, since it runs for every packet.
    [[gnu::always_inline]] void Dispatch(NetPacket& packet) {
        const SystemHandlers* const system = m_handlers[packet.SysId].get();
        OnSocketReceviePacketHandler::Target* const handler =
            system ? (*system)[packet.MsgId].GetTarget() : nullptr;
        if (!handler) [[unlikely]] {
            WarnUnhandled(packet);
            return;
        }
        // Without a hold of its own, since this runs for every packet: a handler replaced while it runs is
        // retired, not destroyed.
        handler->Call(packet);
    }
    /// Offers the packet to the script codec, and to the native handler when the codec leaves it. Apart from
    /// the dispatch without a codec, which then needs no frame of its own.
    [[gnu::noinline]] bool OfferToCodec(OnSocketReceviePacketDelegate::Target& codec, NetPacket& packet);
    [[gnu::noinline, gnu::cold]] static void WarnUnhandled(const NetPacket& packet);
    void OnSocketConnect(const engine::Values& args);
    void OnSocketCommunicate(const engine::Values& args);
    void OnSocketErrorEvent(const engine::Values& args);

    /// The handlers of one system, by message id.
    using SystemHandlers = std::array<OnSocketReceviePacketHandler, 256>;

    /// Keeps m_takes_detour true while there is a codec or a replaced handler or codec.
    void UpdateDetour() { m_takes_detour = m_has_retired || m_script_codec; }

    // What every packet reads or writes first, side by side.
    /// Whether a packet meets the script codec or replaced handlers before its native handler: one test for
    /// every packet that meets neither.
    bool m_takes_detour = false;
    /// Whether either list of replaced handlers and codecs holds any.
    bool m_has_retired = false;
    /// The dispatch tick of the last packet received, in milliseconds.
    std::int64_t m_last_recv_tick = 0;
    OnSocketReceviePacketDelegate m_script_codec;
    /// By system id, then message id: found with two loads for every packet. Systems without a handler
    /// have no table.
    std::array<std::unique_ptr<SystemHandlers>, 256> m_handlers;

    engine::Shared<NetWorkService> m_service;
    /// Replaced handlers, one of which may be running: they last until the next packet.
    std::vector<OnSocketReceviePacketHandler> m_retired_handlers;
    engine::Action m_on_communicate;
    OnSocketErrorEventDelegate m_on_error;
    std::vector<OnSocketReceviePacketDelegate> m_retired_codecs;
    OnSocketTimeoutDelegate m_on_timeout;
    eSocketHelperState m_state = eSocketHelperState::eDisconnected;
    std::string m_server_ip;
    int m_server_port = 0;
};

/// The one network manager.
class NetworkManager final : public NetworkManagerBase {
public:
    /// Made on first use.
    static NetworkManager& Instance() {
        std::unique_ptr<NetworkManager>& made = Made();
        if (!made) [[unlikely]] {
            made = std::make_unique<NetworkManager>();
        }
        return *made;
    }
    /// Disconnects the manager and destroys it, with its handlers and its service: the next Instance()
    /// makes a new one, wired to the bus of that moment. For a process that goes on to another game; no
    /// reference to the old one may be left.
    static void Renew();

private:
    static std::unique_ptr<NetworkManager>& Made() {
        return engine::Immortal<std::unique_ptr<NetworkManager>>();
    }
};

}  // namespace NetWorkUnit

/*
 * Ties the service's static hooks to the event bus and to the packet handlers. Connection events
 * go from the service onto the bus and come back to the listeners here, which set the state and
 * then call the script callbacks. Received packets skip the bus: they are offered to the script
 * codec if one is set, and otherwise go to the handlers registered by system and message id.
 * Callbacks replaced along the way are kept until a later packet, because one of them may be
 * running. A service must be set before connecting, disconnecting or creating packets.
 */
#include "net/network_manager.h"

#include <utility>

#include "core/loop/msg_dispatcher.h"
#include "engine/base/enum_names.h"
#include "engine/base/log.h"
#include "net/net_work_service.h"
#include "net/transport/net_pool_manager.h"

namespace NetWorkUnit {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

/// Of an error event, which holds the service and the error. Null for any other arguments.
const NetErrorEvent* ErrorOf(const engine::Values& args) {
    if (args.size() != 2 || !args[1].Is<engine::ObjectRef>()) {
        return nullptr;
    }
    // Also null when the object is of another type. The result points into an object that the
    // arguments hold, so it must not be kept beyond them.
    return dynamic_cast<const NetErrorEvent*>(args[1].As<engine::ObjectRef>().Get());
}

}  // namespace

// Stands behind the service's receive delegate and has a type of its own, by which OwnerOf
// recognises a manager's handler and finds the manager.
class NetworkManagerBase::Receiver final : public NetWorkService::SysHandle::Target {
public:
    explicit Receiver(NetworkManagerBase* manager) : m_manager(manager) {}

    /// For a service that does not call the manager straight.
    void Call(NetWorkService& service, NetPacket& packet, bool& is_expensive) override {
        // The flag is only ever raised here, so a value the caller already set stays.
        if (m_manager && m_manager->ReceivePacket(packet, service.DispatchTick())) {
            is_expensive = true;
        }
    }

    bool IsAlive() const override { return static_cast<bool>(m_manager); }

    NetworkManagerBase* Manager() const { return m_manager ? &*m_manager : nullptr; }

private:
    engine::Handle<NetworkManagerBase> m_manager;
};

NetworkManagerBase::NetworkManagerBase() {
    using enum GlobalEventType;
    MsgDispatcher::AddEventListener(SOCKET_ERROR_EVENT, {this, &NetworkManagerBase::OnSocketErrorEvent});
    MsgDispatcher::AddEventListener(SOCKET_CONNECT, {this, &NetworkManagerBase::OnSocketConnect});
    MsgDispatcher::AddEventListener(SOCKET_COMMUNICATE, {this, &NetworkManagerBase::OnSocketCommunicate});

    // Without what a method delegate does to keep a shared object alive: the manager takes it out when it
    // goes.
    NetWorkService::OnRecvPacketHandler = NetWorkService::SysHandle(std::make_shared<Receiver>(this));
    // An event that waits on the bus while the scripts reconnect belongs to the connection before.
    NetWorkService::s_OnConnected = [](NetWorkService& service) {
        // These hooks capture no manager, so they stay valid after this one is gone. StillCurrent
        // notes the connection at the moment of queuing.
        MsgDispatcher::SendMessageDelay(SOCKET_CONNECT, {&service}, service.StillCurrent());
    };
    NetWorkService::s_OnCommunicated = [](NetWorkService& service) {
        MsgDispatcher::SendMessageDelay(SOCKET_COMMUNICATE, {&service}, service.StillCurrent());
    };
    NetWorkService::s_OnSocketError = [](NetWorkService& service, const NetErrorEvent& error) {
        // The error is copied into a shared object because the reference need not last until the
        // bus delivers the event.
        MsgDispatcher::SendMessageDelay(
            SOCKET_ERROR_EVENT, {&service, engine::MakeShared<NetErrorEvent>(error)}, service.StillCurrent());
    };
}

NetworkManagerBase::~NetworkManagerBase() {
    // If another handler has been installed since, such as a later manager's, it must stay in
    // place.
    if (OwnerOf(NetWorkService::OnRecvPacketHandler) == this) {
        NetWorkService::OnRecvPacketHandler = nullptr;
    }
}

// Null for an empty delegate, for a handler of another type, and for a receiver whose manager is
// gone.
NetworkManagerBase* NetworkManagerBase::OwnerOf(const NetWorkService::SysHandle& handler) {
    const auto* const receiver = dynamic_cast<const Receiver*>(handler.GetTarget());
    return receiver ? receiver->Manager() : nullptr;
}

void NetworkManagerBase::SetNetWorkService(engine::Shared<NetWorkService> service) {
    m_service = std::move(service);
    NetPoolManager::Instance().AllocRecvQueue();
}

void NetworkManagerBase::Connect(const std::string& address, int port) {
    m_state = eSocketHelperState::eConnecting;
    m_server_ip = address;
    m_server_port = port;
    m_service->Connect(address, port);
}

void NetworkManagerBase::Disconnect() {
    // Events still queued for the dropped connection fail their StillCurrent test, so they do not
    // change this state afterwards.
    m_state = eSocketHelperState::eDisconnected;
    m_service->Disconnect();
}

PacketPtr NetworkManagerBase::CreatePacket(std::uint8_t sys_id, std::uint8_t msg_id) {
    return m_service->CreatePacket(sys_id, msg_id);
}

void NetworkManagerBase::SendPacket(PacketPtr packet) {
    if (packet) {
        m_service->SendPacket(std::move(packet));
    }
}

void NetworkManagerBase::Register(std::uint8_t sys_id, std::uint8_t msg_id,
                                  OnSocketReceviePacketHandler handler) {
    // A system's table is made at its first registration, so unused system ids cost one null
    // pointer.
    std::unique_ptr<SystemHandlers>& system = m_handlers[sys_id];
    if (!system) {
        system = std::make_unique<SystemHandlers>();
    }
    OnSocketReceviePacketHandler& cell = (*system)[msg_id];
    if (cell) {
        // A handler may register its own successor while it runs, so the old one is set aside
        // rather than destroyed here.
        m_retired_handlers.push_back(std::move(cell));
        m_has_retired = true;
        UpdateDetour();
    }
    cell = std::move(handler);
}

void NetworkManagerBase::SetOnSocketCommunicateDelegate(engine::Action callback) {
    m_on_communicate = std::move(callback);
}

void NetworkManagerBase::SetOnSocketErrorEventDelegate(OnSocketErrorEventDelegate callback) {
    m_on_error = std::move(callback);
}

void NetworkManagerBase::SetOnSocketReceviePacketDelegate(OnSocketReceviePacketDelegate callback) {
    // The codec that is replaced may be the one running: it lasts until the next packet.
    m_retired_codecs.push_back(std::exchange(m_script_codec, std::move(callback)));
    m_has_retired = true;
    UpdateDetour();
}

void NetworkManagerBase::SetOnSocketTimeoutDelegate(OnSocketTimeoutDelegate callback) {
    m_on_timeout = std::move(callback);
}

void NetworkManagerBase::OnSocketTimeout(std::uint32_t last_send, std::uint32_t timeout, float real_last_send,
                                         float real_timeout) const {
    m_on_timeout.CallIfSet(last_send, timeout, real_last_send, real_timeout);
}

bool NetworkManagerBase::ReleaseRetiredAndReceive(NetPacket& packet) {
    // The flag is cleared before the packet is handled: a callback replaced during Receive raises
    // it again, and clearing it afterwards would lose that. The lists are emptied first too, so
    // what this packet retires lasts beyond its own call.
    m_has_retired = false;
    UpdateDetour();
    m_retired_codecs.clear();
    m_retired_handlers.clear();
    return Receive(packet);
}

// True asks the service to end this frame's dispatch. Without a codec that never happens here.
bool NetworkManagerBase::Receive(NetPacket& packet) {
    if (OnSocketReceviePacketDelegate::Target* const codec = m_script_codec.GetTarget()) {
        return OfferToCodec(*codec, packet);
    }
    Dispatch(packet);
    return false;
}

bool NetworkManagerBase::OfferToCodec(OnSocketReceviePacketDelegate::Target& codec, NetPacket& packet) {
    bool is_expensive = false;
    // A codec that returns false leaves the packet to the registered handlers. Its flag counts
    // either way: false with the flag raised still dispatches the packet, then ends the frame.
    if (!codec.Call(packet, is_expensive)) {
        Dispatch(packet);
    }
    return is_expensive;
}

void NetworkManagerBase::WarnUnhandled(const NetPacket& packet) {
    engine::LogWarning("Unhandled Protocl sysID = {0} funcID = {1}", packet.SysId, packet.MsgId);
}

void NetworkManagerBase::OnSocketConnect(const engine::Values&) {
    m_state = eSocketHelperState::eConnected;
    engine::Log("OnSocketConnect");
}

void NetworkManagerBase::OnSocketCommunicate(const engine::Values&) {
    m_state = eSocketHelperState::eCommunication;
    engine::Log("OnSocketCommunicate");
    m_on_communicate.CallIfSet();
}

void NetworkManagerBase::OnSocketErrorEvent(const engine::Values& args) {
    // Set before the arguments are checked, so a malformed event also counts as a disconnect. It
    // must come before the callback as well: a script that reconnects there sets eConnecting,
    // which a later assignment would overwrite.
    m_state = eSocketHelperState::eDisconnected;
    const NetErrorEvent* const found = ErrorOf(args);
    if (!found) {
        engine::LogError("OnSocketDisconnect fuck up");
        return;
    }
    const NetErrorEvent& error = *found;
    const std::string type = engine::EnumName(error.m_errorType);
    const std::string code = SocketErrorName(error.m_errorCode);
    engine::LogWarning("OnSocketErrorEvent : {0},{1},{2}", type, code, error.m_errorMsg);
    m_on_error.CallIfSet(type, code, error.m_errorMsg);
}

void NetworkManager::Renew() {
    // The manager is moved out of its holder first and destroyed when this statement ends, after
    // the disconnect. One without a service is only destroyed, since Disconnect would use the
    // missing service.
    if (const std::unique_ptr<NetworkManager> manager = std::move(Made());
        manager && manager->GetNetWorkService()) {
        manager->Disconnect();
    }
}

}  // namespace NetWorkUnit

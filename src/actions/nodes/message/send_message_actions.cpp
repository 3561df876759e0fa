/*
 * Messages leave here for three receivers: the global event bus, the boss-arrival interface and
 * the game server. The first two share a base whose OnUpdate and completion hook both lead to
 * SendMessage, which lets one call per run through to the subclass's Deliver. Server messages
 * bypass that rule and go out on each OnStart. Their packets come from one helper that returns
 * null without a connection, so callers must test the packet before writing to it.
 */
#include "actions/nodes/message/send_message_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/base/log.h"
#include "engine/base/value.h"
#include "net/network_manager.h"
#include "ui/script/boss_born_ui_controller.h"

namespace ActionSystem {

REGISTER_ACTION(SendGameMessageAction);
REGISTER_ACTION(SendUIMessageAction);
REGISTER_ACTION(SendServerMessageAction);

ActionStatus SendOnceAction::OnUpdate() {
    if (!OnCompleteOnly) {
        SendMessage();
    }
    return ActionStatus::Success;
}

void SendOnceAction::OnActionRunnerComplete() {
    // With MustSend alone this is a second attempt: if OnUpdate already sent, the flag in
    // SendMessage turns it away, and if the tree never got here, this is the one that delivers.
    if (MustSend || OnCompleteOnly) {
        SendMessage();
    }
}

void SendOnceAction::SendMessage() {
    if (_mHasMessageSended) {
        return;
    }
    // The flag is set before Deliver, so a receiver that leads back into this node during delivery
    // cannot send a second time.
    _mHasMessageSended = true;
    Deliver();
}

void SendGameMessageAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    // The reads name no field, so their order has to match the order of values in the record.
    Message = record.ReadInt32();
    nParam = record.ReadInt32();
    OnCompleteOnly = record.ReadBool();
    MustSend = record.ReadBool();
}

void SendGameMessageAction::Deliver() {
    GameCore::MsgDispatcher::SendMessage(Message, {engine::Value(nParam)});
}

void SendUIMessageAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    openUI = record.ReadBool(true);
    operationMain = record.ReadBool();
    windowName = record.ReadString();
    OnCompleteOnly = record.ReadBool();
    MustSend = record.ReadBool();
    paramList = record.ReadVector4();
    second = record.ReadFloat();
}

void SendUIMessageAction::Deliver() {
    // Slot 0 is read at delivery, so a node that waits for completion passes the value the slot
    // holds then.
    CSGUI::BossBornUIController::Instance().OnCreateWindow(
        {openUI, operationMain, windowName, nParam(), paramList, second});
}

void SendServerMessageAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    Pid = record.ReadInt32();
    Sid = record.ReadInt32();
    LogSend = record.ReadBool(true);
}

void SendServerMessageAction::OnStart() {
    SendBareServerMessage(Pid, Sid);
}

namespace {

constexpr std::uint8_t kChangeNetSystem = 6;
constexpr std::uint8_t kChangeNetMessage = 19;
constexpr std::uint16_t kChangeNetValue = 1011;
constexpr std::uint8_t kChangeNetByte = 4;

/// Null, with a warning, when there is no connection to send on.
NetWorkUnit::PacketPtr CreateServerPacket(std::uint8_t system, std::uint8_t message) {
    NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    if (!network.GetNetWorkService()) {
        engine::LogWarning("server message ({0}, {1}) is dropped: there is no connection", int{system},
                           int{message});
        return nullptr;
    }
    return network.CreatePacket(system, message);
}

}  // namespace

void SendBareServerMessage(std::int32_t pid, std::int32_t sid) {
    // Masking keeps ids within one byte: 258 goes out as 2 and -1 as 255.
    if (NetWorkUnit::PacketPtr packet = CreateServerPacket(static_cast<std::uint8_t>(pid & 0xff),
                                                           static_cast<std::uint8_t>(sid & 0xff))) {
        // Sending hands the packet over, so it must not be touched afterwards.
        NetWorkUnit::NetworkManager::Instance().SendPacket(std::move(packet));
    }
}

void SendChangeNetMessage() {
    if (NetWorkUnit::PacketPtr packet = CreateServerPacket(kChangeNetSystem, kChangeNetMessage)) {
        packet->WriteUShort(kChangeNetValue);
        packet->WriteByte(kChangeNetByte);
        NetWorkUnit::NetworkManager::Instance().SendPacket(std::move(packet));
    }
}

}  // namespace ActionSystem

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
    if (MustSend || OnCompleteOnly) {
        SendMessage();
    }
}

void SendOnceAction::SendMessage() {
    if (_mHasMessageSended) {
        return;
    }
    _mHasMessageSended = true;
    Deliver();
}

void SendGameMessageAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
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
    NetWorkUnit::NetworkManager& network = NetWorkUnit::NetworkManager::Instance();
    if (!network.GetNetWorkService()) {
        engine::LogWarning("server message ({0}, {1}) is dropped: there is no connection", Pid & 0xff,
                           Sid & 0xff);
        return;
    }
    network.SendPacket(
        network.CreatePacket(static_cast<std::uint8_t>(Pid & 0xff), static_cast<std::uint8_t>(Sid & 0xff)));
}

}  // namespace ActionSystem

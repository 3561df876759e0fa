#pragma once

#include <cstdint>
#include <string>

#include "actions/runtime/action.h"
#include "engine/math/vector.h"

namespace ActionSystem {

/// Sends the game server a message with no body, of the low bytes of both ids. Without a connection it is
/// dropped with a warning.
void SendBareServerMessage(std::int32_t pid, std::int32_t sid);
/// The message of system 6 and id 19 that a cut-scene sends, also when a story that the server follows is
/// skipped: 1011 as an unsigned 16-bit number, then the byte 4.
void SendChangeNetMessage();

/// The send-once rule of the message nodes: a node without either flag delivers when the tree reaches it;
/// `MustSend` also delivers at runner completion when the tree ended or was stopped before; `OnCompleteOnly`
/// delivers only at runner completion. Nothing is delivered twice in one run.
class SendOnceAction : public Action {
public:
    void OnAwake() override { _mHasMessageSended = false; }
    void OnStart() override {}
    ActionStatus OnUpdate() override;
    void OnActionRunnerComplete() override;

    /// Delivers unless this run has delivered already.
    void SendMessage();

    bool OnCompleteOnly = false;
    bool MustSend = false;
    bool _mHasMessageSended = false;

protected:
    virtual void Deliver() = 0;
};

/// Raises an event on the global bus with one int parameter.
class SendGameMessageAction final : public ActionOf<ActionType::SendGameMessage, SendOnceAction> {
public:
    void ReadActionData(ActionData& record) override;

    /// The event id.
    std::int32_t Message = 0;
    std::int32_t nParam = 0;

private:
    void Deliver() override;
};

/// Opens or closes a boss-arrival window, or the main interface for "mainwin".
class SendUIMessageAction final : public ActionOf<ActionType::SendUIMessage, SendOnceAction> {
public:
    void ReadActionData(ActionData& record) override;

    /// Slot 0: the window's instance.
    std::int32_t nParam() const { return GetSharedVariable<std::int32_t>(0); }

    bool openUI = true;
    bool operationMain = false;
    std::string windowName;
    /// The banner's timing: slide-in seconds, final scale, its seconds, fade-out seconds.
    engine::Vector4 paramList{0, 0, 0, 0};
    /// Seconds to full size.
    float second = 0;

private:
    void Deliver() override;
};

/// Sends the game server a message with no body: only its system and message ids.
class SendServerMessageAction final : public ActionOf<ActionType::SendServerMessage> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    /// The system id; its low byte is sent.
    std::int32_t Pid = 0;
    /// The message id; its low byte is sent.
    std::int32_t Sid = 0;
    /// Carried in files; nothing reads it.
    bool LogSend = true;
};

}  // namespace ActionSystem

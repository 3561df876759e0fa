#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actions/nodes/message/buff_input_actions.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"

// The game's tasks that talk to the rest of the client and to the server: the event bus, command events,
// client buffs, the player's input and movie actors.

namespace GameLogic {
class Creature;
}

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;

/// The send rule of the event-bus tasks. Without either flag the task sends each time it starts. With
/// `MustSend` a tree that completes before the task ever sent makes it send then; with `OnCompleteOnly` it
/// sends at every completion of its tree and never at its start. The mark of a send stays until the task's
/// parameters are reset.
class SendOnceTask : public engine::ActionTask {
public:
    void OnStart() override;
    void OnBehaviorComplete() override;
    void OnReset() override { m_sent = false; }

    bool OnCompleteOnly = false;
    bool MustSend = false;

protected:
    virtual void Send() = 0;

private:
    bool m_sent = false;
};

/// Raises `Message` on the event bus with the one argument `nParam`.
class SendGameMessage final : public SendOnceTask {
public:
    static void Describe(TaskType<SendGameMessage>& type) {
        type.Field("Message", &SendGameMessage::Message)
            .Field("nParam", &SendGameMessage::nParam)
            .Field("OnCompleteOnly", &SendGameMessage::OnCompleteOnly)
            .Field("MustSend", &SendGameMessage::MustSend);
    }

    /// The event id: REQ_SHOW_WINDOW by default.
    int Message = 1;
    int nParam = 0;

private:
    void Send() override;
};

/// Raises `Message` on the event bus with the one argument of the whole list `nParamArray`.
class SendGameMessageEX final : public SendOnceTask {
public:
    static void Describe(TaskType<SendGameMessageEX>& type) {
        type.Field("Message", &SendGameMessageEX::Message)
            .Field("nParamArray", &SendGameMessageEX::nParamArray)
            .Field("OnCompleteOnly", &SendGameMessageEX::OnCompleteOnly)
            .Field("MustSend", &SendGameMessageEX::MustSend);
    }

    /// EVT_BEHAVIOR_TREE_MSG by default.
    int Message = 72;
    std::vector<std::int32_t> nParamArray;

private:
    void Send() override;
};

/// Asks for a window on the event bus (REQ_SHOW_WINDOW) with `openUI`, `operationMain`, `windowName`,
/// `nParam`, `paramList` and `second`, in that order.
class SendUIMessage final : public SendOnceTask {
public:
    static void Describe(TaskType<SendUIMessage>& type) {
        type.Field("openUI", &SendUIMessage::openUI)
            .Field("operationMain", &SendUIMessage::operationMain)
            .Field("windowName", &SendUIMessage::windowName)
            .Field("nParam", &SendUIMessage::nParam)
            .Field("paramList", &SendUIMessage::paramList)
            .Field("OnCompleteOnly", &SendUIMessage::OnCompleteOnly)
            .Field("MustSend", &SendUIMessage::MustSend)
            .Field("second", &SendUIMessage::second);
    }

    /// The four numbers that go as a 4-vector: a vector4 set by the tree's owner, a vector3 (the fourth
    /// number 0), or a list of up to four integers.
    engine::Vector4 ParamList() const;

    bool openUI = true;
    bool operationMain = false;
    std::string windowName;
    Var<int> nParam;
    engine::Value paramList;
    float second = 0;

private:
    void Send() override;
};

/// Sends the server a message with no body, of the low bytes of `Pid` and `Sid`.
class SendServerMessage final : public engine::ActionTask {
public:
    static void Describe(TaskType<SendServerMessage>& type) {
        type.Field("Pid", &SendServerMessage::Pid)
            .Field("Sid", &SendServerMessage::Sid)
            .Field("LogSend", &SendServerMessage::LogSend);
    }

    void OnStart() override;

    int Pid = 0;
    int Sid = 0;
    /// Carried in files; nothing reads it.
    bool LogSend = true;
};

/// Sends the server system 6, message 19: 1011 as an unsigned 16-bit number and the byte 4.
class ChangeNetSend final : public engine::ActionTask {
public:
    void OnStart() override;
};

/// Passes the flag to the main player's script callback.
class OnAIManagerEvent final : public engine::ActionTask {
public:
    static void Describe(TaskType<OnAIManagerEvent>& type) { type.Field("flag", &OnAIManagerEvent::flag); }

    void OnStart() override;

    bool flag = false;
};

/// The common part of the command-event tasks: the owner's creature, taken when the task wakes, hears a
/// command event at each update.
class CommandEventTask : public engine::ActionTask {
public:
    void OnAwake() override;

protected:
    void Raise(int event, int parameter) const;

private:
    engine::Handle<GameLogic::Creature> m_creature;
};

/// The hit event, then the kick event, each with 0, as the flags ask.
class OnCommandHit final : public CommandEventTask {
public:
    static void Describe(TaskType<OnCommandHit>& type) {
        type.Field("HitEvent", &OnCommandHit::HitEvent).Field("KickEvent", &OnCommandHit::KickEvent);
    }

    TaskStatus OnUpdate() override;

    bool HitEvent = true;
    bool KickEvent = false;
};

class OnCommandKick final : public CommandEventTask {
public:
    static void Describe(TaskType<OnCommandKick>& type) { type.Field("Param", &OnCommandKick::Param); }

    TaskStatus OnUpdate() override;

    Var<int> Param;
};

class OnCommandSkillMainEffect final : public CommandEventTask {
public:
    static void Describe(TaskType<OnCommandSkillMainEffect>& type) {
        type.Field("Param", &OnCommandSkillMainEffect::Param);
    }

    TaskStatus OnUpdate() override;

    Var<int> Param;
};

class OnCreatureCommandEvent final : public CommandEventTask {
public:
    static void Describe(TaskType<OnCreatureCommandEvent>& type) {
        type.Field("EventType", &OnCreatureCommandEvent::EventType)
            .Field("Param", &OnCreatureCommandEvent::Param);
    }

    TaskStatus OnUpdate() override;

    /// An eCommandEvent.
    int EventType = 0;
    Var<int> Param;
};

/// Shows buff `BuffID` on the creature of the owner or its parents under a client handle of its own, from
/// the moment `TriggerStage` names, and with `RemoveOnComplete` ends it when the tree completes.
class EnableBuff final : public engine::ActionTask {
public:
    static void Describe(TaskType<EnableBuff>& type) {
        type.Field("BuffID", &EnableBuff::BuffID)
            .Field("RemoveOnComplete", &EnableBuff::RemoveOnComplete)
            .Field("TriggerStage", &EnableBuff::TriggerStage);
    }

    void OnAwake() override;
    void OnStart() override;
    void OnBehaviorComplete() override;

    int BuffID = 0;
    bool RemoveOnComplete = true;
    /// An `eTriggerStage`.
    int TriggerStage = 0;

private:
    ActionSystem::eTriggerStage Stage() const {
        return static_cast<ActionSystem::eTriggerStage>(TriggerStage);
    }
    void StartBuff();

    std::int64_t m_buffHandle = 0;
    bool m_started = false;
};

/// Switches the player's touch input on or off when it starts; a tree that completes before it ever
/// started makes the same switch then.
class EnablePlayerInput final : public engine::ActionTask {
public:
    static void Describe(TaskType<EnablePlayerInput>& type) {
        type.Field("enableInput", &EnablePlayerInput::enableInput);
    }

    void OnStart() override {
        m_done = true;
        ActionSystem::SwitchPlayerInput(enableInput);
    }
    void OnBehaviorComplete() override {
        if (!m_done) {
            ActionSystem::SwitchPlayerInput(enableInput);
        }
    }

    bool enableInput = true;

private:
    bool m_done = false;
};

/// Has the movie actor of `InputGameObject` use a skill on `TargetGameObject`.
class MovieActorUseSkill final : public engine::ActionTask {
public:
    static void Describe(TaskType<MovieActorUseSkill>& type) {
        type.Field("SkillID", &MovieActorUseSkill::SkillID)
            .Field("IsMoving", &MovieActorUseSkill::IsMoving)
            .Field("MoveTo", &MovieActorUseSkill::MoveTo)
            .Field("InputGameObject", &MovieActorUseSkill::InputGameObject)
            .Field("TargetGameObject", &MovieActorUseSkill::TargetGameObject)
            .Field("AnimatorID", &MovieActorUseSkill::AnimatorID);
    }

    TaskStatus OnUpdate() override;

    Var<int> SkillID;
    Var<bool> IsMoving;
    Var<engine::Vector3> MoveTo;
    Var<engine::Handle<engine::Node>> InputGameObject;
    Var<engine::Handle<engine::Node>> TargetGameObject;
    int AnimatorID = 0;
};

/// Has the fake-skill stage on the owner play the next entry of its queue `QueueID`.
class ProcessMovieActorSkillQueue final : public engine::ActionTask {
public:
    static void Describe(TaskType<ProcessMovieActorSkillQueue>& type) {
        type.Field("QueueID", &ProcessMovieActorSkillQueue::QueueID);
    }

    TaskStatus OnUpdate() override;

    Var<int> QueueID;
};

}  // namespace TreeTasks

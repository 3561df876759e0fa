/*
 * Carries signals out of a behavior tree to the event bus, the server, creatures and the movie
 * stages. For the bus tasks, SendOnceTask decides when to send and the derived Send decides what.
 * The command-event tasks go through Raise, which uses the creature handle taken in OnAwake, and
 * report Success on their first update. EnableBuff spans the life of the tree: the handle made in
 * StartBuff is kept so that OnBehaviorComplete can end that same buff.
 */
#include "actions/trees/anim/message_tasks.h"

#include "actions/nodes/message/send_message_actions.h"
#include "actions/runtime/main_player.h"
#include "actions/trees/movie_stages.h"
#include "config/models/buffer_model.h"
#include "core/loop/msg_dispatcher.h"
#include "effects/states/state_effect_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "entity/commands/command.h"
#include "entity/creature/creature.h"
#include "skills/buffer_control.h"

namespace TreeTasks {

REGISTER_TASK(SendGameMessage);
REGISTER_TASK(SendGameMessageEX);
REGISTER_TASK(SendUIMessage);
REGISTER_TASK(SendServerMessage);
REGISTER_TASK(ChangeNetSend);
REGISTER_TASK(OnAIManagerEvent);
REGISTER_TASK(OnCommandHit);
REGISTER_TASK(OnCommandKick);
REGISTER_TASK(OnCommandSkillMainEffect);
REGISTER_TASK(OnCreatureCommandEvent);
REGISTER_TASK(EnableBuff);
REGISTER_TASK(EnablePlayerInput);
REGISTER_TASK(MovieActorUseSkill);
REGISTER_TASK(ProcessMovieActorSkillQueue);

using GameLogic::eCommandEvent;

namespace {

constexpr int kShowWindowEvent = 1;
// Bounds the copy in ParamList to the four components of a Vector4.
constexpr std::size_t kParamListSize = 4;

}  // namespace

void SendOnceTask::OnStart() {
    if (!OnCompleteOnly) {
        // Marked before sending, so if a handler of the message completes the tree,
        // OnBehaviorComplete already sees the send as done.
        m_sent = true;
        Send();
    }
}

void SendOnceTask::OnBehaviorComplete() {
    // OnCompleteOnly decides alone, whatever MustSend says. Otherwise MustSend sends here only
    // when OnStart has not: a task that ran stays silent, one that was never reached sends now.
    if ((!m_sent && MustSend) || OnCompleteOnly) {
        Send();
    }
}

void SendGameMessage::Send() {
    GameCore::MsgDispatcher::SendMessage(Message, {engine::Value(nParam)});
}

void SendGameMessageEX::Send() {
    // The list is wrapped as a single value, so {3, 7} arrives as one argument holding two
    // numbers, not as two arguments.
    GameCore::MsgDispatcher::SendMessage(Message, {engine::TreeValue(nParamArray)});
}

// Tries the held types in turn; a value of any other type, or none, gives four zeros.
engine::Vector4 SendUIMessage::ParamList() const {
    if (paramList.Is<engine::Vector4>()) {
        return paramList.As<engine::Vector4>();
    }
    if (paramList.Is<engine::Vector3>()) {
        return {paramList.As<engine::Vector3>(), 0};
    }
    engine::Vector4 numbers(0);
    if (paramList.Is<engine::Values>()) {
        const engine::Values& items = paramList.As<engine::Values>();
        // Missing items stay 0 and surplus ones are ignored: a list of 5 and 9 gives (5, 9, 0, 0),
        // and of six items the last two are dropped.
        for (std::size_t i = 0; i < items.size() && i < kParamListSize; ++i) {
            numbers[static_cast<int>(i)] = static_cast<float>(items[i].ToDouble());
        }
    }
    return numbers;
}

void SendUIMessage::Send() {
    GameCore::MsgDispatcher::SendMessage(
        kShowWindowEvent, {openUI, operationMain, windowName, nParam.Get(), ParamList(), second});
}

void SendServerMessage::OnStart() {
    ActionSystem::SendBareServerMessage(Pid, Sid);
}

void ChangeNetSend::OnStart() {
    ActionSystem::SendChangeNetMessage();
}

void OnAIManagerEvent::OnStart() {
    if (const engine::Handle<GameLogic::Creature> player = ActionSystem::ActionMainPlayer::Get()) {
        player->OnAIManagerEvent(flag);
    }
}

void CommandEventTask::OnAwake() {
    m_creature = GetNode().GetComponent<GameLogic::Creature>();
}

void CommandEventTask::Raise(int event, int parameter) const {
    // An event may end the command and recycle the creature: it is looked at anew each time.
    if (const engine::Handle<GameLogic::Creature> creature = m_creature) {
        // The number is cast unchecked, so an EventType from OnCreatureCommandEvent reaches the
        // creature as it was authored.
        creature->OnCommandEvent(static_cast<eCommandEvent>(event), parameter);
    }
}

TaskStatus OnCommandHit::OnUpdate() {
    if (HitEvent) {
        Raise(static_cast<int>(eCommandEvent::eHitEvent), 0);
    }
    // Tested apart from HitEvent, so both events can go out in one update, and Raise tests the
    // creature again before the second.
    if (KickEvent) {
        Raise(static_cast<int>(eCommandEvent::eKickEvent), 0);
    }
    return TaskStatus::Success;
}

TaskStatus OnCommandKick::OnUpdate() {
    Raise(static_cast<int>(eCommandEvent::eKickEvent), Param.Get());
    return TaskStatus::Success;
}

TaskStatus OnCommandSkillMainEffect::OnUpdate() {
    Raise(static_cast<int>(eCommandEvent::eSkillMainEffect), Param.Get());
    return TaskStatus::Success;
}

TaskStatus OnCreatureCommandEvent::OnUpdate() {
    Raise(EventType, Param.Get());
    return TaskStatus::Success;
}

void EnableBuff::StartBuff() {
    // Each start takes a new handle, which replaces the one kept from an earlier start.
    m_buffHandle = GameLogic::BufferControl::GeneraterClientBufferHandle();
    if (const auto creature = GetNode().GetComponentInParents<GameLogic::Creature>()) {
        creature->stateEffect().StartBuff(m_buffHandle, ConfigData::BufferModel::Instance().GetBuffer(BuffID),
                                          true, -1, 0, 0);
    }
    m_started = true;
}

void EnableBuff::OnAwake() {
    if (Stage() == ActionSystem::eTriggerStage::eAwake) {
        StartBuff();
    } else if (Stage() == ActionSystem::eTriggerStage::eComplete) {
        m_started = true;
    }
}

// OnAwake and OnStart each compare the stage with their own, so a given TriggerStage starts the
// buff from at most one of them.
void EnableBuff::OnStart() {
    if (Stage() == ActionSystem::eTriggerStage::eStart) {
        StartBuff();
    }
}

void EnableBuff::OnBehaviorComplete() {
    // Without RemoveOnComplete the buff is left on the creature when the tree completes.
    if (m_started && RemoveOnComplete) {
        if (const auto creature = GetNode().GetComponentInParents<GameLogic::Creature>()) {
            creature->stateEffect().EndBuff(m_buffHandle);
        }
    }
    // Cleared even when nothing was removed, so a second completion with no new start does not end
    // the buff again.
    m_started = false;
}

TaskStatus MovieActorUseSkill::OnUpdate() {
    if (ActionSystem::IMovieStages* stages = ActionSystem::IMovieStages::Get()) {
        const engine::Handle<engine::Node> input = InputGameObject.Get();
        engine::Handle<engine::Node> target = TargetGameObject.Get();
        if (!target) {
            // Actor and target fall back to the owner separately; with both inputs empty the owner
            // uses the skill on itself.
            target = engine::Handle<engine::Node>(&GetNode());
        }
        stages->UseSkill(input ? *input : GetNode(), AnimatorID, SkillID.Get(), IsMoving.Get(), MoveTo.Get(),
                         target);
    }
    // Success is reported with or without movie stages, and no result of the skill is looked at.
    return TaskStatus::Success;
}

TaskStatus ProcessMovieActorSkillQueue::OnUpdate() {
    if (ActionSystem::IMovieStages* stages = ActionSystem::IMovieStages::Get()) {
        stages->ProcessQueue(GetNode(), QueueID.Get());
    }
    // As with the skill task, the tree moves on even when there are no stages to process the
    // queue.
    return TaskStatus::Success;
}

}  // namespace TreeTasks

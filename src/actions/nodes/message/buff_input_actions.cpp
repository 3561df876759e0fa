/*
 * Lets a tree show a buff on its creature and switch the player's input, and settles both when the
 * runner completes. The buff node starts its buff at the awakening or the start, as TriggerStage
 * says, and remembers the handle for the end. The input node remembers whether its start ran, so
 * that completion knows if the switch is still to be made.
 */
#include "actions/nodes/message/buff_input_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "config/models/buffer_model.h"
#include "control/input/player_input.h"
#include "effects/states/state_effect_manager.h"
#include "entity/creature/creature.h"
#include "skills/buffer_control.h"

namespace ActionSystem {

REGISTER_ACTION(EnableBuffAction);
REGISTER_ACTION(EnablePlayerInputAction);

void EnableBuffAction::ReadActionData(ActionData& record) {
    // The file's slots are not taken: the node reads no variable.
    BuffID = record.ReadInt32();
    RemoveOnComplete = record.ReadBool(true);
    TriggerStage = static_cast<eTriggerStage>(record.ReadInt32());
}

void EnableBuffAction::StartBuff() {
    m_buffHandle = GameLogic::BufferControl::GeneraterClientBufferHandle();
    // The creature is looked up at each use and not kept, since it may be gone by then; without
    // one, no effect is started.
    if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
        creature->stateEffect().StartBuff(m_buffHandle, ConfigData::BufferModel::Instance().GetBuffer(BuffID),
                                          true, -1, 0, 0);
    }
    mIsEnableBuffActionStarted = true;
}

void EnableBuffAction::OnAwake() {
    if (TriggerStage == eTriggerStage::eAwake) {
        StartBuff();
    } else if (TriggerStage == eTriggerStage::eComplete) {
        mIsEnableBuffActionStarted = true;
    }
}

void EnableBuffAction::OnStart() {
    if (TriggerStage == eTriggerStage::eStart) {
        StartBuff();
    }
}

void EnableBuffAction::OnActionRunnerComplete() {
    if (mIsEnableBuffActionStarted && RemoveOnComplete) {
        if (const engine::Handle<GameLogic::Creature> creature = Creature().Object()) {
            creature->stateEffect().EndBuff(m_buffHandle);
        }
    }
    // Cleared so that a second completion does not end the buff again before a new run has started
    // one.
    mIsEnableBuffActionStarted = false;
}

void EnablePlayerInputAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    enableInput = record.ReadBool(true);
}

void SwitchPlayerInput(bool enable) {
    if (Framework::PlayerInput::Instance()) {
        Framework::PlayerInput::Enable(enable);
    }
}

void EnablePlayerInputAction::OnStart() {
    hasExe = true;
    SwitchPlayerInput(enableInput);
}

void EnablePlayerInputAction::OnActionRunnerComplete() {
    // A switch made at the start is not repeated here: if a later node has turned the input back
    // on, repeating would undo that.
    if (!hasExe) {
        SwitchPlayerInput(enableInput);
    }
}

}  // namespace ActionSystem

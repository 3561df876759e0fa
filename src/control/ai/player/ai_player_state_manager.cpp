/*
 * Sets up the three player machines by registering their states under shared names. States change
 * by name, so one name can lead to different classes: state_end finishes a cast in one machine,
 * chooses the next attack in another and returns to idle in the hook. Each InitAI runs its base
 * first, which puts the creature in place, then adds the states and names the one for error exits.
 */
#include "control/ai/player/ai_player_state_manager.h"

#include "control/ai/player/ai_hook_states.h"
#include "control/ai/player/ai_normal_attack_states.h"
#include "control/ai/player/ai_player_states.h"
#include "creatures/players/player_avatar.h"

namespace GameState::AI {

using Check = AIStatePlayerUseSkill::Check;

void AIPlayerStateManager::InitAI(engine::Handle<GameLogic::Creature> creature) {
    AIStateManager::InitAI(std::move(creature));
    mPlayer = mCreature.As<GameLogic::PlayerAvatar>();
    mAIExectureState = eAIExectureState::eNotRunning;
}

void AIPlayerStateManager::StopAI(bool external) {
    // A creature that is no player avatar leaves this handle empty, and the stop then goes
    // straight to the base.
    if (mPlayer) {
        mPlayer->SetAIUseAttackOnly(false);
    }
    AIStateManager::StopAI(external);
}

void AIManagerPlayerUseSkill::InitAI(engine::Handle<GameLogic::Creature> creature) {
    AIPlayerStateManager::InitAI(std::move(creature));
    AddState(AIDefines::state_seek_and_chase, engine::MakeShared<AIStatePlayerSeekAndChaseEnemy>());
    AddState(AIDefines::state_harm, engine::MakeShared<AIStatePlayerUseSkill>(Check::eHarm));
    AddState(AIDefines::state_heal, engine::MakeShared<AIStatePlayerUseSkill>(Check::eHeal));
    AddState(AIDefines::state_dart, engine::MakeShared<AIStatePlayerDart>());
    // Serves normal completion and error exits alike, so a skill scheduled meanwhile is taken up
    // after either.
    AddState(AIDefines::state_end, engine::MakeShared<AIStatePlayerUseSkillEnd>());
    mErrorLeaveStateName = std::string(AIDefines::state_end);
}

void AIManagerPlayerNormalAttack::InitAI(engine::Handle<GameLogic::Creature> creature) {
    AIPlayerStateManager::InitAI(std::move(creature));
    AddState(AIDefines::state_start, engine::MakeShared<AIStatePlayerNormalAttackStart>());
    AddState(AIDefines::state_restart, engine::MakeShared<AIStatePlayerNormalAttackRestart>());
    AddState(AIDefines::state_end, engine::MakeShared<AIStatePlayerNormalAttackEnd>());
    // Unlike the plain cast state, this one fills in state_end when it is entered without a state
    // to return to.
    AddState(AIDefines::state_harm, engine::MakeShared<AIStatePlayerNormalAttack>());
    // A chase that also breaks off when NeedBreak says so.
    AddState(AIDefines::state_seek_and_chase,
             engine::MakeShared<AIStatePlayerNormalAttackSeekAndChaseEnemy>());
    AddState(AIDefines::state_dart, engine::MakeShared<AIStatePlayerDart>());
    mErrorLeaveStateName = std::string(AIDefines::state_end);
}

void AIPlayerStateHook::InitAI(engine::Handle<GameLogic::Creature> creature) {
    AIPlayerStateManager::InitAI(std::move(creature));
    AddState(AIDefines::state_idle, engine::MakeShared<AIStateHookIdle>());
    AddState(AIDefines::state_seek_and_chase, engine::MakeShared<AIStateHookSeekAndChase>());
    // The hook checks log a skill of the wrong type before dropping it; the checks of machine 0
    // drop it silently.
    AddState(AIDefines::state_harm, engine::MakeShared<AIStatePlayerUseSkill>(Check::eHookHarm));
    AddState(AIDefines::state_heal, engine::MakeShared<AIStatePlayerUseSkill>(Check::eHookHeal));
    AddState(AIDefines::state_dart, engine::MakeShared<AIStatePlayerDart>());
    AddState(AIDefines::state_end, engine::MakeShared<AIStateEnd>());
    AddState(AIDefines::state_error, engine::MakeShared<AIStateError>());
    // WalkToDrop casts the state of this name to this very class, so the two must change together.
    AddState(AIDefines::state_pickup, engine::MakeShared<AIStateHookSeekAndCollect>());
    // The error state waits for the main command to end and then goes to idle, so a failure does
    // not stop the hook.
    mErrorLeaveStateName = std::string(AIDefines::state_error);
}

}  // namespace GameState::AI

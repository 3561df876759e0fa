/*
 * Sets up a pet's two state machines and drives the battle one frame by frame. Setup registers the
 * states under their names and turns the pet's configuration into ranges and delays. An update
 * first recovers from a failed precondition, then hands out kept messages, and lets the heal and
 * step-away checks take over before the current state runs. The tags of the current state decide
 * which of these steps happen. The heal check leaves its chosen target on the creature, where the
 * next state reads it.
 */
#include "control/ai/pet/ai_pet_state_manager.h"

#include "config/models/pet_model.h"
#include "config/models/skill_model.h"
#include "config/models/skill_usage.h"
#include "config/rows/pet_rows.h"
#include "control/ai/ai_message.h"
#include "control/ai/ai_team.h"
#include "control/ai/pet/ai_pet_states.h"
#include "control/ai/player/ai_player_states.h"
#include "creatures/pets/pet.h"
#include "creatures/pets/pet_ai_params.h"
#include "engine/base/time.h"
#include "entity/creature/creature.h"
#include "entity/modules/combat_modules.h"

namespace GameState::AI {

using GameLogic::Creature;
using GameLogic::SkillUsage;

namespace {

constexpr float kMillisecondsToSeconds = 0.001f;

}  // namespace

// The follow state's teleport is cast through the skill state and comes back to idle, so following
// needs all three states registered.
void AIPetFollowStateManager::InitAI(engine::Handle<GameLogic::Creature> creature) {
    AIStateManager::InitAI(std::move(creature));
    AddState(AIDefines::state_idle, engine::MakeShared<AIStatePetFollowIdle>());
    AddState(AIDefines::state_follow, engine::MakeShared<AIStatePetFollowFollow>());
    AddState(AIDefines::state_useskill, engine::MakeShared<AIStatePetUseSkill>());
}

void AIPetStateManager::InitAI(engine::Handle<GameLogic::Creature> creature) {
    AIStateManager::InitAI(std::move(creature));
    mPet = mCreature.As<GameLogic::PlayerPet>();
    // Without a configuration battleRange keeps its initial 0; no squared distance is below that,
    // so the pet does not step away from enemies.
    if (const GameLogic::PetAIParams* config = mCreature ? mCreature->GetAIConfig() : nullptr) {
        battleRangeDelay = config->Get_battleRangeDelay();
        const float range = config->Get_battleRange();
        // Squared because AwayOfEnemyThinking compares it with a squared distance: 3 m becomes 9.
        // ch2followRange stays in plain metres for NeedFollowPlayer.
        battleRange = range * range;
        ch2followRange = config->Get_ch2followRange();
    }
    if (const ConfigData::pet_common_config* common = ConfigData::PetModel::Instance().PetCommonConfig()) {
        // The configured value is in milliseconds: 1500 becomes 1.5 seconds.
        heal_hp_interval = static_cast<float>(common->heal_hp_interval) * kMillisecondsToSeconds;
    }
    _mbattleRangePassed = 0;
    _mHealTimePassed = 0;
    AddState(AIDefines::state_idle, engine::MakeShared<AIStatePetIdle>());
    AddState(AIDefines::state_chase, engine::MakeShared<AIStatePetChase>());
    AddState(AIDefines::state_follow, engine::MakeShared<AIStatePetIFollow>());
    AddState(AIDefines::state_escape_follow, engine::MakeShared<AIStatePetIEscapeFollow>());
    AddState(AIDefines::state_useskill, engine::MakeShared<AIStatePetUseSkill>());
    AddState(AIDefines::state_harm, engine::MakeShared<AIStatePetHarm>());
    AddState(AIDefines::state_away, engine::MakeShared<AIStatePetAway>());
    AddState(AIDefines::state_heal_follow, engine::MakeShared<AIStatePetHealFollow>());
    AddState(AIDefines::state_heal, engine::MakeShared<AIStatePetHeal>());
    AddState(AIDefines::state_lost_target, engine::MakeShared<AIStatePetLostTarget>());
    AddState(AIDefines::state_panic, engine::MakeShared<AIStatePetDummy>());
    AddState(AIDefines::state_reposition, engine::MakeShared<AIStatePetMove>());
    AddState(AIDefines::state_error, engine::MakeShared<AIStateError>());
}

void AIPetStateManager::Update() {
    if (!mCurrentState) {
        return;
    }
    if (mbPreConditionError) {
        // Cleared before the change, so one error causes one fallback to idle.
        mbPreConditionError = false;
        ChangeState(std::string(AIDefines::state_idle), {});
        return;
    }
    // Counted whatever the state's tags are, so the interval may already be over when a state with
    // heal thinking begins.
    _mHealTimePassed += engine::Time::Delta();
    if (mCurrentState->IsTag(static_cast<int>(eAIPetTag::eProcessMessage))) {
        ProcessAIMessage();
    }
    // Held: a thought or a message may change the state or stop the machine.
    const engine::Shared<AIState> state = mCurrentState;
    if (!state) {
        return;
    }
    // A thought that returns true has asked for another state, so the old one is not updated in
    // this frame. Healing is asked first and wins over stepping away.
    if (state->IsTag(static_cast<int>(eAIPetTag::eHealThinking)) && HealThinking()) {
        return;
    }
    if (state->IsTag(static_cast<int>(eAIPetTag::eAwayOfEnemyThinking)) && AwayOfEnemyThinking()) {
        return;
    }
    if (state == mCurrentState) {
        state->Update();
    }
}

// Kept messages wait until a state tagged eProcessMessage is current, such as chase; the battle
// idle lacks that tag.
bool AIPetStateManager::OnRecvAIMessage(const engine::Shared<AIMessage>& message) {
    if (message->type == static_cast<std::int32_t>(eAIMessageType::eAlarmArea)) {
        ResponseAlarm(*message);
    } else {
        KeepMessage(message);
    }
    return true;
}

engine::Shared<SkillUsage> AIPetStateManager::FindUsableHealSkill() const {
    if (!mCreature) {
        return nullptr;
    }
    const auto tags = ConfigData::SkillModel::GetAIHealTags();
    return mCreature->GetUsableSkillByTags({tags.begin(), tags.end()}, false, true);
}

bool AIPetStateManager::HealThinking() {
    const EntityModule::SkillModule* skills = mCreature ? mCreature->SkillModuleOf() : nullptr;
    if (!skills || skills->HasHealSkill <= 0 || _mHealTimePassed < heal_hp_interval) {
        return false;
    }
    // Restarted before the search, so a pet that finds no usable skill or no hurt teammate waits a
    // whole interval before it looks again.
    _mHealTimePassed = 0;
    if (!FindUsableHealSkill()) {
        return false;
    }
    AITeam* team = AITeam::GetTeam(mCreature->TeamID());
    Creature* mate =
        team ? team->FindTeammateByHPRate(*mCreature, ConfigData::PetModel::GetAIHealRatio()) : nullptr;
    if (!mate) {
        return false;
    }
    // Must come before the change: the heal-follow state's PreCondition reads the target and
    // refuses a missing one or an enemy.
    mCreature->SetCurrentTarget(engine::Handle<Creature>(mate), true);
    ChangeState(std::string(AIDefines::state_heal_follow), {});
    return true;
}

// The time also runs on while the enemy is far, so once the delay is over the pet reacts as soon
// as one comes close. With a battleRange of 9, an enemy 2 m away (4) triggers the step and one at
// 3 m (9) does not.
bool AIPetStateManager::AwayOfEnemyThinking() {
    _mbattleRangePassed += engine::Time::Delta();
    const Creature* target = mCreature ? mCreature->CurrentTarget() : nullptr;
    if (!target || _mbattleRangePassed <= battleRangeDelay ||
        mCreature->Distance2DSqr(*target) >= battleRange) {
        return false;
    }
    _mbattleRangePassed = 0;
    ChangeState(std::string(AIDefines::state_away), {});
    return true;
}

}  // namespace GameState::AI

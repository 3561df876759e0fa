/*
 * Prepares the main player's AI and drives its three machines. The camp and the ranges are settled
 * first, then the machines are built with a copy of the awareness range. Starting and stopping go
 * through the AIStateManagerBehavior component, whose current machine index decides what a request
 * may replace. The normal attack depends on mAIUseAttackOnly and on the machine's execution count
 * together. A queued skill is kept only as an id and the time it was set, and its age is checked
 * when it is read.
 */
#include "config/models/pet_model.h"
#include "config/models/skill_usage.h"
#include "config/rows/combat/behavior_rows.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "control/ai/player/ai_player_state_manager.h"
#include "control/camps/pk_mode_control.h"
#include "creatures/pets/pet_ai_params.h"
#include "creatures/players/player_avatar.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "entity/defines/entity_defines.h"
#include "entity/modules/combat_modules.h"
#include "net/attributes/actor_attr.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

namespace {

using GameState::AI::AIManagerType;

/// The AI table keeps centimetres.
constexpr float kCentimetresPerMetre = 100;
/// The row that stands in for an AI configuration id without a row.
constexpr int kFallbackAIConfig = -1;
/// StartAIModule's answers.
constexpr std::int32_t kStarted = 0;
constexpr std::int32_t kNotSwitched = 1;
constexpr std::int32_t kNotStarted = 2;

constexpr int Index(AIManagerType type) {
    return static_cast<int>(type);
}

}  // namespace

// The order counts: InitMonsterCamp sets the monsters' camps against the player's, so that camp is
// stored before it, and InitAIState copies AverageAwareRange into the machines, so the ranges come
// before it. Without an attribute record the player starts in the neutral camp.
void PlayerAvatar::InitAIProperty() {
    // The spawn steps apply the camp that this stores.
    _mCampValue = attribute() ? GameState::PKModeControl::MainPlayerChangePkMode(static_cast<std::int32_t>(
                                    attribute()->GetUInt(NetWorkUnit::enPropActor::P_PK_MOD)))
                              : ConfigData::EntityDefines::Values().CampNeutralValue;
    InitMonsterCamp();
    SetTeamID(TeamPlayer);
    const ConfigData::petaiconfig* row =
        ConfigData::PetModel::Instance().GetAIConfig(AIConfigID, kFallbackAIConfig);
    if (row) {
        mAIModule = std::make_unique<EntityModule::AIModule>(row);
        AverageAwareRange = mAIModule->mAIConfig->Get_awareRange();
        // A table value of 1550 gives a range of 15.5 metres.
        AutoSelectEnemyRange = static_cast<float>(row->autoSelectRange) / kCentimetresPerMetre;
        AutoDeselectEnemyRange = static_cast<float>(row->autoDeSelectRange) / kCentimetresPerMetre;
    } else {
        // Without the row or the fallback the player keeps its ranges, and searches nothing until they are
        // set.
        engine::LogError("PlayerAvatar: no AI configuration {0} and no fallback row", AIConfigID);
    }
    InitNavMeshAgent();
    InitAIState();
}

void PlayerAvatar::InitAIState() {
    // Both are tested because the flag alone does not prove that the component still exists; when
    // it is gone, the machines are built again below.
    if (mHasAIState && mAIState) {
        // Built in an earlier life: the machines stay, with the ranges of this one.
        for (const engine::Shared<GameState::AI::AIStateManager>& machine : mAIState->AIStateManagerList) {
            machine->AverageAwareRange = AverageAwareRange;
        }
        return;
    }
    mAIState = GetNode().GetOrAddComponent<GameState::AI::AIStateManagerBehavior>();
    // The position in this array becomes the machine's index, which StartAIModule takes as
    // `machineid` and AIManagerType names. Reordering the entries would make every caller start
    // another machine.
    const engine::Shared<GameState::AI::AIStateManager> machines[] = {
        engine::MakeShared<GameState::AI::AIManagerPlayerUseSkill>(),
        engine::MakeShared<GameState::AI::AIManagerPlayerNormalAttack>(),
        engine::MakeShared<GameState::AI::AIPlayerStateHook>(),
    };
    for (const engine::Shared<GameState::AI::AIStateManager>& machine : machines) {
        machine->AverageAwareRange = AverageAwareRange;
        mAIState->AddManager(machine);
    }
    mAIState->InitAI(engine::Handle<Creature>(this));
    mHasAIState = true;
}

bool PlayerAvatar::StartAI(const engine::OptionalText& name, int index) {
    // A walk kept for later would otherwise be made once the AI ends. It is forgotten even when
    // the start below fails.
    mTailCommand.reset();
    return Avatar::StartAI(name, index);
}

std::int32_t PlayerAvatar::StartAIModule(int machineid, const engine::OptionalText& statename,
                                         bool forceUpdate, const engine::OptionalText& errorstate) {
    if (!mHasAIState) {
        InitAIState();
    }
    const engine::Handle<GameState::AI::AIStateManagerBehavior> ai = mAIState;
    if (!ai) {
        return kNotSwitched;
    }
    // The size is cast to int so that a negative id compares as negative and passes on to
    // ChangeManager, where it selects no machine.
    if (machineid >= static_cast<int>(ai->AIStateManagerList.size())) {
        // Not a machine of the player's: nothing changes.
        return kNotSwitched;
    }
    ai->ChangeManager(machineid, true);
    // The error state is tried only after `statename` fails, and its own result is not looked at:
    // the answer is then kStarted. The handle is tested again after each start, in case the
    // state's code destroyed the component.
    if (!ai->StartAI(statename, {})) {
        if (engine::IsNoneOrEmpty(errorstate)) {
            return kNotStarted;
        }
        if (ai) {
            ai->StartAI(errorstate, {});
        }
    }
    if (forceUpdate && ai) {
        ai->ForceUpdate();
    }
    return kStarted;
}

void PlayerAvatar::StopAIModule() {
    if (mAIState) {
        mAIState->ChangeManager(Index(AIManagerType::eNone), true);
    }
}

std::int32_t PlayerAvatar::StartNormalAttack() {
    mAIUseAttackOnly = true;
    if (!mHasAIState) {
        InitAIState();
    }
    const engine::Handle<GameState::AI::AIStateManagerBehavior> ai = mAIState;
    if (!ai) {
        return Index(AIManagerType::eNone);
    }
    const int attack = Index(AIManagerType::eAttack);
    // A running hook mode is replaced only when the option allows it; otherwise it goes on and its
    // index is returned. ChangeManager is not forced here, so the start state is entered only when
    // it reports a switch.
    if (OptionInterface::PlayerAI_BreakAI_OnNormalAttack ||
        ai->CurrentAIManagerIndex != Index(AIManagerType::eAuto)) {
        if (ai->ChangeManager(attack, false)) {
            ai->StartAI(std::string(GameState::AI::AIDefines::state_start), {});
            if (ai) {
                ai->ForceUpdate();
            }
        }
        // Done even when no switch took place: an attack machine whose count StopNormalAttack had
        // set to 0 gets its 1 back and carries on.
        if (ai && ai->CurrentAIManagerIndex == attack && ai->CurrentAIManager) {
            ai->CurrentAIManager->mExecutionCount = 1;
        }
    }
    return ai ? ai->CurrentAIManagerIndex : Index(AIManagerType::eNone);
}

void PlayerAvatar::StopNormalAttack() {
    mAIUseAttackOnly = false;
    if (mAIState && mAIState->CurrentAIManagerIndex == Index(AIManagerType::eAttack) &&
        mAIState->CurrentAIManager) {
        mAIState->CurrentAIManager->mExecutionCount = 0;
    }
}

engine::Shared<SkillUsage> PlayerAvatar::ScheduledSkill() {
    if (mScheduledSkill <= 0) {
        return nullptr;
    }
    // With a life of 2 seconds, a skill queued at 10.0 is still returned at 12.0 and forgotten on
    // the first read after that.
    if (engine::Time::Now() - mScheduledSkillSetTime > OptionInterface::PlayerAI_ScheduleSkillLife) {
        mScheduledSkill = -1;
        return nullptr;
    }
    return FindUsableSkill(mScheduledSkill);
}

void PlayerAvatar::SetScheduledSkill(const engine::Shared<SkillUsage>& skill) {
    mScheduledSkill = skill ? static_cast<std::int32_t>(skill->ID) : -1;
    mScheduledSkillSetTime = engine::Time::Now();
}

}  // namespace GameLogic

/*
 * Carries a skill cast through its life: Init stores the request, OnAwake looks up the skill row
 * and the action manager, and OnStart prepares the cast and starts the behaviour tree. OnAwake has
 * to come before OnStart, because DoBehavior does nothing without a row and cannot bind a tree
 * without a manager. Subclasses hook in through the Do methods, and a failed binding is left in
 * mCommandState. The triggered variant skips the start step and runs its tree straight from
 * OnAwake on a runtime manager.
 */
#include <algorithm>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "actions/setup/action_system_config.h"
#include "config/models/skill_model.h"
#include "entity/creature/creature.h"
#include "skills/commands/cast_skill_command.h"
#include "sound/sound_manager.h"

namespace GameLogic {

using ActionSystem::ActionSharedVariables;

namespace {

constexpr std::int32_t Key(ActionSharedVariables key) {
    return static_cast<std::int32_t>(key);
}

}  // namespace

void CastSkillBase::Init(Creature& creature, int skillID, int skillLevel, std::int64_t targetHandle,
                         float targetX, float targetZ, std::uint8_t moveType) {
    mCreature = creature;
    mSkillID = skillID;
    mSkillLevel = std::max(skillLevel, 1);
    mTargetHandle = targetHandle;
    mTargetPositionX = targetX;
    mTargetPositionZ = targetZ;
    mMoveType = moveType;
    mPriority = static_cast<int>(eCommandPriority::eRunningSkill);
    mBehaviorTime = 0;
    mBehaviorTimeStart = 0;
    mIsCheckBehaviorTime = true;
}

bool CastSkillBase::CanWalk() const {
    return mConfig && mConfig->moveCast != 0;
}

void CastSkillBase::Reset() {
    Command::Reset();
    mIsMoving = false;
    mMovePositionX = -1;
    mMovePositionZ = -1;
}

void CastSkillBase::OnAwake() {
    LoadSkillConfig();
    if (const Creature* creature = mCreature.Get()) {
        mActionManager = creature->MainActionManager();
    }
}

void CastSkillBase::LoadSkillConfig() {
    const ConfigData::SkillModel& model = ConfigData::SkillModel::Instance();
    mConfig = model.GetSkill(mSkillID);
    // Action ids below 1 mean the skill has no action; mAction is then null, and the range and
    // warning code has to check it.
    mAction = mConfig && mConfig->mActionId >= 1 ? model.GetSkillAction(mConfig->mActionId) : nullptr;
}

void CastSkillBase::OnStart() {
    DoPrepare();
    // The arguments are read after DoPrepare has run, so a target point it turned into a move
    // destination arrives here as -1.
    DoServer(mTargetHandle, mTargetPositionX, mTargetPositionZ);
    DoClient();
}

eCommandState CastSkillBase::OnUpdate() {
    mCommandState = eCommandState::eSuccess;
    return mCommandState;
}

void CastSkillBase::OnEnd() {
    if (Creature* creature = mCreature.Get()) {
        creature->OnSkillCommandEnd(static_cast<std::int32_t>(mType), mSkillID);
    }
}

bool CastSkillBase::OnStop(Command* /*next*/) {
    DOStopActionManager();
    if (Creature* creature = mCreature.Get()) {
        creature->OnSkillCommandStop(static_cast<std::int32_t>(mType), mSkillID);
    }
    return true;
}

bool CastSkillBase::SetupSkillTree() {
    ActionSystem::ActionManager* manager = mActionManager.Get();
    // Reads mConfig unchecked, so callers test it first. A missing manager and a failed setup both
    // end as eFail.
    if (!manager ||
        !ActionSystem::ActionSystemConfig::Instance().SetupSkill(*manager, mSkillID, mConfig->behaviorid)) {
        mCommandState = eCommandState::eFail;
        return false;
    }
    return true;
}

void CastSkillBase::WriteMoveTo() const {
    const Creature& creature = *mCreature;
    // The creature's own height goes in as the starting value and remains the result if
    // DetectGround leaves it unchanged.
    float height = creature.GetPosition3D().y;
    creature.DetectGround(mMovePositionX, mMovePositionZ, height);
    mActionManager->SetSharedVariable(Key(ActionSharedVariables::V_MOVETO),
                                      engine::Vector3(mMovePositionX, height, mMovePositionZ));
}

void CastSkillBase::DoBehavior() {
    // A behaviour id of 0 means the skill has no tree: nothing is started and the state stays as
    // it was.
    if (!mConfig || mConfig->behaviorid == 0 || !SetupSkillTree()) {
        return;
    }
    ActionSystem::ActionManager& manager = *mActionManager;
    if (mIsMoving) {
        WriteMoveTo();
        // A rush sets B_ISRUSH in place of B_ISMOVE; the destination is written the same way for
        // both.
        if (mMoveType != 0) {
            manager.SetSharedVariable(Key(ActionSharedVariables::B_ISRUSH), true);
        } else {
            manager.SetSharedVariable(Key(ActionSharedVariables::B_ISMOVE), mIsMoving);
        }
    }
    manager.SetSharedVariable(Key(ActionSharedVariables::N_SOUNDID), mConfig->soundId);
    manager.SetSharedVariable(Key(ActionSharedVariables::B_MASK_PLAYER),
                              GameEffects::SoundManager::sMaskWithoutPlayerSkillSound);
    manager.SetSharedVariable(Key(ActionSharedVariables::B_MASK_PLAYER_PET),
                              GameEffects::SoundManager::sMaskWithoutPlayerPetSkillSound);
    // Enabled last, so the tree finds its variables in place when it starts to run.
    manager.EnableAction();
}

// The triggered side behaviour.

engine::Shared<CastTriggeredSkill> CastTriggeredSkill::Create() {
    return engine::MakeShared<CastTriggeredSkill>();
}

void CastTriggeredSkill::Init(Creature& creature, int skillID, int skillLevel, std::int64_t targetHandle,
                              float targetX, float targetZ) {
    CastSkillBase::Init(creature, skillID, skillLevel, targetHandle, targetX, targetZ, 0);
}

void CastTriggeredSkill::OnAwake() {
    LoadSkillConfig();
    Creature* creature = mCreature.Get();
    if (!mConfig || mConfig->behaviorid < 1 || !creature) {
        return;
    }
    // The manager must be set before SetupSkillTree, which binds to whatever mActionManager holds.
    // Using a runtime manager leaves the tree on the main one alone.
    mActionManager = creature->GetRuntimeActionManager(0);
    if (SetupSkillTree()) {
        mActionManager->EnableAction();
    }
}

}  // namespace GameLogic

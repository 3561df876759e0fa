/*
 * Switches a player's looks for entering or leaving the awake state and, when the main player
 * enters it, casts an entry skill. OnAwake starts the change and sets the changing condition,
 * OnUpdate waits for the body to load, and OnComplete lifts the condition. The entry skill is a
 * nested command that this one drives itself, from its start to its return to the pool. Its
 * pointer, mSubCmd, is therefore also what tells whether the cast has begun.
 */
#include "control/commands/awake_command.h"

#include <cstdint>
#include <utility>

#include "actor/model/actor.h"
#include "config/models/skill_usage.h"
#include "config/rows/combat/skill_rows.h"
#include "creatures/players/avatar.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/modules/combat_modules.h"
#include "skills/commands/cast_skill_command.h"

namespace GameLogic {

namespace {

bool Ends(eCommandState state) {
    return state == eCommandState::eFail || state == eCommandState::eSuccess;
}

}  // namespace

engine::Shared<AwakeCommand> AwakeCommand::Create() {
    return CommandPool::Spawn<AwakeCommand>(eCommandType::eAwakeCommand);
}

// The avatar handle is set only for players and the player handle only for the main player. For
// any other creature both stay null, OnAwake does nothing and OnUpdate succeeds at once.
void AwakeCommand::Init(Creature& creature, bool awake, int modelID, int wingID, int weaponID, int haloID,
                        int runeID) {
    mCreature = creature;
    mPriority = static_cast<int>(eCommandPriority::eAwake);
    if (ConfigData::EntityDefines::IsPlayer(static_cast<std::int32_t>(creature.EntityType()))) {
        mAvatar = creature;
    }
    if (creature.EntityType() == ConfigData::eEntityType::TYPE_MAIN_PLAYER) {
        mPlayer = creature;
    }
    mAwakeState = awake;
    mModelId = modelID;
    mWingId = wingID;
    mWeaponId = weaponID;
    mHaloId = haloID;
    mRuneId = runeID;
}

// Init sets the two handles only under conditions, so a pooled command must drop them here or it
// would keep the creature of its previous use.
void AwakeCommand::Reset() {
    Command::Reset();
    mModelId = 0;
    mWeaponId = 0;
    mWingId = 0;
    mHaloId = 0;
    mRuneId = 0;
    mAwakeState = false;
    mAvatar = nullptr;
    mPlayer = nullptr;
    mSubCmd = nullptr;
}

void AwakeCommand::OnAwake() {
    if (!mAvatar) {
        return;
    }
    const engine::Handle<Creature> avatar = mAvatar;
    if (auto* looks = dynamic_cast<Avatar*>(avatar.Get())) {
        looks->ChangeAvatar(mModelId, mWingId, mWeaponId, mHaloId, mRuneId, false, !mAwakeState, mAwakeState);
    }
    // The change of looks may reach a script that ends this command.
    if (mAvatar) {
        mAvatar->SetAbnormalCondition(eAbnormalConditions::eChanging, true, true);
    }
}

eCommandState AwakeCommand::OnUpdate() {
    const engine::Handle<Creature> avatar = mAvatar;
    // Nothing else happens until the new body is in; a creature without an actor has nothing to
    // wait for.
    if (avatar && avatar->hasActor() && avatar->actor()->IsLoadingBody()) {
        return eCommandState::eRunning;
    }
    // Other players, and a main player leaving the awake state, are finished once the body is
    // loaded.
    if (!mPlayer || !mAwakeState) {
        return eCommandState::eSuccess;
    }
    // The first pass only starts the skill, and its updates begin on the next one. A skill that
    // cannot start fails the whole command.
    if (!mSubCmd) {
        return DoAwakeEnterSkill() ? eCommandState::eRunning : eCommandState::eFail;
    }
    // Held: the entry skill's update may reach a script that stops this command and clears the field.
    const engine::Shared<Command> skill = mSubCmd;
    // Pooled commands are reused, so the same pointer may later stand for another use; the life
    // number tells the two apart.
    const std::uint32_t life = skill->Life();
    const eCommandState state = skill->Update();
    if (!Ends(state)) {
        return state;
    }
    // Stopped during that update, this command has finished and released the entry skill already.
    if (mSubCmd != skill || skill->Life() != life) {
        return state;
    }
    // Cleared before the closing calls, so a stop that arrives during them finds no entry skill to
    // finish a second time.
    mSubCmd = nullptr;
    skill->OnEnd();
    skill->OnComplete();
    skill->Despawn();
    return state;
}

// Returns false without casting when there is no player, no skill module, no positive skill id or
// no usable skill.
bool AwakeCommand::DoAwakeEnterSkill() {
    Creature* player = mPlayer.Get();
    const EntityModule::SkillModule* skills = player ? player->SkillModuleOf() : nullptr;
    const int skill_id = skills ? skills->AwakeEnterSkillId : 0;
    if (skill_id <= 0) {
        return false;
    }
    const engine::Shared<SkillUsage> usage = player->FindUsableSkill(skill_id);
    if (!usage || !player->IsSkillUsable(*usage, false)) {
        return false;
    }
    // Walking is stopped unless the skill's row allows casting on the move; a skill without a row
    // counts as not allowing it.
    if (!usage->config || usage->config->moveCast == 0) {
        player->StopCommand(kMoveCommandLayer, nullptr);
    }
    const engine::Shared<CastSkillBase> skill = CastSkillCommand::CreatePlayerSkillCommad(skill_id, true);
    skill->Init(*player, skill_id, 1, 0, -1, -1, 0);
    // Called by hand, after Init has filled the skill, because no command layer runs it.
    skill->OnAwake();
    mSubCmd = skill;
    return true;
}

bool AwakeCommand::OnStop(Command* next) {
    // The entry skill is in no layer: nobody else would end it.
    if (const engine::Shared<Command> skill = std::exchange(mSubCmd, nullptr)) {
        skill->OnStop(nullptr);
        skill->OnComplete();
        skill->Despawn();
    }
    return Command::OnStop(next);
}

// Lifts the condition OnAwake set, provided the avatar still exists.
void AwakeCommand::OnComplete() {
    if (Creature* avatar = mAvatar.Get()) {
        avatar->SetAbnormalCondition(eAbnormalConditions::eChanging, false, true);
    }
    Command::OnComplete();
}

}  // namespace GameLogic

/*
 * Runs the birth, relive and gathering of a creature as behaviour trees on its main action
 * manager. Init stores the parameters, waking fetches the manager, and the tree is bound before it
 * is enabled; birth and relive bind on waking, gathering only on start. A missing manager or
 * behaviour row sets the fail state instead of enabling anything. On completion, birth and
 * gathering touch the creature once more before the base class finishes the command.
 */
#include "control/commands/life_commands.h"

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_shared_variables.h"
#include "actor/model/actor.h"
#include "config/rows/creature_rows.h"
#include "control/commands/command_rows.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"

namespace GameLogic {

using ActionSystem::ActionSharedVariables;

namespace {

constexpr auto Key(ActionSharedVariables key) {
    return static_cast<std::int32_t>(key);
}

}  // namespace

// Birth.

engine::Shared<BornCommand> BornCommand::Create() {
    return CommandPool::Spawn<BornCommand>(eCommandType::eBornCommand);
}

void BornCommand::Init(Creature& creature, int behaviorID, int priority, float delay, int skillID) {
    mCreature = creature;
    mBehaviorID = behaviorID;
    mPriority = priority;
    mDelay = delay;
    mSkillID = skillID;
}

void BornCommand::Reset() {
    Command::Reset();
    mBehaviorID = 0;
    mSkillID = 0;
    mDelay = 0;
    mTimePassed = 0;
}

void BornCommand::OnAwake() {
    Creature* creature = mCreature.Get();
    if (!creature) {
        mCommandState = eCommandState::eFail;
        return;
    }
    mActionManager = creature->MainActionManager();
    if (const ConfigData::monstertype* type = MonsterTypeOf(*creature); type && type->born_invincible) {
        // Done before the manager is checked, so a birth that fails also leaves the creature
        // unselectable until OnComplete decides it again.
        creature->SetIsSelectable(false);
    }
    ActionSystem::ActionManager* manager = mActionManager.Get();
    if (!manager) {
        mCommandState = eCommandState::eFail;
        return;
    }
    const bool found = SetupBehavior(*manager, mSkillID, mBehaviorID);
    // The delay goes in after the binding and before the enabling, so the tree has it when it
    // begins to run.
    manager->SetSharedVariable(Key(ActionSharedVariables::F_WAIT), mDelay);
    if (found) {
        manager->EnableAction();
    } else {
        mCommandState = eCommandState::eFail;
    }
}

void BornCommand::OnComplete() {
    // Held: the creature's hooks below may reach a script that pools this command.
    const engine::Shared<Command> self = engine::ShareOf(static_cast<Command&>(*this));
    if (const engine::Handle<Creature> creature = mCreature) {
        // A birth that ends before it has started turns the renderers on here; a started one
        // leaves them as they are.
        if (!mIsStarted) {
            creature->SetRendererEnable(true, true, true, false);
        }
        // The calls on the creature may release it, so the handle is tested again before the next
        // one.
        if (creature) {
            creature->SwitchToNormalAnimator();
        }
        if (creature && creature->hasActor()) {
            creature->actor()->ResumeShadow();
        }
        if (creature) {
            const ConfigData::monstertype* type = MonsterTypeOf(*creature);
            const bool monster = creature->EntityType() == ConfigData::eEntityType::TYPE_MONSTER;
            // Only a monster with a type row can stay unselectable: if the row's selectable is
            // false it remains so after the birth, while a monster without a row and any other
            // creature become selectable.
            creature->SetIsSelectable(!monster || !type || type->selectable);
        }
        if (creature) {
            creature->OnCommanBornComplete();
        }
    }
    Command::OnComplete();
}

// Relive.

engine::Shared<ReliveCommand> ReliveCommand::Create() {
    return CommandPool::Spawn<ReliveCommand>(eCommandType::eReliveCommand);
}

void ReliveCommand::Init(Creature& creature, int behaviorID, int priority) {
    mCreature = creature;
    mBehaviorID = behaviorID;
    mPriority = priority;
}

void ReliveCommand::Reset() {
    Command::Reset();
    mBehaviorID = 0;
}

void ReliveCommand::OnAwake() {
    if (Creature* creature = mCreature.Get()) {
        mActionManager = creature->MainActionManager();
    }
    ActionSystem::ActionManager* manager = mActionManager.Get();
    // Skill id 0 picks the common behaviour; the manager is tested first because binding needs a
    // reference to it.
    if (manager && SetupBehavior(*manager, 0, mBehaviorID)) {
        manager->EnableAction();
    } else {
        mCommandState = eCommandState::eFail;
    }
}

// Gathering.

engine::Shared<CollectCommand> CollectCommand::Create() {
    return CommandPool::Spawn<CollectCommand>(eCommandType::eCollectCommand);
}

void CollectCommand::Init(Creature& creature, int behaviorID, int priority, int extraID) {
    mCreature = creature;
    mBehaviorID = behaviorID;
    mPriority = priority;
    mExtraID = extraID;
}

void CollectCommand::Reset() {
    Command::Reset();
    mBehaviorID = 0;
    mExtraID = 0;
}

void CollectCommand::OnAwake() {
    if (Creature* creature = mCreature.Get()) {
        mActionManager = creature->MainActionManager();
    }
}

void CollectCommand::StartBehavior() {
    ActionSystem::ActionManager* manager = mActionManager.Get();
    // An extra id of 0 binds the common behaviour mBehaviorID, while 7 binds that behaviour of
    // skill 7.
    if (manager && SetupBehavior(*manager, mExtraID, mBehaviorID)) {
        manager->EnableAction();
    } else {
        mCommandState = eCommandState::eFail;
    }
}

void CollectCommand::OnComplete() {
    if (Creature* creature = mCreature.Get(); creature && creature->hasActor()) {
        creature->actor()->SetLeave(true);
    }
    Command::OnComplete();
}

}  // namespace GameLogic

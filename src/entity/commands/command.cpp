/*
 * Carries a command through one use: the first Update starts it, every Update answers with
 * OnUpdate's state, and OnEnd or OnStop tells the creature before OnComplete drops the links to
 * creature and manager. OnBehaviorUpdate translates the action manager's status into a command
 * state. Reset readies the object for another use, and an atomic counter follows construction and
 * destruction.
 */
#include "entity/commands/command.h"

#include <algorithm>
#include <atomic>

#include "actions/runtime/action_manager.h"
#include "engine/base/time.h"
#include "entity/commands/command_pool.h"
#include "entity/creature/creature.h"

namespace GameLogic {
namespace {

std::atomic<int> g_live_count = 0;

}  // namespace

Command::LiveMark::LiveMark() {
    ++g_live_count;
}

// A copy is destroyed like any other mark, so it has to count itself or the total would drift
// down.
Command::LiveMark::LiveMark(const LiveMark& /*other*/) {
    ++g_live_count;
}

Command::LiveMark::~LiveMark() {
    --g_live_count;
}

int Command::LiveCount() {
    return g_live_count;
}

eCommandState Command::Update() {
    if (!mIsStarted) {
        // Set before OnStart, so a Restart made inside OnStart is kept and the next Update starts
        // again.
        mIsStarted = true;
        OnStart();
    }
    return OnUpdate();
}

void Command::Reset() {
    mIsReadyForNextCommand = false;
    mIsStarted = false;
    mCreature = nullptr;
    mActionManager = nullptr;
    mCommandState = eCommandState::eNone;
    mNextTick = std::numeric_limits<float>::max();
    // Whoever stored the old number can now tell that the object serves another use.
    ++mLife;
}

void Command::OnEnd() {
    if (Creature* creature = mCreature.Get()) {
        creature->OnCommandEnd(static_cast<std::int32_t>(mType));
    }
}

bool Command::OnStop(Command* /*next*/) {
    // The manager is disabled first, so the creature hears of the stop when the action is already
    // off.
    DOStopActionManager();
    if (Creature* creature = mCreature.Get()) {
        creature->OnCommandStop(static_cast<std::int32_t>(mType));
    }
    return true;
}

void Command::OnComplete() {
    mCreature = nullptr;
    mActionManager = nullptr;
}

eCommandState Command::OnBehaviorUpdate() {
    // A missing behaviour row left the manager unbound and disabled: following its status would hold the
    // layer for as long as nothing replaces the command.
    if (mCommandState == eCommandState::eFail) {
        mIsReadyForNextCommand = true;
        return eCommandState::eFail;
    }
    if (!mActionManager) {
        // Neither the stored state nor the ready flag changes here.
        return eCommandState::eSuccess;
    }
    switch (mActionManager->CurrentActionStatus()) {
        case ActionSystem::ActionStatus::Failure:
            mCommandState = eCommandState::eFail;
            mIsReadyForNextCommand = true;
            break;
        case ActionSystem::ActionStatus::Success:
            mCommandState = eCommandState::eSuccess;
            mIsReadyForNextCommand = true;
            break;
        case ActionSystem::ActionStatus::Running:
            mCommandState = eCommandState::eRunning;
            break;
        default:
            mCommandState = eCommandState::eNone;
            break;
    }
    return mCommandState;
}

void Command::Despawn() {
    CommandPool::Despawn(mType, engine::ShareOf(*this));
}

bool Command::NextTick(float interval) {
    // Reset leaves the largest float here, so the first call fires. With interval 0.5 and frames
    // of 0.2 the sum then goes 0.2, 0.4, 0.6 on three false calls, and the next call fires.
    if (interval < mNextTick) {
        mNextTick = 0;
        return true;
    }
    mNextTick += engine::Time::Delta();
    return false;
}

void Command::DOStopActionManager() {
    if (ActionSystem::ActionManager* manager = mActionManager.Get()) {
        manager->DisableAction();
    }
    mActionManager = nullptr;
}

void Command::RunWalkAnimator(Creature& creature) {
    // A kind without a default speed would divide by zero: it walks at the fastest rate.
    const float ratio = creature.DefaultMoveSpeed() > 0 ? creature.MoveSpeed() / creature.DefaultMoveSpeed()
                                                        : cMaxAnimtorSpeed;
    // Speed 6 over default 4 plays at 1.5; 12 over 4 gives 3 and is held at 2.
    creature.RunAnimator(cWalkAnimationID, false, std::clamp(ratio, cMinAnimtorSpeed, cMaxAnimtorSpeed));
}

}  // namespace GameLogic

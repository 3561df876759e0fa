/*
 * Holds a creature's machines and forwards calls to the selected one. ChangeManager selects
 * without starting, StartAI then enters a state and joins the team's messages, and the frame step
 * updates the machine while the component is enabled. A machine that stops from inside its own
 * states clears the selection here, so CurrentAIManager can turn null during a call into it; the
 * methods that run state code therefore hold a local copy.
 */
#include "control/ai/ai_state_manager_behavior.h"

#include <algorithm>

#include "control/ai/ai_message.h"
#include "control/ai/ai_state_manager.h"
#include "core/step_order.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"

namespace GameState::AI {

REGISTER_CLASS(AIStateManagerBehavior, engine::Component);

namespace {

/// A preferred entity's distance is divided by this, so that it comes before every other.
constexpr float kPreferedDistanceDivisor = 1000;

}  // namespace

void AIStateManagerBehavior::Describe(engine::Type<AIStateManagerBehavior>& type) {
    type.Order(GameCore::StepOrder::kAI);
}

void AIStateManagerBehavior::AddManager(engine::Shared<AIStateManager> manager) {
    // Without its owner a machine's StopAI returns at once, and its state changes cannot enable or
    // disable the component.
    manager->SetOwner(engine::Handle<AIStateManagerBehavior>(this));
    AIStateManagerList.push_back(std::move(manager));
}

void AIStateManagerBehavior::InitAI(engine::Handle<GameLogic::Creature> creature) {
    mCreature = std::move(creature);
    SetEnabled(false);
    // A copy: a machine may add another while it initialises.
    const std::vector<engine::Shared<AIStateManager>> managers = AIStateManagerList;
    for (const engine::Shared<AIStateManager>& manager : managers) {
        manager->InitAI(mCreature);
    }
}

AIStateManager* AIStateManagerBehavior::Manager(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= AIStateManagerList.size()) {
        return nullptr;
    }
    return AIStateManagerList[static_cast<std::size_t>(index)].get();
}

bool AIStateManagerBehavior::ChangeManager(int index, bool force) {
    engine::Shared<AIStateManager> wanted;
    if (Manager(index)) {
        wanted = AIStateManagerList[static_cast<std::size_t>(index)];
    }
    if (wanted == CurrentAIManager && !force) {
        return false;
    }
    // Stopping resets the index to -1 and CurrentAIManager to null through the owner, so the new
    // selection has to be stored afterwards.
    if (const engine::Shared<AIStateManager> current = CurrentAIManager) {
        current->StopAI(true);
    }
    // Stored even when out of range: index 7 with three machines leaves 7 here and no machine, so
    // the index has a meaning only together with CurrentAIManager.
    CurrentAIManagerIndex = index;
    CurrentAIManager = std::move(wanted);
    return true;
}

bool AIStateManagerBehavior::StartAI(const engine::OptionalText& name, const AIArgs& args) {
    const engine::Shared<AIStateManager> manager = CurrentAIManager;
    if (!manager) {
        return false;
    }
    const bool changed = manager->ChangeState(name, args);
    // The machine itself enables the component only when it had no state before; a paused one that
    // moves from one state to another is enabled here.
    if (changed && !Enabled()) {
        SetEnabled(true);
    }
    if (const std::optional<std::int32_t> team = TeamOfCreature()) {
        AIMessageManager::Instance().Register(*team, engine::Handle<AIStateManagerBehavior>(this));
    }
    return changed;
}

void AIStateManagerBehavior::StopAI() {
    if (const std::optional<std::int32_t> team = TeamOfCreature()) {
        AIMessageManager::Instance().UnRegister(*team, engine::Handle<AIStateManagerBehavior>(this));
    }
    if (const engine::Shared<AIStateManager> current = CurrentAIManager) {
        current->StopAI(true);
    }
    // Needed when no machine is selected, since nothing above has then disabled the component.
    SetEnabled(false);
}

bool AIStateManagerBehavior::ChangeState(const engine::OptionalText& name, const AIArgs& args) {
    const engine::Shared<AIStateManager> manager = CurrentAIManager;
    return manager && manager->ChangeState(name, args);
}

void AIStateManagerBehavior::ForceUpdate() {
    if (const engine::Shared<AIStateManager> manager = CurrentAIManager) {
        manager->Update();
    }
}

void AIStateManagerBehavior::FrameStep() {
    ForceUpdate();
}

void AIStateManagerBehavior::SetManagerExecutionCount(int index, std::int32_t count) {
    // A count for a machine that is not selected is ignored, not remembered for its next
    // selection.
    if (index == CurrentAIManagerIndex && CurrentAIManager) {
        CurrentAIManager->mExecutionCount = count;
    }
}

void AIStateManagerBehavior::SetPreferedTargetID(const std::vector<std::int32_t>& ids) {
    // A stored empty list together with seek-only would make GetPreferedTarget erase every hit;
    // with no list it skips the filter.
    if (ids.empty()) {
        mPreferedTargetID.reset();
    } else {
        mPreferedTargetID = ids;
    }
}

void AIStateManagerBehavior::SetAIOption(int index, std::int32_t key, std::int32_t value) {
    if (AIStateManager* manager = Manager(index)) {
        manager->SetAIOption(key, value);
    }
}

bool AIStateManagerBehavior::OnRecvAIMessage(const engine::Shared<AIMessage>& message) {
    const engine::Shared<AIStateManager> manager = CurrentAIManager;
    return manager && manager->OnRecvAIMessage(message);
}

void AIStateManagerBehavior::GetPreferedTarget(std::vector<GameLogic::CollideInfo>& hits) const {
    if (hits.empty()) {
        return;
    }
    if (mPreferedTargetID) {
        const std::vector<std::int32_t>& preferred = *mPreferedTargetID;
        // Backwards, so that an erase moves only entries already visited: removing index 1 of
        // three shifts index 2 down, and index 0 is still to come.
        for (std::size_t i = hits.size(); i-- > 0;) {
            GameLogic::CollideInfo& hit = hits[i];
            const bool is_preferred =
                hit.entity && std::ranges::find(preferred, hit.entity->EntityID()) != preferred.end();
            if (is_preferred) {
                // A preferred hit at distance 30 becomes 0.03 and sorts before a plain one at 2.
                // The divided value stays in the caller's list, so it must not be read as a real
                // distance afterwards.
                hit.distance /= kPreferedDistanceDivisor;
            } else if (mIsSeekOnlyPreferedTarget) {
                hits.erase(hits.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    // Runs without preferred ids too, which gives plain nearest first. Equal distances come out in
    // no fixed order.
    std::ranges::sort(hits, [](const GameLogic::CollideInfo& a, const GameLogic::CollideInfo& b) {
        return a.distance < b.distance;
    });
}

void AIStateManagerBehavior::FiniAI() {
    const std::vector<engine::Shared<AIStateManager>> managers = AIStateManagerList;
    for (const engine::Shared<AIStateManager>& manager : managers) {
        manager->FiniAI();
    }
    if (const std::optional<std::int32_t> team = TeamOfCreature()) {
        AIMessageManager::Instance().UnRegister(*team, engine::Handle<AIStateManagerBehavior>(this));
    }
}

GameLogic::eAIExectureState AIStateManagerBehavior::GetAIExectureState(int& index) const {
    if (Enabled() && CurrentAIManager) {
        index = CurrentAIManagerIndex;
        return CurrentAIManager->AIExectureState();
    }
    index = -1;
    return GameLogic::eAIExectureState::eNotRunning;
}

std::optional<std::int32_t> AIStateManagerBehavior::TeamOfCreature() const {
    if (!mCreature) {
        return std::nullopt;
    }
    // Read anew on each call, so UnRegister names the team that was joined only while the creature
    // still exists and keeps its team id.
    return mCreature->TeamID();
}

}  // namespace GameState::AI

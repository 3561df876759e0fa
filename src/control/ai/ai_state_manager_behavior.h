#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "control/ai/ai_defines.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"

namespace GameState::AI {

class AIMessage;
class AIStateManager;

/// A creature's client AI: its machines, by index, of which at most one is current. While the component is
/// enabled its frame step runs the current machine; pausing only disables it. Only the kinds with client AI
/// add one.
class AIStateManagerBehavior : public engine::Component {
public:
    static void Describe(engine::Type<AIStateManagerBehavior>& type);

    /// Appends the machine; its index is its position.
    void AddManager(engine::Shared<AIStateManager> manager);
    /// Disables the component and initialises every machine, in order.
    void InitAI(engine::Handle<GameLogic::Creature> creature);
    /// Stops the current machine and selects the one at `index`, none for an index out of range, without
    /// starting it. False, and nothing changes, when it is current already and `force` is false.
    bool ChangeManager(int index, bool force);
    /// The current machine into `name`; enables the component when it changed state, and joins the
    /// messages of the creature's team.
    bool StartAI(const engine::OptionalText& name, const AIArgs& args);
    /// Leaves the team's messages and stops the current machine without telling the scripts.
    void StopAI();
    void PauseAI() { SetEnabled(false); }
    void ResumeAI() { SetEnabled(true); }
    bool ChangeState(const engine::OptionalText& name, const AIArgs& args);
    bool HasAIRunning() const { return static_cast<bool>(CurrentAIManager); }
    /// One update of the current machine now, enabled or not.
    void ForceUpdate();
    void SetManagerExecutionCount(int index, std::int32_t count);
    /// An empty list clears the preferred ids.
    void SetPreferedTargetID(const std::vector<std::int32_t>& ids);
    void SetSeekOnlyPreferedTarget(bool value) { mIsSeekOnlyPreferedTarget = value; }
    /// Nothing for an index out of range.
    void SetAIOption(int index, std::int32_t key, std::int32_t value);
    /// To the current machine; ignored without one.
    bool OnRecvAIMessage(const engine::Shared<AIMessage>& message);
    /// Orders hits for the choice of a target: nearest first, preferred entities before all others, and
    /// only those when seeking only them.
    void GetPreferedTarget(std::vector<GameLogic::CollideInfo>& hits) const;
    /// Drops every machine's messages and leaves the team's messages.
    void FiniAI();

    /// The current machine's index and state while enabled, else -1 and eNotRunning.
    GameLogic::eAIExectureState GetAIExectureState(int& index) const;
    /// Null for an index out of range.
    AIStateManager* Manager(int index) const;
    const engine::Handle<GameLogic::Creature>& GetCreature() const { return mCreature; }
    const std::optional<std::vector<std::int32_t>>& PreferedTargetID() const { return mPreferedTargetID; }

    std::vector<engine::Shared<AIStateManager>> AIStateManagerList;
    int CurrentAIManagerIndex = -1;
    engine::Shared<AIStateManager> CurrentAIManager;

protected:
    void FrameStep() override;

private:
    /// The team id of the creature, or none without one.
    std::optional<std::int32_t> TeamOfCreature() const;

    std::optional<std::vector<std::int32_t>> mPreferedTargetID;
    bool mIsSeekOnlyPreferedTarget = false;
    engine::Handle<GameLogic::Creature> mCreature;
};

}  // namespace GameState::AI

#pragma once

#include <string>
#include <vector>

#include "actions_fixture.h"
#include "entity/creature/creature.h"

namespace ActionSystem::testing {

/// A creature without a model that notes what the nodes ask of its animation and its commands. Its current
/// animation is the last one played, until a test sets it.
class NotingCreature : public GameLogic::Creature {
public:
    void RunAnimator(int animationID, bool bLeaveState, float PlaySpeed) override;
    int CurrentAnimationID() const override { return current_animation; }
    bool OnCommandEvent(GameLogic::eCommandEvent eventType, int paramID) override;

    /// "play 5 leave 1 speed 1", "event 1 0".
    std::vector<std::string> calls;
    int current_animation = -1;
};

/// Trees played on creatures.
class CreatureNodes : public ActionsFixture {
protected:
    static constexpr double kStep = 0.05;

    /// At `position`, facing along +z, with its main action manager.
    static engine::Handle<NotingCreature> MakeCreature(engine::Vector3 position = {});
    /// Binds the tree on the creature's main manager, writes the variables and enables it.
    static engine::Handle<ActionManager> PlayOn(
        const engine::Handle<NotingCreature>& creature, const std::string& tree,
        const std::vector<std::pair<int, ActionValue>>& variables = {});
    /// A tree of one node with these parameters and slots.
    static void AddNode(const std::string& tree, std::string_view kind, std::string_view members);
};

}  // namespace ActionSystem::testing

/*
 * Makes creatures that write down calls instead of acting on them, and plays trees on them. Tests
 * compare the notes as whole strings, so a change to a format here has to go with a change to the
 * expected texts.
 */
#include "creature_nodes_fixture.h"

#include <fmt/format.h>

#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace ActionSystem::testing {

REGISTER_CLASS(NotingCreature, GameLogic::Creature);

void NotingCreature::RunAnimator(int animationID, bool bLeaveState, float PlaySpeed) {
    // {:d} prints the bool as 1 or 0, where plain {} would print true or false.
    calls.push_back(fmt::format("play {} leave {:d} speed {}", animationID, bLeaveState, PlaySpeed));
    current_animation = animationID;
}

bool NotingCreature::OnCommandEvent(GameLogic::eCommandEvent eventType, int paramID) {
    calls.push_back(fmt::format("event {} {}", static_cast<int>(eventType), paramID));
    return true;
}

engine::Handle<NotingCreature> CreatureNodes::MakeCreature(engine::Vector3 position) {
    const auto creature = engine::Node::Create("creature")->AddComponent<NotingCreature>();
    creature->ThisTransform().SetPosition(position);
    creature->InitialBehaviorTree(1);
    return creature;
}

engine::Handle<ActionManager> CreatureNodes::PlayOn(
    const engine::Handle<NotingCreature>& creature, const std::string& tree,
    const std::vector<std::pair<int, ActionValue>>& variables) {
    const engine::Handle<ActionManager> manager = creature->MainActionManager();
    manager->SetRootAction(tree);
    for (const auto& [key, value] : variables) {
        manager->SetSharedVariable(key, value);
    }
    // Enabling comes last because a node may act within this call, before any frame runs, and its
    // variables have to be in place by then.
    manager->EnableAction();
    return manager;
}

// The members are the inside of the node's JSON object, such as a data and a slots entry, without
// braces around them.
void CreatureNodes::AddNode(const std::string& tree, std::string_view kind, std::string_view members) {
    AddRoots({{tree, support::ActionNode(kind, members)}});
}

}  // namespace ActionSystem::testing

/*
 * Looks up the creature a tree task acts on, from its own object, a chosen one or the children;
 * the two Require lookups share a helper that logs a missing creature and still returns null, so
 * callers must test the result.
 */
#include "actions/trees/fx/creature_task.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "entity/creature/creature.h"

namespace TreeTasks {
namespace {

GameLogic::Creature* Reported(const engine::Task& task, const engine::Node& node,
                              const engine::Handle<GameLogic::Creature>& creature) {
    if (!creature) {
        engine::LogError("{0}: {1} has no creature", task.Info().name, node.Name());
    }
    return creature.Get();
}

}  // namespace

void CreatureTask::OnAwake() {
    m_creature = GetNode().GetComponent<GameLogic::Creature>();
}

GameLogic::Creature* CreatureTask::RequireCreature() const {
    return Reported(*this, GetNode(), m_creature);
}

GameLogic::Creature* CreatureTask::RequireCreatureOf(
    const engine::Var<engine::Handle<engine::Node>>& object) const {
    const engine::Handle<engine::Node> chosen = object.Get();
    // Looked up afresh on every call, even for the owner, so this path does not depend on OnAwake
    // having run.
    engine::Node& node = chosen ? *chosen : GetNode();
    return Reported(*this, node, node.GetComponent<GameLogic::Creature>());
}

engine::Handle<GameLogic::Creature> FirstCreatureBelow(const engine::Task& task) {
    return task.GetNode().GetComponentInChildren<GameLogic::Creature>();
}

}  // namespace TreeTasks

#include "actions/trees/fx/creature_task.h"

#include "engine/scene/node.h"
#include "entity/creature/creature.h"

namespace TreeTasks {

void CreatureTask::OnAwake() {
    m_creature = GetNode().GetComponent<GameLogic::Creature>();
}

engine::Handle<GameLogic::Creature> FirstCreatureBelow(const engine::Task& task) {
    return task.GetNode().GetComponentInChildren<GameLogic::Creature>();
}

}  // namespace TreeTasks

#pragma once

#include "engine/base/handle.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/behavior/task_registry.h"

namespace GameLogic {
class Creature;
}

namespace TreeTasks {

/// An action task on the creature of its owner object, which it takes when it wakes; none when the owner
/// is no creature.
class CreatureTask : public engine::ActionTask {
public:
    void OnAwake() override;

protected:
    /// Null without a creature, or once it is gone.
    GameLogic::Creature* OwnCreature() const { return m_creature.Get(); }
    /// The same, with the error logged when there is none.
    GameLogic::Creature* RequireCreature() const;
    /// The creature of `object`, or of the owner object when that is empty; null, with the error logged,
    /// when there is none.
    GameLogic::Creature* RequireCreatureOf(const engine::Var<engine::Handle<engine::Node>>& object) const;

private:
    engine::Handle<GameLogic::Creature> m_creature;
};

/// The first creature of the owner object and its children, the owner first; none without one.
engine::Handle<GameLogic::Creature> FirstCreatureBelow(const engine::Task& task);

}  // namespace TreeTasks

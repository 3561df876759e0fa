#pragma once

namespace ConfigData {
struct monstertype;
}

namespace ActionSystem {
class ActionManager;
}

namespace GameLogic {

class Creature;

/// The type row of a monster's configuration; null for any other creature, or without a row.
const ConfigData::monstertype* MonsterTypeOf(const Creature& creature);

/// Binds a skill's behaviour for a skill id of 1 or more, else the common behaviour. False when its row is
/// missing.
bool SetupBehavior(ActionSystem::ActionManager& manager, int skillID, int behaviorID);

}  // namespace GameLogic

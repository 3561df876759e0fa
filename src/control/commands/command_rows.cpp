/*
 * Finds the configuration rows that commands need: a monster's type, and the behaviour to bind to
 * an action manager. Binding starts nothing here; the callers enable the manager themselves after
 * a true result.
 */
#include "control/commands/command_rows.h"

#include "actions/setup/action_system_config.h"
#include "config/models/monster_model.h"
#include "entity/creature/creature.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

const ConfigData::monstertype* MonsterTypeOf(const Creature& creature) {
    if (creature.EntityType() != ConfigData::eEntityType::TYPE_MONSTER) {
        return nullptr;
    }
    const ConfigData::MonsterModel& monsters = ConfigData::MonsterModel::Instance();
    // Two lookups in a row: the entity id finds the configuration row, whose monsterType then
    // finds the type row.
    const ConfigData::monsterconfig* row =
        monsters.GetMonster(creature.EntityID(), OptionInterface::Monster_Default_Config_ID);
    return row ? monsters.GetMonsterTypeConfig(row->monsterType) : nullptr;
}

bool SetupBehavior(ActionSystem::ActionManager& manager, int skillID, int behaviorID) {
    ActionSystem::ActionSystemConfig& config = ActionSystem::ActionSystemConfig::Instance();
    return skillID < 1 ? config.SetupCommon(manager, behaviorID)
                       : config.SetupSkill(manager, skillID, behaviorID);
}

}  // namespace GameLogic

/*
 * Passes the application's start on to SkillRecord::Initialize.
 */
#include "entity/creature/skill_record_pool.h"

#include "entity/creature/creature.h"

namespace GameLogic {

void PoolAbleObjectInterface::StartupApplication() {
    SkillRecord::Initialize();
}

}  // namespace GameLogic

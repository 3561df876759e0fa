#include "entity/modules/combat_modules.h"
#include "entity/objects/scene_object.h"

namespace EntityModule {

AIModule::AIModule(const ConfigData::petaiconfig* /*row*/) {
    // TODO(creatures): make the pet AI parameters, apply `row` to them when there is one, else give them the
    // default attack habit
}

void AIModule::SetAIConfig_attack_habit(std::vector<std::int32_t> /*habit*/) {
    // TODO(creatures): the pet AI parameters' attack habit
}

void AIModule::SetAIConfig_select_skill_randomly(bool /*value*/) {
    // TODO(creatures): the pet AI parameters' random skill choice
}

std::optional<std::vector<std::int32_t>>& AIModule::DefaultSkillUseUseHabit() {
    static std::optional<std::vector<std::int32_t>> habit;
    return habit;
}

}  // namespace EntityModule

namespace GameLogic {

void SceneObject::InitDefaultSkillUseUseHabit() {
    EntityModule::AIModule::DefaultSkillUseUseHabit() = std::vector<std::int32_t>{13, 2, 1};
}

}  // namespace GameLogic

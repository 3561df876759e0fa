/*
 * Fills a creature's AI parameters from its config row or, without one, from a default habit
 * shared by all modules, and lets single values be replaced later.
 */
#include "config/rows/combat/behavior_rows.h"
#include "creatures/pets/pet_ai_params.h"
#include "entity/modules/combat_modules.h"
#include "entity/objects/scene_object.h"

namespace EntityModule {

AIModule::AIModule(const ConfigData::petaiconfig* row)
    : mAIConfig(engine::MakeShared<GameLogic::PetAIParams>()) {
    if (row) {
        mAIConfig->Apply(*row);
    } else {
        // Still none if InitDefaultSkillUseUseHabit has not run, so that call belongs before the
        // first module made without a row.
        mAIConfig->Set_attack_habit(DefaultSkillUseUseHabit());
    }
}

void AIModule::SetAIConfig_attack_habit(std::vector<std::int32_t> habit) {
    mAIConfig->Set_attack_habit(std::move(habit));
}

void AIModule::SetAIConfig_select_skill_randomly(bool value) {
    mAIConfig->Set_selectSkillRandomly(value);
}

std::optional<std::vector<std::int32_t>>& AIModule::DefaultSkillUseUseHabit() {
    // Built on the first call and returned by reference, which lets start-up assign to it.
    static std::optional<std::vector<std::int32_t>> habit;
    return habit;
}

}  // namespace EntityModule

namespace GameLogic {

void SceneObject::InitDefaultSkillUseUseHabit() {
    EntityModule::AIModule::DefaultSkillUseUseHabit() = std::vector<std::int32_t>{13, 2, 1};
}

}  // namespace GameLogic

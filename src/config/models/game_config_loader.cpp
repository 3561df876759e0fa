/*
 * Runs the configuration preload in a fixed order, mixing direct calls to models with steps that
 * other systems store in one shared Steps object. A step that is unset when its turn comes is
 * skipped, so it must be filled in before the preload is called.
 */
#include "config/models/game_config_loader.h"

#include "config/models/common_config_model.h"
#include "config/models/monster_model.h"
#include "config/models/pet_model.h"
#include "config/models/scene_model.h"
#include "config/models/skill_tables.h"
#include "engine/base/immortal.h"

namespace ConfigData {

GameConfigLoader::Steps& GameConfigLoader::UpperSteps() {
    return engine::Immortal<Steps>();
}

void GameConfigLoader::PreloadGameConfig() {
    MonsterModel::Instance().InitConfig();
    PetModel::Instance().InitConfig();
    CommonConfigModel::InitConfig();
    UpperSteps().load_model_tables.CallIfSet();

    const SkillTables& skills = SkillTables::Instance();
    // These three tables are read whole here; buffConfig, which BufferModel uses, is not among
    // them.
    skills.skillConfig.ReadAll();
    skills.skillAction.ReadAll();
    skills.skillLookup.ReadAll();

    UpperSteps().load_behavior_tables.CallIfSet();
    UpperSteps().load_effect_tables.CallIfSet();
    SceneModel::Instance().InitConfig();
}

void GameConfigLoader::PreloadDeviceLayoutConfig(const std::string& bundle_name,
                                                 const std::string& device_generation,
                                                 float landscape_left_factor, float landscape_right_factor) {
    // The device generation is handed over as the step's layout_name.
    UpperSteps().load_device_layout.CallIfSet(bundle_name, device_generation, landscape_left_factor,
                                              landscape_right_factor);
}

}  // namespace ConfigData

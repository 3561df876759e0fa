/*
 * Answers pet questions from the model's tables. Where a row is missing or an ability is out of
 * range, callers get no text or 0 instead of an error.
 */
#include "config/models/pet_model.h"

#include <array>

namespace ConfigData {

engine::OptionalText PetModel::GetPetAbilityName(int ability) {
    static constexpr std::array PetAbilityNames{"采集", "炼丹", "炼器", "炼符", "驯养"};
    if (ability < 1 || ability > std::ssize(PetAbilityNames)) {
        return std::nullopt;
    }
    // Ability 5 reads entry 4.
    return PetAbilityNames[ability - 1];
}

float PetModel::GetAIHealRatio() {
    const pet_common_config* settings = Instance().PetCommonConfig();
    return settings ? settings->heal_hp_rate : 0;
}

engine::OptionalText PetModel::GetPetIconNameById(int pet_id) const {
    const petbaseconfig* pet = GetPetbaseInfo(pet_id);
    if (!pet) {
        return std::nullopt;
    }
    return engine::Format("icon_head_{0}", pet->headIcon);
}

// The common settings are left out, because constructing the model already fetched their row 0.
void PetModel::InitConfig() const {
    m_base.ReadAll();
    m_ai.ReadAll();
    m_properties.ReadAll();
    m_talents.ReadAll();
}

}  // namespace ConfigData

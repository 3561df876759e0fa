#pragma once

#include "config/rows/combat/behavior_rows.h"
#include "config/rows/pet_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"
#include "engine/base/text/text.h"

namespace ConfigData {

/// The pet tables. Its first use loads the common settings.
class PetModel : public GameCore::Singleton<PetModel> {
public:
    /// Abilities count from 1 to 5.
    static engine::OptionalText GetPetAbilityName(int ability);
    /// 0 without the common settings.
    static float GetAIHealRatio();

    /// Replacing a table may end the life of its rows.
    RawDataIntDictionary<petbaseconfig>& PetBaseConfig() { return m_base; }
    RawDataIntDictionary<petaiconfig>& PetAIConfig() { return m_ai; }

    /// Null when the table has no row 0.
    const pet_common_config* PetCommonConfig() const { return m_common_row; }
    petbaseconfig* GetPetbaseInfo(int pet_id) const { return m_base.Get(pet_id); }
    pet_property_base_conf* GetPetPopertyBaseConf(int id) const { return m_properties.Get(id); }
    pettalentconfig* GetTalent(int id) const { return m_talents.Get(id); }
    petaiconfig* GetAIConfig(int id, int fallback_id) const { return m_ai.GetOr(id, fallback_id); }
    engine::OptionalText GetPetIconNameById(int pet_id) const;

    void InitConfig() const;

private:
    RawDataIntDictionary<petbaseconfig> m_base;
    RawDataIntDictionary<petaiconfig> m_ai;
    RawDataIntDictionary<pet_property_base_conf> m_properties;
    RawDataIntDictionary<pettalentconfig> m_talents;
    RawDataIntDictionary<pet_common_config> m_common;
    const pet_common_config* m_common_row = m_common.Get(0);
};

}  // namespace ConfigData

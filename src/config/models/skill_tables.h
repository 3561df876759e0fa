#pragma once

#include <array>

#include "config/rows/combat/buff_rows.h"
#include "config/rows/combat/skill_rows.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/singleton.h"

namespace ConfigData {

/// The process's one copy of the skill and buff tables. Their rows refer to each other through it, and the
/// skill model (skill_model.h) and the buff model answer from it.
class SkillTables : public GameCore::Singleton<SkillTables> {
public:
    /// The AI tags of a skill that does harm: attack, control and dart.
    static constexpr std::array s_AIHarmTags{1, 2, 22};

    RawDataIntDictionary<skillconfig> skillConfig;
    RawDataIntDictionary<skillaction> skillAction;
    RawDataIntDictionary<skilllookup> skillLookup;
    RawDataIntDictionary<buffconfig> buffConfig;
};

}  // namespace ConfigData

#pragma once

#include "config/models/skill_tables.h"
#include "core/lifetime/singleton.h"
#include "engine/base/text/text.h"

namespace ConfigData {

/// The buffs' rows, their icons, and which buff effect types the scripts want to hear of. Main thread only.
class BufferModel : public GameCore::Singleton<BufferModel> {
public:
    BufferModel();

    /// Null for a missing row, which is logged as a warning.
    const buffconfig* GetBuffer(int id) const;
    /// "skill_buffer_{icon}"; none without the row.
    engine::OptionalText GetBufferIcon(int id) const;
    /// False, with an error logged, without the row.
    bool IsBufferHaveIcon(int bufferId) const;
    bool IsBufferEffectGoesLuaKit(int effectType) const;
    /// The description with the parameters of that level and layer, both counted from 1; the empty text
    /// without the row, outside its lists, or for a description that does not take them.
    std::string GetBuffDesc(int buffID, int level, int layer) const;

    /// Shared with SkillTables, whose rows refer to it.
    RawDataIntDictionary<buffconfig>& bufferConfig;
    RawDataIntDictionary<buff_effect_lua_should_care> buff_effect_lua_should_careConfig;
};

}  // namespace ConfigData

/*
 * Answers questions about a buff from its id, using the buff table shared with SkillTables and a
 * table of effect types held here. An id without a row gives null, false or no text; depending on
 * the method, that is logged or passes silently.
 */
#include "config/models/buffer_model.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/format.h"
#include "engine/base/value.h"

namespace ConfigData {

BufferModel::BufferModel() : bufferConfig(SkillTables::Instance().buffConfig) {}

const buffconfig* BufferModel::GetBuffer(int id) const {
    const buffconfig* row = bufferConfig.Get(id);
    if (!row) {
        engine::LogWarning("no row {0} in buffconfig", id);
    }
    return row;
}

engine::OptionalText BufferModel::GetBufferIcon(int id) const {
    const buffconfig* row = GetBuffer(id);
    if (!row) {
        return std::nullopt;
    }
    // An icon of 0 still gives "skill_buffer_0"; IsBufferHaveIcon is what tells such rows apart.
    return engine::Format("skill_buffer_{0}", row->icon);
}

bool BufferModel::IsBufferHaveIcon(int bufferId) const {
    const buffconfig* row = bufferConfig.Get(bufferId);
    if (!row) {
        engine::LogError("配置文件找不到bufferId为:{0}的配置", bufferId);
        return false;
    }
    return row->icon != 0;
}

bool BufferModel::IsBufferEffectGoesLuaKit(int effectType) const {
    // The row's presence is the whole answer; its contents are not read.
    return buff_effect_lua_should_careConfig.Get(effectType) != nullptr;
}

std::string BufferModel::GetBuffDesc(int buffID, int level, int layer) const {
    const buffconfig* row = bufferConfig.Get(buffID);
    // Values below 1 are refused first, as level - 1 and layer - 1 would otherwise wrap to huge
    // indices. Level 2 with layer 1 reads descParam[1][0].
    if (!row || level < 1 || layer < 1 || static_cast<std::size_t>(level) > row->descParam.size()) {
        return {};
    }
    const std::vector<std::vector<float>>& layers = row->descParam[static_cast<std::size_t>(level - 1)];
    if (static_cast<std::size_t>(layer) > layers.size()) {
        return {};
    }
    const std::vector<float>& params = layers[static_cast<std::size_t>(layer - 1)];
    const engine::Values values(params.begin(), params.end());
    try {
        return engine::FormatValues(row->desc, values);
    } catch (const engine::FormatError&) {
        return {};
    }
}

}  // namespace ConfigData

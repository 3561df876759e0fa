/*
 * Ties the buff and entity option rows to their tables and derives, once a row is read, the
 * answers that are asked for often. For a buff that is one flag, whether it changes the bearer's
 * look; for entity options it is four sets that replace the lists read. CheckLuaKit then combines
 * those sets with the buff table to decide whether scripts hear of a buff.
 */
#include "config/rows/combat/buff_rows.h"

#include <algorithm>
#include <utility>

#include "config/models/skill_tables.h"
#include "config/table/declare_layout.h"
#include "engine/base/log.h"

namespace ConfigData {
namespace {

constexpr std::size_t kTransformEntries = 4;

// Leaves the list empty and folds duplicates together: {4, 4, 9} becomes a set of 4 and 9.
std::unordered_set<int> MoveIntoSet(std::vector<int>& list) {
    const std::vector<int> ids = std::exchange(list, {});
    return {ids.begin(), ids.end()};
}

}  // namespace

TABLE_LAYOUT(buffconfig, "config/rawdata/buffconfig", "fa4ee26dbe4ea836f2bd1779511ceee7", id, groupId,
             duration, interval, name, desc, descParam, icon, buffType, effectType, effectId, bigIcon,
             behavior, playWhenIdle, transform, scale, headeff, footeff, groundeff, haloeff, runeeff, shader,
             runanim, replaceanim, changeMat, overheadIcon, anyeff_id, anyeff_HP, maskSlots, maskExceptSelf,
             buffshowtype, bufffollowtarget, effect_ballistics, set_effect_guid, jsonData);

TABLE_LAYOUT(buff_effect_lua_should_care, "config/rawdata/buff_effect_lua_should_care",
             "9dc4b72a6a11a5168ff2dc55afcdb6a3", id);

TABLE_LAYOUT(entityscriptoptions, "config/rawdata/entityscriptoptions", "05f0f3a02ca4529b6135f42e54648418",
             id, createEntityInLua, events, spawnSteps, behaviorCount, collider2D, collider3D, shadowType,
             selectEffectType, buff_lua_should_care, buff_effect_lua_should_care,
             buff_groupId_lua_should_care, eff_lua_should_care);

void buffconfig::DoneRead() {
    // One id of 1 or more is enough, so the largest decides: with footeff 12 and the others 0 the
    // result is true.
    const bool plays_effect = std::max({headeff, groundeff, footeff, anyeff_id, haloeff, runeeff}) >= 1;
    const bool changes_model =
        scale >= 1 || transform.size() == kTransformEntries || !shader.empty() || !changeMat.empty();
    const bool animates = behavior >= 1 || !replaceanim.empty() || !runanim.empty();
    hasStateEffect = plays_effect || changes_model || animates || overheadIcon >= 1;

    // A conflicting row is only logged; it stays loaded and keeps its flag.
    if (!runanim.empty() && behavior != 0) {
        engine::LogError("Buff配置错误，播放动画和行为树时互斥的{0}", id);
    }
}

// Run this once for each read. A second call would find the lists empty and replace the sets with
// empty ones.
void entityscriptoptions::DoneRead() {
    buff_lua_should_care_lookup = MoveIntoSet(buff_lua_should_care);
    buff_effect_lua_should_care_lookup = MoveIntoSet(buff_effect_lua_should_care);
    buff_groupId_lua_should_care_lookup = MoveIntoSet(buff_groupId_lua_should_care);
    eff_lua_should_care_lookup = MoveIntoSet(eff_lua_should_care);
}

// Any one match is enough: an effect type, the buff's id or its group. A buff without a row can
// still match by the first two, as the group is looked at only when the row exists. Before
// DoneRead the sets are empty and nothing matches.
bool entityscriptoptions::CheckLuaKit(int buff_id, std::span<const int> effect_types) const {
    const buffconfig* buff = SkillTables::Instance().buffConfig.Get(buff_id);
    const auto is_reported = [this](int type) { return buff_effect_lua_should_care_lookup.contains(type); };
    return std::ranges::any_of(effect_types, is_reported) || buff_lua_should_care_lookup.contains(buff_id) ||
           (buff && buff_groupId_lua_should_care_lookup.contains(buff->groupId));
}

}  // namespace ConfigData

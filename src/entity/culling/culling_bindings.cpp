/*
 * Lets Lua scripts set and apply the culling rules for effects and outfits. Each binding looks up
 * the OtherCullRules instance when it is called and forwards its arguments, so nothing is kept
 * here between calls.
 */
#include <optional>
#include <vector>

#include "engine/lua/bindings.h"
#include "entity/culling/other_cull_rules.h"

namespace GameLogic {

LUA_BINDINGS(lua) {
    // Scripts call these functions by the strings given here, so renaming one breaks its callers.
    lua.Statics("OptionInterface")
        .Static("OtherCullRules_SetEnableEffectRuleEntityType",
                [](std::vector<std::int32_t> types) {
                    OtherCullRules::Instance().SetEnableEffectRuleEntityType(std::move(types));
                })
        .Static("OtherCullRules_SetEnableEffectRuleMonsterType",
                [](std::vector<std::int32_t> types) {
                    OtherCullRules::Instance().SetEnableEffectRuleMonsterType(std::move(types));
                })
        .Static("OtherCullRules_SetDisableEffectRuleMonsterTypeID",
                [](std::vector<std::int32_t> ids) {
                    OtherCullRules::Instance().SetDisableEffectRuleMonsterTypeID(std::move(ids));
                })
        .Static("OtherCullRules_ApplyEffectRule",
                [](bool enable) { OtherCullRules::Instance().ApplyEffectRule(enable); })
        .Static("OtherCullRules_ApplyOutfitRule",
                [](std::optional<std::vector<std::int32_t>> parts, bool refresh) {
                    // The list is optional, so that an absent one stays distinct from an empty one
                    // on the way to the rules.
                    OtherCullRules::Instance().ApplyOutfitRule(parts, refresh);
                });
}

}  // namespace GameLogic

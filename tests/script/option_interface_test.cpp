/*
 * Sets game options and calls their functions from C++ and from Lua, then checks both sides. The
 * options are static fields, so a value set in one step is there in the next, and the steps in a
 * test depend on their order. Some calls reach past OptionInterface into shader keywords, raw file
 * checks, a scene layer interval or a live asset cache, and the tests look for the effect there.
 */
#include "script/facades/option_interface.h"

#include <variant>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "camera/screen/radial_blur_animation.h"
#include "core/io/raw_file.h"
#include "core/persistence/local_persistence.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/node.h"
#include "resources/assets/asset_cache_manager.h"
#include "resources/assets/cached_asset_group_dynamic.h"
#include "scene/streaming/scene_object_layer_manager.h"
#include "script/host/lua_manager.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

class Options : public support::GameFixture, public support::LuaSandbox {
protected:
    Options() { LocalPersistences::LocalPersistence::Instance().Init(); }
};

TEST_F(Options, AShadowScaleIsTheClampedRadiusOverTheSmallerOne) {
    // The radius is held between 2 and 8 and divided by 2: 5 gives 2.5, 20 is cut to 8 and gives
    // 4, and 1 is raised to 2 and gives 1.
    const std::pair<float, float> cases[] = {{1, 1}, {5, 2.5f}, {20, 4}, {2, 1}, {8, 4}};
    for (const auto& [radius, scale] : cases) {
        EXPECT_FLOAT_EQ(OptionInterface::GetShadowScale(radius), scale) << radius;
    }
    // Radii set the wrong way round give the larger bound, not undefined behaviour.
    RunLua("OptionInterface.Selection_Shadow_MinRadius = 4  OptionInterface.Selection_Shadow_MaxRadius = 2");
    // The radius becomes 2, the maximum, and is divided by the minimum, 4. std::clamp has no
    // defined result when its low bound is above its high one.
    EXPECT_FLOAT_EQ(OptionInterface::GetShadowScale(3), 0.5f);
}

TEST_F(Options, WithoutRadialBlurTheBlurAnimationSwitchesItselfOff) {
    // Has to be off before the component is added, since the animation is expected to be disabled
    // straight after that, with no RadialBlur on the node.
    OptionInterface::CameraEffects_SupportRadialBlur = false;
    const auto node = engine::Node::Create("blur");
    const auto animation = node->AddComponent<RadialBlurAnimation>();
    EXPECT_FALSE(animation->Enabled());
    EXPECT_FALSE(node->GetComponent<engine::RadialBlur>());
}

TEST_F(Options, ScriptsReachEveryOptionAndCall) {
    // Each row is a statement to run, an expression, and the text it must give; an empty statement
    // reads the option as it stands. Rows build on each other: type 20 is false in one row and
    // true in the next, though neither list names it, and type 4 stays in after the empty list and
    // Initialize. CameraEffects_SupportBeautify still reads false after a script sets it to true.
    ExpectTexts(std::initializer_list<std::tuple<std::string, std::string, std::string>>{
        {"", "OptionInterface.PlayerSkill_chase_when_has_target", "true"},
        {"", "OptionInterface.Monster_Default_Config_ID", "-1"},
        {"", "OptionInterface.Skill_ShiftMoveHeight + OptionInterface.Max_Tired_Value", "9"},
        {"", "OptionInterface.ClientDropObject_random_range", "1.5"},
        {"OptionInterface.Teleport_ShowName = false", "OptionInterface.Teleport_ShowName", "false"},
        {"", "OptionInterface.IsEntityTypeSupportMPBar(20)", "false"},
        {"OptionInterface.SetEntityTypeSupportMPBar({1, 4})  OptionInterface.SetEntityTypeSupportMPBar({})  "
         "OptionInterface.Initialize()",
         "tostring(OptionInterface.IsEntityTypeSupportMPBar(4)) .. "
         "tostring(OptionInterface.IsEntityTypeSupportMPBar(20))",
         "truetrue"},
        {"", "OptionInterface.CameraEffects_SupportBeautify", "false"},
        {"OptionInterface.CameraEffects_SupportBeautify = true",
         "OptionInterface.CameraEffects_SupportBeautify", "false"},
        {"OptionInterface.MaxCloneCountPreUpdate = 3", "OptionInterface.MaxCloneCountPreUpdate", "3"},
    });

    // SetAssetCacheParam below works on a live cache, so one is made first and its tick time read
    // back.
    const engine::Handle<Loaders::AssetCacheManager> cache =
        Loaders::AssetCacheManager::Create(*engine::Node::Create("#Loaders"));
    ASSERT_TRUE(cache->m_CachedAssetGroupDynamic);
    // This and dumpStack must start true, or finding them false below would show nothing.
    ASSERT_TRUE(ConfigData::RawFile::s_IsCheckKeyCRC);
    ASSERT_TRUE(Lua::LuaManager::dumpStack);
    // Both shadows are set to the opposite of what quality 1 leaves, so that the call has to
    // change each.
    OptionInterface::EnablePlayerShadow = false;
    OptionInterface::EnableEntityShadow = true;
    RunLua(
        "OptionInterface.SetShaderKeyword('_FOG', true)  OptionInterface.SetDebugOptions(false)  "
        "OptionInterface.Log_LuaDumpstack(false)  OptionInterface.SetMapManagerOptions(1, 2.5)  "
        "OptionInterface.SetAssetCacheParam(0, 1, 2, 3)  OptionInterface.SetGraphicsQuality(1)");
    EXPECT_TRUE(engine::Shader::GlobalKeywords().Has(engine::PropertyId("_FOG")));
    EXPECT_FALSE(ConfigData::RawFile::s_IsCheckKeyCRC);
    EXPECT_FALSE(Lua::LuaManager::dumpStack);
    EXPECT_FLOAT_EQ(SceneMap::SceneObjectLayerManager::sVisibleCheckLeaveInterval, 2.5f) << "the second";
    // Of the four numbers passed, the third, 2, is the tick time.
    EXPECT_FLOAT_EQ(cache->m_CachedAssetGroupDynamic->m_TickTime, 2) << "the tick time alone";
    EXPECT_TRUE(OptionInterface::EnablePlayerShadow) << "quality 1 keeps the player's shadow";
    EXPECT_FALSE(OptionInterface::EnableEntityShadow) << "and drops the others'";
    RunLua("OptionInterface.SetShaderKeyword('_FOG', false)");
    EXPECT_FALSE(engine::Shader::GlobalKeywords().Has(engine::PropertyId("_FOG")));

    EXPECT_FALSE(OptionInterface::IsMonsterTypesAboutTried(0));
    // The second list replaces the first, so 3 is gone although the first call named it.
    RunLua(
        "OptionInterface.SetMonsterTypesAboutTried({3, 5})  OptionInterface.SetMonsterTypesAboutTried({5})");
    EXPECT_TRUE(OptionInterface::IsMonsterTypesAboutTried(5));
    EXPECT_FALSE(OptionInterface::IsMonsterTypesAboutTried(3));
}

// Each option a script sets lands in the option of that name, and the script reads back what it set.
TEST_F(Options, ScriptsSetEachOptionInItsOwnField) {
    using Field = std::variant<bool*, float*, int*>;
    // Pairs the name that scripts use with the address of the C++ field. An option added here is
    // tested with no further code, as long as it is a bool, float or int.
    const std::pair<const char*, Field> options[] = {
        {"PlayerSkill_attack_target_until_dead", &OptionInterface::PlayerSkill_attack_target_until_dead},
        {"FloatTextYOffset", &OptionInterface::FloatTextYOffset},
        {"PlayerAI_ScheduleSkillLife", &OptionInterface::PlayerAI_ScheduleSkillLife},
        {"PlayerAI_BreakAI_OnNormalAttack", &OptionInterface::PlayerAI_BreakAI_OnNormalAttack},
        {"PlayerSkill_BreakToFirstNormalAttack", &OptionInterface::PlayerSkill_BreakToFirstNormalAttack},
        {"PlayerAI_fCheckEntityInRangeInterval", &OptionInterface::PlayerAI_fCheckEntityInRangeInterval},
        {"PlayerDisplay_HUD_AttrChange_Delay", &OptionInterface::PlayerDisplay_HUD_AttrChange_Delay},
        {"DropObject_ShowNameAboveQuality", &OptionInterface::DropObject_ShowNameAboveQuality},
        {"DropObject_min_proj_dist", &OptionInterface::DropObject_min_proj_dist},
        {"DropObject_random_range", &OptionInterface::DropObject_random_range},
        {"DropObject_AIHOOK_PICKINTERVAL", &OptionInterface::DropObject_AIHOOK_PICKINTERVAL},
        {"HumanMonster_Enable_Dust", &OptionInterface::HumanMonster_Enable_Dust},
        {"OtherPlayer_Enable_Dust", &OptionInterface::OtherPlayer_Enable_Dust},
        {"Player_Enable_Dust", &OptionInterface::Player_Enable_Dust},
        {"Notify_AIHOOK_NOENEMY", &OptionInterface::Notify_AIHOOK_NOENEMY},
        {"Monster_Hit_Rim_Flash", &OptionInterface::Monster_Hit_Rim_Flash},
        {"Monster_Hit_Rim_Flash_Duration", &OptionInterface::Monster_Hit_Rim_Flash_Duration},
        {"EnablePlayerShadow", &OptionInterface::EnablePlayerShadow},
        {"EnableEntityShadow", &OptionInterface::EnableEntityShadow},
        {"CameraEffects_SupportRadialBlur", &OptionInterface::CameraEffects_SupportRadialBlur},
        {"SkillEffects_PunchPower", &OptionInterface::SkillEffects_PunchPower},
        {"SkillEffects_PunchDuration", &OptionInterface::SkillEffects_PunchDuration},
        {"SkillEffects_PunchVibrato", &OptionInterface::SkillEffects_PunchVibrato},
        {"SkillEffects_PunchElasticity", &OptionInterface::SkillEffects_PunchElasticity},
        {"SkillEffects_PunchMaxDistance", &OptionInterface::SkillEffects_PunchMaxDistance},
        {"Physics_CastForwardRadiusOffset", &OptionInterface::Physics_CastForwardRadiusOffset},
        {"SkillEffects_CollideEffect_Interval", &OptionInterface::SkillEffects_CollideEffect_Interval},
        {"HUD_COLLECT_MONSTER_ICON_CONDITION", &OptionInterface::HUD_COLLECT_MONSTER_ICON_CONDITION},
    };
    for (const auto& [name, field] : options) {
        const std::string option = std::string("OptionInterface.") + name;
        // The lambda is compiled once for each pointer type, and if constexpr drops the branch
        // that does not fit: "not" for a bool, plus 3 for a number.
        std::visit(
            [&](auto* value) {
                // Kept to compare with and put back at the end, because the static field would
                // carry the change into later tests.
                const auto before = *value;
                // before is const, so its decltype is const bool; a comparison with plain bool
                // would not match.
                if constexpr (std::is_same_v<decltype(before), const bool>) {
                    RunLua(option + " = not " + option);
                    EXPECT_EQ(*value, !before) << name;
                } else {
                    // Adding to the present value proves a change whatever the default is.
                    RunLua(option + " = " + option + " + 3");
                    EXPECT_EQ(*value, before + 3) << name;
                }
                EXPECT_EQ(Eval<std::remove_const_t<decltype(before)>>(option), *value) << name;
                *value = before;
            },
            field);
    }
}

}  // namespace
}  // namespace GameLogic

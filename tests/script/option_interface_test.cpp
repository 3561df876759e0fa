#include "script/facades/option_interface.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "camera/screen/radial_blur_animation.h"
#include "core/io/raw_file.h"
#include "core/persistence/local_persistence.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/shading/shader.h"
#include "engine/scene/node.h"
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
    const std::pair<float, float> cases[] = {{1, 1}, {5, 2.5f}, {20, 4}, {2, 1}, {8, 4}};
    for (const auto& [radius, scale] : cases) {
        EXPECT_FLOAT_EQ(OptionInterface::GetShadowScale(radius), scale) << radius;
    }
    // Radii set the wrong way round give the larger bound, not undefined behaviour.
    RunLua("OptionInterface.Selection_Shadow_MinRadius = 4  OptionInterface.Selection_Shadow_MaxRadius = 2");
    EXPECT_FLOAT_EQ(OptionInterface::GetShadowScale(3), 0.5f);
}

TEST_F(Options, WithoutRadialBlurTheBlurAnimationSwitchesItselfOff) {
    OptionInterface::CameraEffects_SupportRadialBlur = false;
    const auto node = engine::Node::Create("blur");
    const auto animation = node->AddComponent<RadialBlurAnimation>();
    EXPECT_FALSE(animation->Enabled());
    EXPECT_FALSE(node->GetComponent<engine::RadialBlur>());
}

TEST_F(Options, ScriptsReachEveryOptionAndCall) {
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
        {"OptionInterface.SetShaderKeyword('_FOG', true)  OptionInterface.SetDebugOptions(false)  "
         "OptionInterface.Log_LuaDumpstack(false)  OptionInterface.SetMapManagerOptions(1, 2.5)  "
         "OptionInterface.SetAssetCacheParam(0, 1, 2, 3)  OptionInterface.SetGraphicsQuality(1)",
         "'done'", "done"},
    });
    EXPECT_TRUE(engine::Shader::GlobalKeywords().Has(engine::PropertyId("_FOG")));
    EXPECT_FALSE(ConfigData::RawFile::s_IsCheckKeyCRC);
    EXPECT_FALSE(Lua::LuaManager::dumpStack);

    EXPECT_FALSE(OptionInterface::IsMonsterTypesAboutTried(0));
    RunLua(
        "OptionInterface.SetMonsterTypesAboutTried({3, 5})  OptionInterface.SetMonsterTypesAboutTried({5})");
    EXPECT_TRUE(OptionInterface::IsMonsterTypesAboutTried(5));
    EXPECT_FALSE(OptionInterface::IsMonsterTypesAboutTried(3));
}

}  // namespace
}  // namespace GameLogic

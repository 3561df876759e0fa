/*
 * Checks how a graphics quality number turns into shadow switches, a shader detail level and
 * radial blur support. The number arrives by a direct call, by a script's call or by stored
 * settings that a script changes. The results sit in static state that each call builds on, so the
 * order of the steps matters.
 */
#include "graphics/quality/graphics_quality_levels.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/persistence/local_persistence.h"
#include "graphics/shaders/shader_helper.h"
#include "script/facades/option_interface.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

class GraphicsQualities : public support::GameFixture, public support::LuaSandbox {
protected:
    GraphicsQualities() { LocalPersistences::LocalPersistence::Instance().Init(); }
};

TEST_F(GraphicsQualities, AGraphicsQualitySetsShadowsDetailAndRadialBlurAndAnUnknownOneNothing) {
    struct Case {
        int quality;
        std::string expected;
    };
    const Case cases[] = {
        {0, "true true 1 true"},     {3, "true true 1 true"},  {2, "false false 0 false"},
        {-1, "false false 0 false"}, {1, "true false 1 true"},
    };
    // The order of the rows matters: 3 and -1 are no known qualities and must keep what the row
    // before left. One follows a row with everything on and the other a row with everything off,
    // so falling back to a fixed set would fail in one of them.
    for (const Case& row : cases) {
        GraphicsQualityLevels::InitGraphicsQuality(row.quality);
        const std::string seen = fmt::format(
            "{} {} {} {}", OptionInterface::EnablePlayerShadow, OptionInterface::EnableEntityShadow,
            ShaderHelper::SceneShaderDetialLevel(), OptionInterface::CameraEffects_SupportRadialBlur);
        EXPECT_EQ(seen, row.expected) << row.quality;
    }
}

TEST_F(GraphicsQualities, StoredSettingsApplyTheirQualityAndNoSettingsAreAnError) {
    const support::LogCapture log;
    RunLua(
        "local data = GameInterface.GetSystemSettingData()  data.graphicsQuality = 2  "
        "GameInterface.SetSystemSettingData(data)");
    EXPECT_FALSE(OptionInterface::EnablePlayerShadow);
    EXPECT_EQ(ShaderHelper::SceneShaderDetialLevel(), 0);

    // Quality 0 turns shadows on again, so applying the stored quality 2 by mistake would show
    // below.
    GraphicsQualityLevels::InitGraphicsQuality(0);
    RunLua("OptionInterface.InitFromSystemSetting(nil)");
    EXPECT_EQ(log.Count("LocalPersistences.SystemSettingData == null"), 1);
    EXPECT_TRUE(OptionInterface::EnablePlayerShadow);
}

// A script picks a graphics quality by its number.
TEST_F(GraphicsQualities, AScriptPicksAGraphicsQuality) {
    RunLua("OptionInterface.InitGraphicsQuality(2)");
    EXPECT_FALSE(OptionInterface::EnablePlayerShadow);
    EXPECT_EQ(ShaderHelper::SceneShaderDetialLevel(), 0);
    RunLua("OptionInterface.InitGraphicsQuality(1)");
    EXPECT_TRUE(OptionInterface::EnablePlayerShadow);
    EXPECT_FALSE(OptionInterface::EnableEntityShadow);
    EXPECT_EQ(ShaderHelper::SceneShaderDetialLevel(), 1);
}

}  // namespace
}  // namespace GameLogic

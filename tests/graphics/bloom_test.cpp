/*
 * Renders one red square on black and reads single pixels back to check a bloom effect with an
 * optional grey pass, set from C++ and from Lua. The fixture builds camera, square and effect for
 * each test; a test then changes the effect's settings, draws a frame and compares pixels.
 * Settings stay on the effect from one frame to the next, so the steps within a test build on each
 * other. At the end the shaders of several effects are looked up by name and checked.
 */
#include <gmock/gmock.h>

#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "graphics/screen/bloom_image_effect.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/picture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Color;
using support::IsColor;

class Bloom : public support::GameFixture {
protected:
    // The view's size of 2 is half its height, so 4 units fill 128 pixels, 32 pixels each. The
    // square of 2 units covers pixels 32 to 96 on both axes: (64, 64) lies inside it, (64, 100)
    // lies 4 pixels beyond its edge and (2, 2) is far background.
    Bloom() {
        engine::Screen::SetSize(128, 128);
        view->GetTransform().SetPosition({0, 0, -10});
        view->SetOrthographic(true);
        view->SetOrthographicSize(2);
        view->SetBackground({0, 0, 0, 1});
        // A red square half as wide as the picture.
        const auto square = engine::CreatePrimitive(engine::Primitive::Quad);
        square->GetTransform().SetLocalScale(engine::Vector3(2));
        const auto renderer = square->GetComponent<engine::Renderer>();
        renderer->OwnMaterial()->SetShader(engine::Shader::Find("Unlit"));
        renderer->OwnMaterial()->SetMainColor({1, 0, 0, 1});
        effect = view->GetNode().AddComponent<Bloom_ImageEffect>();
    }

    // Made by its initializer, before the constructor body runs, so the body can already use it.
    engine::Handle<engine::Camera> view = engine::Node::Create("View")->AddComponent<engine::Camera>();
    engine::Handle<Bloom_ImageEffect> effect;
};

TEST_F(Bloom, BuffersAreAQuarterAtLowAndAHalfAtHigh) {
    using Resolution = Bloom_ImageEffect::Resolution;
    EXPECT_EQ(Bloom_ImageEffect::BufferSize(1024, 512, Resolution::Low), engine::Vector2(256, 128));
    EXPECT_EQ(Bloom_ImageEffect::BufferSize(1024, 512, Resolution::High), engine::Vector2(512, 256));
}

// The red of 1 times its weight 0.299 goes into all three channels, and the full amount leaves
// nothing of the original red.
TEST_F(Bloom, GreyAtFullAmountWeighsTheChannels) {
    effect->SetIsGray(true);
    effect->SetGrayLerpValue(1);
    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "bloom_grey");
    EXPECT_THAT(picture.At(64, 64), IsColor(Color{0.299f, 0.299f, 0.299f, 1}));
    EXPECT_THAT(picture.At(2, 2), IsColor(Color{0, 0, 0, 1}));
}

// isGray is written directly the second time, so the frame shows what the earlier setters left
// behind. Only green has a weight, so red gives 1 * 0 = 0; the default weights would give 0.299,
// and a lost amount would leave red.
TEST_F(Bloom, SwitchingGreyOffLeavesTheWeightsAsTheyWere) {
    effect->SetMaterialValue("_grayColor", engine::Value(Color{0, 1, 0, 1}));
    effect->SetGrayLerpValue(1);
    effect->SetIsGray(false);
    effect->isGray = true;
    EXPECT_THAT(support::DrawFrame().At(64, 64), IsColor(Color{0, 0, 0, 1})) << "red weighed by green alone";
}

// A script greys the picture by its own weights and sets each bloom setting.
TEST_F(Bloom, AScriptGreysByItsOwnWeightsAndSetsTheBloom) {
    support::LuaSandbox lua;
    lua.SetGlobal("effect", effect);
    lua.RunLua(R"(
        effect:SetIsGray(true)
        effect:SetGrayColor({r = 0, g = 0, b = 0.5, a = 1})
        effect:SetGrayLerpValue(1)
        effect.intensity, effect.threshhold, effect.blurSize, effect.blurIterations = 0.75, 0.5, 3, 2
        effect.bloomType, effect.resolution, effect.blurType = 0, 1, 1)");
    // Red weighs nothing by these weights.
    EXPECT_THAT(support::DrawFrame().At(64, 64), IsColor(Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(effect->intensity, 0.75f);
    EXPECT_FLOAT_EQ(effect->threshhold, 0.5f);
    EXPECT_FLOAT_EQ(effect->blurSize, 3);
    EXPECT_EQ(effect->blurIterations, 2);
    EXPECT_EQ(effect->bloomType, Bloom_ImageEffect::BloomType::AlphaGloss);
    EXPECT_EQ(effect->resolution, Bloom_ImageEffect::Resolution::High);
    EXPECT_EQ(effect->blurType, Bloom_ImageEffect::BlurType(1));
    // 0.75 and 0.5 have exact binary forms, so they survive the trip through float and compare
    // equal in Lua.
    EXPECT_TRUE(
        lua.Eval<bool>("effect.intensity == 0.75 and effect.threshhold == 0.5 and effect.blurSize == 3 and "
                       "effect.blurIterations == 2 and effect.bloomType == 0 and effect.resolution == 1 and "
                       "effect.blurType == 1"));
}

// A script's material value reaches the grey pass.
TEST_F(Bloom, AScriptSetsAMaterialValue) {
    effect->SetIsGray(true);
    // With an amount of 0 the grey pass leaves red untouched, so the grey after the script can
    // only come from its value.
    effect->SetGrayLerpValue(0);
    EXPECT_THAT(support::DrawFrame().At(64, 64), IsColor(Color{1, 0, 0, 1}));
    support::LuaSandbox lua;
    lua.SetGlobal("effect", effect);
    lua.RunLua(R"(effect:SetMaterialValue("_grayAmount", 1))");
    EXPECT_THAT(support::DrawFrame().At(64, 64), IsColor(Color{0.299f, 0.299f, 0.299f, 1}));
}

TEST_F(Bloom, ABloomGlowsBeyondTheBrightShapeAndAddsContrast) {
    effect->intensity = 1;
    effect->blurIterations = 2;
    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "bloom");
    EXPECT_THAT(picture.At(64, 64), IsColor(Color{1, 0, 0, 1}));
    // Just outside the square the glow shows red; far away black is pushed below 0 by the contrast.
    const engine::Color32 near = picture.At(64, 100);
    EXPECT_GT(near.r, 10);
    EXPECT_EQ(near.g, 0);
    EXPECT_THAT(picture.At(2, 2), IsColor(Color{0, 0, 0, 1}));

    // Every buffer went back to the pool: the next frames make no new ones.
    support::DrawFrame();
    // Counted after a second frame, so that whatever the first frames created is already in the
    // number.
    const int assets = engine::Asset::LiveCount();
    support::DrawFrame();
    support::DrawFrame();
    EXPECT_EQ(engine::Asset::LiveCount(), assets);

    // Without blur the glow stays inside the thresholded copy, which covers the square alone.
    effect->blurIterations = 0;
    EXPECT_LT(support::DrawFrame().At(64, 100).r, near.r);
}

// An amount of 1 is taken first; the string and the empty value must then leave it at 1, since an
// amount of 0 would show red again. Last, a red weight of 1 gives 1 * 1 = 1 in each channel, which
// is white.
TEST_F(Bloom, MaterialValuesTakeNumbersColoursAndVectorsOnly) {
    effect->SetIsGray(true);
    effect->SetMaterialValue("_grayAmount", engine::Value(1.0));
    EXPECT_THAT(support::DrawFrame().At(64, 64), IsColor(Color{0.299f, 0.299f, 0.299f, 1}));
    effect->SetMaterialValue("_grayAmount", engine::Value(std::string("0")));
    effect->SetMaterialValue("_grayAmount", engine::Value());
    EXPECT_THAT(support::DrawFrame().At(64, 64), IsColor(Color{0.299f, 0.299f, 0.299f, 1}));
    effect->SetMaterialValue("_grayColor", engine::Value(Color{1, 0, 0, 1}));
    EXPECT_THAT(support::DrawFrame().At(64, 64), IsColor(Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace GameLogic

namespace GameLogic {
namespace {

TEST_F(Bloom, EveryShaderOfTheseEffectsCompiles) {
    support::DrawFrame();
    for (const std::string_view name :
         {"ImageEffect/Bloom", "Hidden/RadialBlur", "Hidden/SwitchSceneMask", "Custom/Shadow/Caster",
          "Custom/Shadow/Projector", "Custom/Shadow/Receiver", "Custom/Scene/Water"}) {
        const auto shader = engine::Shader::Find(name);
        // Stops at a missing shader, because the next line reads through the handle.
        ASSERT_TRUE(shader) << name;
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
}

}  // namespace
}  // namespace GameLogic

#include <cmath>

#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "camera/screen/radial_blur_animation.h"
#include "camera/screen/switch_scene.h"
#include "engine/assets/built_in.h"
#include "engine/math/scalar.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "graphics/shaders/shader_helper.h"
#include "script/facades/option_interface.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/picture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Color;
using engine::Vector3;
using support::IsColor;

constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

class ScreenEffects : public support::GameFixture {
protected:
    ScreenEffects() {
        engine::BuiltIn::ApplySettings();
        engine::Screen::SetSize(128, 128);
        rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
            "children": [{"name": "Zoom", "children": [{"name": "Lens", "components": [
                {"type": "Camera", "background": "black"}]}]}]})")
                  ->GetComponent<MapCamera>();
    }

    /// The rig stands 20 units before the origin: a white square there, half the picture wide.
    static void AddSquare() {
        const auto square = engine::CreatePrimitive(engine::Primitive::Quad);
        square->GetTransform().SetLocalScale(Vector3(20 * std::tan(engine::kPi / 6)));
        const auto renderer = square->GetComponent<engine::Renderer>();
        renderer->OwnMaterial()->SetShader(engine::Shader::Find("Unlit"));
    }

    engine::Camera& Lens() const { return *rig->ChildCamera; }

    engine::Handle<MapCamera> rig;
};

TEST_F(ScreenEffects, APunchStartedInAShakeReturnsToZeroOnlyWhenItEnds) {
    rig->DOShakePosition(1, 1, 10, 90);
    support::RunFor(0.3);
    const Vector3 shaken = Lens().GetTransform().LocalPosition();
    EXPECT_GT(glm::length(shaken), 0);
    rig->TweenkitPunch({0, 0, 1}, 0.5f, 10, 1);
    support::RunFor(0.4);
    EXPECT_NE(Lens().GetTransform().LocalPosition(), Vector3(0));
    support::RunFor(0.2);
    EXPECT_EQ(Lens().GetTransform().LocalPosition(), Vector3(0));
    support::RunFor(0.6);
    EXPECT_EQ(Lens().GetTransform().LocalPosition(), Vector3(0));
}

TEST_F(ScreenEffects, ASecondZoomStartsFromWhereTheFirstHasGot) {
    // Speed-based: 2 units at 1 unit a second.
    rig->TweenkitZoom(2, 1, true, engine::Ease::Linear, 0, 1, true, engine::Ease::Linear);
    support::RunFor(1);
    const float reached = rig->CameraZoomRoot->LocalPosition().z;
    EXPECT_NEAR(reached, 1, 0.05f);
    rig->TweenkitZoom(3, 1, false, engine::Ease::Linear, 0.5f, 1, false, engine::Ease::Linear);
    support::RunFrames(1);
    EXPECT_NEAR(rig->CameraZoomRoot->LocalPosition().z, reached + (3 - reached) / 30, 0.05f);
    support::RunFor(2.6);
    EXPECT_EQ(rig->CameraZoomRoot->LocalPosition().z, 0);
}

TEST_F(ScreenEffects, RadialBlurRisesHoldsFallsAndSwitchesOff) {
    const auto animation = Lens().GetNode().AddComponent<RadialBlurAnimation>();
    animation->StrengthMid = 0.5f;
    animation->StrengthStartEase = engine::Ease::Linear;
    const auto blur = Lens().GetNode().GetComponent<engine::RadialBlur>();
    ASSERT_TRUE(blur);
    animation->Startup();
    support::RunFor(0.5);
    EXPECT_NEAR(blur->Strength(), 0.25f, 0.02f);
    support::RunFor(1);
    EXPECT_EQ(animation->Step(), RadialBlurAnimation::eStep::eMid);
    EXPECT_NEAR(blur->Strength(), 0.5f, 0.02f);
    support::RunFor(1.6);
    EXPECT_EQ(animation->Step(), RadialBlurAnimation::eStep::eNone);
    support::RunFrames(1);
    EXPECT_FALSE(blur->Enabled());
    EXPECT_FALSE(animation->Enabled());
}

TEST_F(ScreenEffects, RadialBlurSwitchedOffInTheOptionsNeverStarts) {
    OptionInterface::CameraEffects_SupportRadialBlur = false;
    const auto animation = Lens().GetNode().AddComponent<RadialBlurAnimation>();
    OptionInterface::CameraEffects_SupportRadialBlur = true;
    EXPECT_FALSE(animation->Enabled());
    EXPECT_FALSE(Lens().GetNode().GetComponent<engine::RadialBlur>()) << "no effect is added";
    animation->Startup();
    EXPECT_FALSE(animation->Enabled());
    EXPECT_EQ(animation->Step(), RadialBlurAnimation::eStep::eNone);
}

TEST_F(ScreenEffects, RadialBlurStreaksThePictureAwayFromTheCentre) {
    AddSquare();
    const auto blur = Lens().GetNode().AddComponent<engine::RadialBlur>();
    blur->SetStrength(0);
    const engine::Picture sharp = support::DrawFrame();
    EXPECT_THAT(sharp.At(64, 64), IsColor(kWhite));
    EXPECT_THAT(sharp.At(64, 100), IsColor(kBlack));
    blur->SetStrength(0.3f);
    const engine::Picture blurred = support::DrawFrame();
    support::SavePicture(blurred, "radial_blur");
    EXPECT_THAT(blurred.At(64, 64), IsColor(kWhite));
    // Just outside the square, samples reach back into it.
    EXPECT_GT(blurred.At(64, 100).r, 60);
    EXPECT_LT(blurred.At(64, 100).r, 250);
    EXPECT_THAT(blurred.At(2, 2), IsColor(kBlack));
}

TEST_F(ScreenEffects, TheSceneSwitchOpensAMaskAndZoomsTheRig) {
    // The loading phase computes the property ids.
    ShaderHelper::Initialize();
    AddSquare();
    const auto effect = Lens().GetNode().AddComponent<SwitchScene>();
    EXPECT_FALSE(effect->Enabled());
    effect->EnableEffect();
    EXPECT_TRUE(effect->Enabled());
    support::RunFor(0.2);
    const engine::Picture early = support::DrawFrame();
    support::SavePicture(early, "switch_scene_early");
    EXPECT_THAT(early.At(64, 64), IsColor(kWhite));
    EXPECT_THAT(early.At(64, 95), IsColor(kBlack));
    EXPECT_GT(rig->CameraZoomRoot->LocalPosition().z, 0);

    support::RunFor(1.3);
    EXPECT_FALSE(effect->Enabled());
    EXPECT_THAT(support::DrawFrame().At(64, 95), IsColor(kWhite));
}

TEST_F(ScreenEffects, ASwitchThatBeginsAtItsEndStopsOnItsFirstFrame) {
    const auto effect = Lens().GetNode().AddComponent<SwitchScene>();
    effect->_startPersent = 1;
    effect->EnableEffect();
    support::RunFrames(1);
    EXPECT_FALSE(effect->Enabled());
}

TEST_F(ScreenEffects, AFogOverrideWithoutFogLeavesTheRestAndPutsItBack) {
    engine::Fog& fog = engine::Environment::Current().fog;
    fog = {.enabled = true, .color = kBlack, .start = 5, .end = 50, .density = 0.5f};
    const auto node = engine::Node::Create("Fog");
    node->SetActive(false);
    const auto settings = node->AddComponent<RuntimeRenderSettings>();
    settings->fogColor = kWhite;
    node->SetActive(true);
    EXPECT_FALSE(fog.enabled);
    EXPECT_EQ(fog.start, 5);
    EXPECT_EQ(fog.color, kBlack);
    settings->SetEnabled(false);
    EXPECT_TRUE(fog.enabled);

    settings->enableFog = true;
    settings->SetEnabled(true);
    EXPECT_EQ(fog.color, kWhite);
    EXPECT_EQ(fog.end, 60);
    settings->SetEnabled(false);
    EXPECT_EQ(fog.end, 50);
    EXPECT_EQ(fog.density, 0.5f);
}

}  // namespace
}  // namespace GameLogic

#pragma once

#include "actions/nodes/camera/action_camera.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"

namespace engine {
class RadialBlur;
}

namespace GameLogic {

/// Raises the radial blur of its camera, holds it and lowers it again, then switches it off.
class RadialBlurAnimation final : public engine::Component {
public:
    enum class eStep { eNone, eStart, eMid, eEnd };

    static void Describe(engine::Type<RadialBlurAnimation>& type);

    /// Starts the blur over on the camera of `camera`, adding the animation when it has none.
    static void Play(engine::Node& camera, const ActionSystem::IActionCamera::RadialBlur& blur);

    /// Starts over from the first step, also in mid-run.
    void Startup();
    eStep Step() const { return mStep; }

    float StrengthStart = 0;
    float StrengthMid = 0.1f;
    float StrengthEnd = 0;
    engine::Ease StrengthStartEase = engine::Ease::OutQuad;
    engine::Ease StrengthEndEase = engine::Ease::OutQuad;
    float StrengthStartDuration = 1;
    float StrengthMidDuration = 1;
    float StrengthEndDuration = 1;

private:
    void DidWake() override;
    void FrameStep() override;
    /// Whether the step of that length is over.
    bool Advance(float duration, float& progress);

    engine::Handle<engine::RadialBlur> mRadialBlur;
    float mTimePassed = 0;
    eStep mStep = eStep::eNone;
};

/// Overrides the scene's fog while it is enabled, and puts it back when disabled.
class RuntimeRenderSettings final : public engine::Component {
public:
    static void Describe(engine::Type<RuntimeRenderSettings>& type);

    bool enableFog = false;
    float fogDensity = 0;
    engine::Color fogColor = engine::kWhite;
    float fogStartDistance = 30;
    float fogEndDistance = 60;

private:
    void DidEnable() override;
    void DidDisable() override;

    bool defaultEnableFog = false;
    float defaultFogDensity = 0;
    engine::Color defaultFogColor = engine::kWhite;
    float defaultFogStartDistance = 30;
    float defaultFogEndDistance = 60;
};

/// Has no behaviour in the running game.
class SyncSceneView final : public engine::Component {};

}  // namespace GameLogic

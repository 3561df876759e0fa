/*
 * Runs a radial blur on a camera through three timed steps, and overrides the scene's fog for as
 * long as a component is enabled. Play copies an action's settings into the camera's animation and
 * calls Startup, and FrameStep then moves from eStart through eMid and eEnd to eNone, where it
 * switches the blur and itself off. Advance keeps the clock that the steps share. The fog override
 * stands apart from this: it saves the current fog when enabled and writes it back when disabled.
 */
#include "camera/screen/radial_blur_animation.h"

#include "engine/base/time.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

REGISTER_CLASS(RadialBlurAnimation, engine::Component);
REGISTER_CLASS(RuntimeRenderSettings, engine::Component);
REGISTER_CLASS(SyncSceneView, engine::Component);

// Fields marked Scripted are the ones meant for Lua as well. The running state, mStep and
// mTimePassed, is left out.
void RadialBlurAnimation::Describe(engine::Type<RadialBlurAnimation>& type) {
    type.Field("StrengthStart", &RadialBlurAnimation::StrengthStart, engine::Scripted())
        .Field("StrengthMid", &RadialBlurAnimation::StrengthMid, engine::Scripted())
        .Field("StrengthEnd", &RadialBlurAnimation::StrengthEnd, engine::Scripted())
        .Field("StrengthStartEase", &RadialBlurAnimation::StrengthStartEase, engine::Scripted())
        .Field("StrengthEndEase", &RadialBlurAnimation::StrengthEndEase, engine::Scripted())
        .Field("StrengthStartDuration", &RadialBlurAnimation::StrengthStartDuration, engine::Scripted())
        .Field("StrengthMidDuration", &RadialBlurAnimation::StrengthMidDuration, engine::Scripted())
        .Field("StrengthEndDuration", &RadialBlurAnimation::StrengthEndDuration, engine::Scripted())
        .Method("Startup", &RadialBlurAnimation::Startup);
}

void RadialBlurAnimation::DidWake() {
    // With the option off mRadialBlur stays empty, which makes each later Startup return at once.
    // The option is read only here, so changing it later does not affect an animation that is
    // already awake.
    if (!OptionInterface::CameraEffects_SupportRadialBlur) {
        SetEnabled(false);
        return;
    }
    mRadialBlur = GetNode().GetOrAddComponent<engine::RadialBlur>();
}

// A camera keeps one animation: a second Play overwrites the settings of the first and starts
// over. All fields are set before Startup, so that no frame mixes old and new values.
void RadialBlurAnimation::Play(engine::Node& camera, const ActionSystem::IActionCamera::RadialBlur& blur) {
    const engine::Handle<RadialBlurAnimation> animation = camera.GetOrAddComponent<RadialBlurAnimation>();
    animation->StrengthStart = blur.StrengthStart;
    animation->StrengthMid = blur.StrengthMid;
    animation->StrengthEnd = blur.StrengthEnd;
    animation->StrengthStartEase = blur.StrengthStartEase;
    animation->StrengthEndEase = blur.StrengthEndEase;
    animation->StrengthStartDuration = blur.StrengthStartDuration;
    animation->StrengthMidDuration = blur.StrengthMidDuration;
    animation->StrengthEndDuration = blur.StrengthEndDuration;
    animation->Startup();
}

void RadialBlurAnimation::Startup() {
    if (!mRadialBlur) {
        return;
    }
    // The clock must go back to 0 together with the step, or a restart in mid-run would begin
    // partway through the first rise.
    mTimePassed = 0;
    mStep = eStep::eStart;
    SetEnabled(true);
    mRadialBlur->SetEnabled(true);
}

// Adds the frame's time to the step's clock and gives the progress through the step. With a
// duration of 1, 0.25 s passed gives 0.25, and 1.02 s ends the step. Exactly 1 still counts as
// running.
bool RadialBlurAnimation::Advance(float duration, float& progress) {
    mTimePassed += engine::Time::Delta();
    // A step of no length is over at once, and is never divided by.
    progress = duration > 0 ? mTimePassed / duration : 2;
    if (progress > 1) {
        // The next step starts from 0, so time beyond the end is not carried over: after 1.02 s of
        // a 1 s step, the 0.02 s is dropped.
        mTimePassed = 0;
        return true;
    }
    return false;
}

void RadialBlurAnimation::FrameStep() {
    float progress = 0;
    switch (mStep) {
        // Also the state before any Startup, so an animation that was only added turns itself off
        // on its first frame.
        case eStep::eNone:
            if (mRadialBlur) {
                mRadialBlur->SetEnabled(false);
            }
            SetEnabled(false);
            break;
        case eStep::eStart:
            if (Advance(StrengthStartDuration, progress)) {
                mStep = eStep::eMid;
            } else if (mRadialBlur) {
                mRadialBlur->SetStrength(
                    engine::EaseBetween(StrengthStart, StrengthMid, progress, StrengthStartEase));
            }
            break;
        // No strength is written here: the blur holds the last value that the first step set.
        case eStep::eMid:
            if (Advance(StrengthMidDuration, progress)) {
                mStep = eStep::eEnd;
            }
            break;
        case eStep::eEnd:
            if (Advance(StrengthEndDuration, progress)) {
                // The blur is switched off on the following frame, by the eNone case.
                mStep = eStep::eNone;
            } else if (mRadialBlur) {
                mRadialBlur->SetStrength(
                    engine::EaseBetween(StrengthMid, StrengthEnd, progress, StrengthEndEase));
            }
            break;
    }
}

// The default fields are left out, since DidEnable fills them from the live fog each time.
void RuntimeRenderSettings::Describe(engine::Type<RuntimeRenderSettings>& type) {
    type.Field("enableFog", &RuntimeRenderSettings::enableFog)
        .Field("fogDensity", &RuntimeRenderSettings::fogDensity)
        .Field("fogColor", &RuntimeRenderSettings::fogColor)
        .Field("fogStartDistance", &RuntimeRenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RuntimeRenderSettings::fogEndDistance);
}

// Everything is saved before anything is written, or DidDisable would bring back the override
// instead of the scene's fog.
void RuntimeRenderSettings::DidEnable() {
    engine::Fog& fog = engine::Environment::Current().fog;
    defaultEnableFog = fog.enabled;
    defaultFogDensity = fog.density;
    defaultFogColor = fog.color;
    defaultFogStartDistance = fog.start;
    defaultFogEndDistance = fog.end;
    fog.enabled = enableFog;
    // With enableFog false only the switch changes, and the scene's density, colour and distances
    // stay as they are.
    if (enableFog) {
        fog.density = fogDensity;
        fog.color = fogColor;
        fog.start = fogStartDistance;
        fog.end = fogEndDistance;
    }
}

// Writes back all five values, so changes that others made to the fog in the meantime are lost.
void RuntimeRenderSettings::DidDisable() {
    engine::Fog& fog = engine::Environment::Current().fog;
    fog.enabled = defaultEnableFog;
    fog.density = defaultFogDensity;
    fog.color = defaultFogColor;
    fog.start = defaultFogStartDistance;
    fog.end = defaultFogEndDistance;
}

}  // namespace GameLogic

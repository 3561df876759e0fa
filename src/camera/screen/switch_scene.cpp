/*
 * Plays a mask over the camera's picture while the map camera zooms in and back. EnableEffect
 * starts the clock and hands the zoom to the rig, FrameStep turns the time passed into the mask's
 * clip value, and Process draws with that material. The component sleeps between runs, and the end
 * of the clock disables it again.
 */
#include "camera/screen/switch_scene.h"

#include <cmath>

#include "camera/rig/map_camera.h"
#include "engine/base/time.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"

namespace GameLogic {

REGISTER_CLASS(SwitchScene, engine::ImageEffect);

void SwitchScene::Describe(engine::Type<SwitchScene>& type) {
    type.Field("_mat", &SwitchScene::_mat)
        .Field("_totalTime", &SwitchScene::_totalTime)
        .Field("_power", &SwitchScene::_power)
        .Field("_startPersent", &SwitchScene::_startPersent)
        .Field("zoom", &SwitchScene::zoom)
        .Field("startDuration", &SwitchScene::startDuration)
        .Field("startSpeedBase", &SwitchScene::startSpeedBase)
        .Field("startTweenEase", &SwitchScene::startTweenEase)
        .Field("delay", &SwitchScene::delay)
        .Field("endDuration", &SwitchScene::endDuration)
        .Field("endSpeedBase", &SwitchScene::endSpeedBase)
        .Field("endTweenEase", &SwitchScene::endTweenEase)
        .Method("EnableEffect", &SwitchScene::EnableEffect)
        .Method("TestStart", &SwitchScene::TestStart);
}

// A material given through the described field is kept, and one is made from the shader only when
// there is none.
void SwitchScene::DidWake() {
    SetEnabled(false);
    if (!_mat) {
        _mat = engine::MakeShared<engine::Material>(engine::Shader::Find("Hidden/SwitchSceneMask"));
    }
    _tempRT = engine::MakeShared<engine::RenderTexture>(engine::Screen::Width(), engine::Screen::Height());
}

bool SwitchScene::IsSupported() const {
    return _mat && _mat->GetShader() && _mat->GetShader()->IsSupported();
}

void SwitchScene::DidStart() {
    if (!IsSupported()) {
        SetEnabled(false);
    }
}

// Calling it in mid-run starts the mask over.
void SwitchScene::EnableEffect() {
    if (!IsSupported()) {
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
    bStart = true;
    // The clock starts a little way in: with the defaults, 0.0125 * 1.4 = 0.0175 s.
    _timepass = _startPersent * _totalTime;
    // Without a rig the mask still runs, only without the zoom.
    if (const engine::Handle<MapCamera> rig = MapCamera::Instance()) {
        rig->TweenkitZoom(zoom, startDuration, startSpeedBase, startTweenEase, delay, endDuration,
                          endSpeedBase, endTweenEase);
    }
}

void SwitchScene::FrameStep() {
    if (!bStart) {
        return;
    }
    _timepass += engine::Time::Delta();
    // Tested before the division below, so a _totalTime of 0 ends the run and is never divided by.
    if (!(_timepass < _totalTime)) {
        SetEnabled(false);
        return;
    }
    // The power bends the curve: with 0.85, halfway through the time the clip is already about
    // 0.55.
    _mat->SetFloat(ShaderHelper::_MaskClip, std::pow(_timepass / _totalTime, _power));
}

void SwitchScene::Process(const engine::Shared<engine::RenderTexture>& source,
                          const engine::Shared<engine::RenderTexture>& destination) {
    if (!bStart || !_mat) {
        engine::Blit(*source, *destination);
        return;
    }
    // The texture was made at the screen's size, and is made anew when the source differs in
    // either dimension.
    if (_tempRT->Width() != source->Width() || _tempRT->Height() != source->Height()) {
        _tempRT = engine::MakeShared<engine::RenderTexture>(source->Width(), source->Height());
    }
    // The mask is drawn into the temporary texture, and the destination gets a plain copy of the
    // result.
    engine::Blit(*source, *_tempRT, *_mat);
    engine::Blit(*_tempRT, *destination);
}

void SwitchScene::WillDestroy() {
    if (_tempRT) {
        _tempRT->Release();
    }
}

}  // namespace GameLogic

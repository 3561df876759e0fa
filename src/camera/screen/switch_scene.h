#pragma once

#include "engine/render/effects/image_effect.h"
#include "engine/tween/ease.h"

namespace GameLogic {

/// The scene-switch effect: the map camera's zoom moves in and back while a mask opens over the picture.
/// It is disabled except while the mask runs.
class SwitchScene final : public engine::ImageEffect {
public:
    static void Describe(engine::Type<SwitchScene>& type);

    /// Does nothing where image effects or the mask shader are not supported.
    void EnableEffect();
    void TestStart() { EnableEffect(); }
    bool IsStarted() const { return bStart; }

    void Process(const engine::Shared<engine::RenderTexture>& source,
                 const engine::Shared<engine::RenderTexture>& destination) override;

    float _totalTime = 1.4f;
    float _power = 0.85f;
    float _startPersent = 0.0125f;
    float zoom = 16;
    float startDuration = 0.3f;
    bool startSpeedBase = true;
    engine::Ease startTweenEase = engine::Ease::Linear;
    float delay = 0;
    float endDuration = 0.3f;
    bool endSpeedBase = true;
    engine::Ease endTweenEase = engine::Ease::Linear;

private:
    void DidWake() override;
    void DidStart() override;
    void FrameStep() override;
    void WillDestroy() override;
    bool IsSupported() const;

    engine::Shared<engine::Material> _mat;
    bool bStart = false;
    float _timepass = 0;
    engine::Shared<engine::RenderTexture> _tempRT;
};

}  // namespace GameLogic

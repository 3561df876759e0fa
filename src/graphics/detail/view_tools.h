#pragma once

#include <string>

#include "engine/scene/component.h"

namespace GameLogic {

/// Puts its object's renderers, or its canvas, into a sorting layer and order.
class RenderOrder final : public engine::Component {
public:
    static void Describe(engine::Type<RenderOrder>& type);

    void Init();

    std::string sortingLayerName;
    int sortingOrder = 0;
    bool isUI = false;

private:
    void DidStart() override { Init(); }
};

/// A frame-rate counter in the corner of the screen.
class FpsLogic final : public engine::Component {
public:
    static constexpr float _mWaitTime = 0.5f;

    int FpsView() const { return _FpsView; }
    /// "FPS:" and the rate with two decimals.
    std::string Text() const;

private:
    void DidStart() override;
    void FrameStep() override;

    float _mAfterTime = 0;
    int _mFps = 0;
    int _FpsView = 0;
};

/// A demonstration: cuts the object "Sphere" out of the object "Cube" when it starts.
class RuntimeCSG final : public engine::Component {
private:
    void DidStart() override;
};

}  // namespace GameLogic

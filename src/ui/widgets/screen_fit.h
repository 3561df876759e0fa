#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {
class RectTransform;
}

namespace CSGUI {

/// Scales its node, when it starts, by the screen's size against a reference, by the larger ratio (or the
/// smaller) and never below minValue. The z scale becomes 0.
class UIAdaption : public engine::Component {
public:
    static void Describe(engine::Type<UIAdaption>& type);

    void Adaption();

    engine::Vector2 orgSize{1280, 720};
    float minValue = 0.4f;
    bool isCaculateMin = false;

protected:
    void DidWake() override;
    void DidStart() override { Adaption(); }

private:
    engine::Handle<engine::RectTransform> mRectTransform;
    engine::Vector2 mPixel{0, 0};
    engine::Vector2 mSize{1, 1};
};

/// Moves its node, when it starts, by the screen's size against a reference. z becomes 0.
class UILocation : public engine::Component {
public:
    static void Describe(engine::Type<UILocation>& type);

    void Location();

    engine::Vector2 orgSize{1280, 720};

protected:
    void DidWake() override;
    void DidStart() override { Location(); }

private:
    engine::Vector2 rateXY{1, 1};
    engine::Vector3 orgPosition{0, 0, 0};
};

/// Each time it is shown, its rectangle jumps to a larger size and shrinks back.
class UITweenWidget : public engine::Component {
public:
    static void Describe(engine::Type<UITweenWidget>& type);

    void OnAnimat();

    float ScaleFactor = 1.5f;
    float duration = 0;
    engine::Ease EntryTweenEase = engine::Ease::OutQuad;
    float delay = 0;
    engine::Vector3 StartSize{0, 0, 0};

protected:
    void DidEnable() override;

private:
    engine::Tween m_tween;
};

/// Marks a template object; it does nothing.
class UIPathGet : public engine::Component {};

}  // namespace CSGUI

#pragma once

#include "engine/math/vector.h"
#include "ui/widgets/bars/progressbar_base.h"

namespace engine {
class Button;
class Image;
class RawImage;
class RectTransform;
class Sprite;
}  // namespace engine

namespace CSGUI {

/// A bar drawn by the fill amount of an image.
class CSGUIProgressbar : public CSGUIProgressbarBase {
public:
    static void Describe(engine::Type<CSGUIProgressbar>& type);

    void UpdateProgressbar() override;
    /// Needs both sprites.
    void SetFullMode(bool full);
    void SetProgressImage(engine::Shared<engine::Sprite> sprite);

    engine::Handle<engine::Image> progressImage;
    engine::Shared<engine::Sprite> progressSprite;
    engine::Shared<engine::Sprite> fullSprite;

protected:
    void DidStart() override { UpdateProgressbar(); }
};

/// A main bar over a trailing layer that shows what was lost lately.
class CSGUIProgressbarMultiLayer : public CSGUIProgressbar {
public:
    static void Describe(engine::Type<CSGUIProgressbarMultiLayer>& type);

    void SetValue(int value) override;
    void Animate(int target_value, float delay) override;
    void AnimateDuation(int start, int end, float duration) override;
    void ReverseProcess() override;
    void SetSlowBarProcessFinishedDelegate(OnSlowBarProcessFinishedDelegate callback) override;
    void SetIndex(int index);

    engine::Handle<CSGUIProgressbar> SubLayerCSGUIProgressbar;
    engine::Handle<engine::Text> indexText;

protected:
    void DidWake() override;
};

/// A bar drawn by the width of a mask.
class CSGUIProgressbarTiled : public CSGUIProgressbarBase {
public:
    static void Describe(engine::Type<CSGUIProgressbarTiled>& type);

    void UpdateProgressbar() override;

    engine::Handle<engine::RawImage> progressImage;
    engine::Handle<engine::RectTransform> progressMask;
    engine::Vector2 MaskSize{0, 0};

protected:
    void DidWake() override;
    void DidStart() override { UpdateProgressbar(); }
};

/// A masked bar with a pointer at its end, which flashes an overlay when it arrives.
class CSGUIEnergyBar : public CSGUIProgressbarBase {
public:
    static void Describe(engine::Type<CSGUIEnergyBar>& type);

    void UpdateProgressbar() override;
    void AnimateDuation(int start, int end, float duration) override;
    void OnProgressFinish() override;
    void OnFadeComplete() override;

    engine::Handle<engine::RectTransform> progressMask;
    engine::Handle<engine::RectTransform> pointer;
    engine::Handle<engine::RectTransform> overlayer;
    engine::Handle<engine::Image> pointerImage;
    engine::Vector2 MaskSize{0, 0};
    engine::Vector2 PointerStart{0, 0};

protected:
    void DidWake() override;
    void DidStart() override { UpdateProgressbar(); }
    void WillDestroy() override;
};

/// Moves its node along a bar as the bar's value changes.
class CSGUIProgressbarPointer : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIProgressbarPointer>& type);

    engine::Handle<CSGUIProgressbar> Progressbar;
    float StartPositionX = 0;
    float EndPositionX = 0;

protected:
    void DidWake() override;
    void LateStep() override;

private:
    engine::Handle<engine::RectTransform> m_self;
    engine::Handle<engine::RectTransform> m_bar;
};

/// Plays one authored animation of a bar when it is woken or enabled.
class CSGUIProgressbarController : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIProgressbarController>& type);

    void StartProgress();
    virtual void DOAnimateFinish() { OnAnimateFinish.Raise(); }

    int m_start = 0;
    int m_end = 0;
    float m_duration = 0;
    bool m_autostart = false;
    CSGUIProgressbarEndEvent OnAnimateFinish;
    engine::Handle<CSGUIProgressbarBase> m_target;
    bool m_hasautostart = false;

protected:
    void DidWake() override;
    void DidEnable() override { AutoStart(); }
    void DidDisable() override { m_hasautostart = false; }
    void AutoStart();
};

/// Also presses a button when the bar's animation ends, before or after its own finish event.
class CSGUIButtonProgressbarController : public CSGUIProgressbarController {
public:
    static void Describe(engine::Type<CSGUIButtonProgressbarController>& type);

    void OnButtonClick();

    engine::Handle<engine::Button> m_button_target;
    bool m_button_click_goes_first = false;

protected:
    void DidWake() override;
};

}  // namespace CSGUI

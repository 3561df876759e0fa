#pragma once

#include "engine/tween/tween.h"
#include "ui/core/window_base.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace CSGUI {

/// Slides in, stays, slides out and destroys its node.
class CSGUIToast : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIToast>& type);

    void OnShowComplete();
    void OnHideComplete();

    /// How long it stays, in scaled seconds.
    float delay = 1;

private:
    void DidStart() override;
    engine::Tween SlideTo(float y) const;

    /// In units a second.
    float speed = 1;
    /// It starts this many heights of the content above its place.
    float direction = 1;
    engine::Handle<engine::RectTransform> contentRectTransform;
    engine::Handle<engine::RectTransform> thisRectTransform;
    float offset = 0;
};

/// Each time it is enabled, fades a panel in, holds it, fades it out and deactivates it.
class CSGUITipsFader : public engine::Component {
public:
    static void Describe(engine::Type<CSGUITipsFader>& type);

    void Hide();
    bool IsFading() const { return static_cast<bool>(mSequence); }

private:
    void DidEnable() override;

    engine::Handle<engine::CanvasGroup> mCanvasGroup;
    float FadeinTime = 0.5f;
    float FadeoutTime = 0.5f;
    float Delay = 3;
    engine::Sequence mSequence;
};

/// A window with one text and a button that closes it.
class ExplainInfo : public CSGUIWindowBase {
public:
    /// Shows the first argument.
    void Init(const engine::Values& args) override;
    void OnBoundEvents() override {}
    void SetText(std::string text);
    /// Closes the window.
    void HandleClose(engine::Handle<engine::Node> button);

private:
    engine::Handle<engine::Button> closeBtn;
    engine::Handle<engine::Text> textInfo;
};

}  // namespace CSGUI

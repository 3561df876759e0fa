/*
 * Drives two timed messages and a small text window. The toast links its tweens by completion
 * callbacks, from sliding in to waiting, sliding out and destroying its node. The fader builds one
 * sequence per enabling and ends by deactivating its node, so activating the node again replays
 * it. The window finds its controls when it is initialised and closes through its button.
 */
#include "ui/images/message_views.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "ui/script/game_lib.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIToast, engine::Component);
REGISTER_CLASS(CSGUITipsFader, engine::Component);
REGISTER_CLASS(ExplainInfo, CSGUIWindowBase);

void CSGUIToast::Describe(engine::Type<CSGUIToast>& type) {
    type.Field("speed", &CSGUIToast::speed)
        .Field("delay", &CSGUIToast::delay)
        .Field("direction", &CSGUIToast::direction)
        .Field("contentRectTransform", &CSGUIToast::contentRectTransform);
}

void CSGUIToast::DidStart() {
    thisRectTransform = engine::RectTransform::Of(GetNode());
    // With content 80 high and direction 1 the offset is 80, so the toast starts at y 80 and
    // slides to 0; direction -1 starts it at -80. OnShowComplete sends it back to the same offset.
    offset = contentRectTransform->SizeDelta().y * direction;
    thisRectTransform->SetAnchoredPosition({thisRectTransform->AnchoredPosition().x, offset});
    SlideTo(0).OnComplete({this, &CSGUIToast::OnShowComplete});
}

engine::Tween CSGUIToast::SlideTo(float y) const {
    // Speed-based means that the last argument is a rate, not a duration: 80 units at speed 40
    // take 2 seconds.
    return engine::Tweens::MoveAnchoredAxis(*thisRectTransform, engine::RectAxis::Vertical, y, speed)
        .SetSpeedBased();
}

void CSGUIToast::OnShowComplete() {
    SlideTo(offset).SetDelay(delay).OnComplete({this, &CSGUIToast::OnHideComplete});
}

void CSGUIToast::OnHideComplete() {
    engine::DestroyNow(&GetNode());
}

void CSGUITipsFader::Describe(engine::Type<CSGUITipsFader>& type) {
    type.Field("mCanvasGroup", &CSGUITipsFader::mCanvasGroup)
        .Field("FadeinTime", &CSGUITipsFader::FadeinTime)
        .Field("FadeoutTime", &CSGUITipsFader::FadeoutTime)
        .Field("Delay", &CSGUITipsFader::Delay);
}

void CSGUITipsFader::DidEnable() {
    mCanvasGroup->SetAlpha(0);
    // A node disabled in mid-fade still holds its sequence. Left running, it would write the same
    // alpha as the new one and hide the panel too early.
    if (mSequence) {
        mSequence.Kill();
    }
    mSequence = engine::Sequence::Create(this)
                    .Append(engine::Tweens::Fade(*mCanvasGroup, 1, FadeinTime))
                    .AppendInterval(Delay)
                    .Append(engine::Tweens::Fade(*mCanvasGroup, 0, FadeoutTime))
                    .AppendCallback({this, &CSGUITipsFader::Hide});
}

void CSGUITipsFader::Hide() {
    // Dropped before the node goes inactive, so IsFading is false from here on and the next
    // DidEnable has nothing to kill.
    mSequence = {};
    GetNode().SetActive(false);
}

void ExplainInfo::Init(const engine::Values& args) {
    // Both children must be found before SetText, which writes through textInfo. Without arguments
    // the window shows an empty text.
    closeBtn = NamedChild("SysBaseLayer/CloseBtn").GetComponent<engine::Button>();
    textInfo = NamedChild("SysBaseLayer/InfoText").GetComponent<engine::Text>();
    GameLib::AddBtnListener(*closeBtn, {this, &ExplainInfo::HandleClose});
    SetText(args.empty() ? std::string() : args.front().As<std::string>());
}

void ExplainInfo::SetText(std::string text) {
    textInfo->SetText(std::move(text));
}

void ExplainInfo::HandleClose(engine::Handle<engine::Node> /*button*/) {
    Close();
}

}  // namespace CSGUI

/*
 * Draws the bar value as an image fill, a mask width or a mask with a pointer, and adds helpers
 * that follow or start a bar. Each UpdateProgressbar here turns the value into a share of Max,
 * applies it to whichever parts are set and then reports it. The layered bar passes its calls on
 * to a second bar, which starts later and so leaves a trail. Controllers listen to the target's
 * finish event before they start it, and one of them turns that event into a button click.
 */
#include "ui/widgets/bars/progressbars.h"

#include <algorithm>
#include <cmath>

#include "engine/base/text/format.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/graphics/raw_image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIProgressbar, CSGUIProgressbarBase);
REGISTER_CLASS(CSGUIProgressbarMultiLayer, CSGUIProgressbar);
REGISTER_CLASS(CSGUIProgressbarTiled, CSGUIProgressbarBase);
REGISTER_CLASS(CSGUIEnergyBar, CSGUIProgressbarBase);
REGISTER_CLASS(CSGUIProgressbarPointer, engine::Component);
REGISTER_CLASS(CSGUIProgressbarController, engine::Component);
REGISTER_CLASS(CSGUIButtonProgressbarController, CSGUIProgressbarController);

namespace {

/// A bar whose Max is 0 has no share; it draws as empty rather than passing a NaN on.
float Share(int value, int max) {
    // SetValue leaves 0 when Max is 0, so the division is 0 / 0 and becomes 0 below. The result is
    // not limited to 0..1: an unset bar holds -1, which gives -0.01 for a Max of 100.
    const float share = static_cast<float>(value) / static_cast<float>(max);
    return std::isnan(share) ? 0.0f : share;
}

}  // namespace

void CSGUIProgressbar::Describe(engine::Type<CSGUIProgressbar>& type) {
    type.Field("progressImage", &CSGUIProgressbar::progressImage)
        .Field("progressSprite", &CSGUIProgressbar::progressSprite)
        .Field("fullSprite", &CSGUIProgressbar::fullSprite);
}

void CSGUIProgressbar::UpdateProgressbar() {
    const float share = Share(m_value, Max);
    if (progressImage) {
        progressImage->SetFillAmount(share);
    }
    ReportValue(share);
}

void CSGUIProgressbar::SetFullMode(bool full) {
    if (fullSprite && progressSprite && progressImage) {
        progressImage->SetOverrideSprite(full ? fullSprite : progressSprite);
    }
}

void CSGUIProgressbar::SetProgressImage(engine::Shared<engine::Sprite> sprite) {
    // This writes the same override sprite as SetFullMode, so the later of the two calls decides
    // what is shown. The image must be set.
    progressImage->SetOverrideSprite(std::move(sprite));
}

void CSGUIProgressbarMultiLayer::Describe(engine::Type<CSGUIProgressbarMultiLayer>& type) {
    type.Field("SubLayerCSGUIProgressbar", &CSGUIProgressbarMultiLayer::SubLayerCSGUIProgressbar)
        .Field("indexText", &CSGUIProgressbarMultiLayer::indexText, engine::Scripted());
}

void CSGUIProgressbarMultiLayer::DidWake() {
    // With this type, Step calls the slow-bar delegate when the trailing layer finishes a fall.
    SubLayerCSGUIProgressbar->speedType = ESlow;
}

void CSGUIProgressbarMultiLayer::SetValue(int value) {
    SubLayerCSGUIProgressbar->SetValue(value);
    CSGUIProgressbar::SetValue(value);
}

void CSGUIProgressbarMultiLayer::Animate(int target_value, float delay) {
    SubLayerCSGUIProgressbar->Animate(target_value, delay);
    // The main bar gets -1, which skips the wait in Step, while the layer holds still for the
    // delay. From 80 to 50 with a delay of 0.5, the main bar drops at once and the layer stays at
    // 80 for half a second, showing the loss.
    CSGUIProgressbar::Animate(target_value, -1);
}

void CSGUIProgressbarMultiLayer::AnimateDuation(int start, int end, float duration) {
    // Both get the same start, end and duration, so no trail is asked for here.
    SubLayerCSGUIProgressbar->AnimateDuation(start, end, duration);
    CSGUIProgressbar::AnimateDuation(start, end, duration);
}

void CSGUIProgressbarMultiLayer::ReverseProcess() {
    SubLayerCSGUIProgressbar->ReverseProcess();
    CSGUIProgressbar::ReverseProcess();
}

void CSGUIProgressbarMultiLayer::SetSlowBarProcessFinishedDelegate(
    OnSlowBarProcessFinishedDelegate callback) {
    // The callback is copied for the main bar first and moved into the layer last; the other order
    // would hand the main bar a moved-from delegate.
    CSGUIProgressbar::SetSlowBarProcessFinishedDelegate(callback);
    SubLayerCSGUIProgressbar->SetSlowBarProcessFinishedDelegate(std::move(callback));
}

void CSGUIProgressbarMultiLayer::SetIndex(int index) {
    indexText->SetText(engine::Format("{0}", index));
}

void CSGUIProgressbarTiled::Describe(engine::Type<CSGUIProgressbarTiled>& type) {
    type.Field("progressImage", &CSGUIProgressbarTiled::progressImage)
        .Field("progressMask", &CSGUIProgressbarTiled::progressMask);
}

void CSGUIProgressbarTiled::DidWake() {
    if (progressMask) {
        // The width at wake stands for a full bar. It is read once, because UpdateProgressbar
        // overwrites the mask's width, and a later reading would take a partly filled bar for the
        // full one.
        MaskSize = progressMask->Size();
    }
}

void CSGUIProgressbarTiled::UpdateProgressbar() {
    const float share = Share(m_value, Max);
    if (progressMask) {
        // A mask 200 wide at 25 of 100 becomes 50 wide. The height is read back each time, so a
        // change made to it elsewhere is kept.
        progressMask->SetSize({share * MaskSize.x, progressMask->Size().y});
    }
    ReportValue(share);
}

void CSGUIEnergyBar::Describe(engine::Type<CSGUIEnergyBar>& type) {
    type.Field("progressMask", &CSGUIEnergyBar::progressMask)
        .Field("pointer", &CSGUIEnergyBar::pointer)
        .Field("overlayer", &CSGUIEnergyBar::overlayer)
        .Field("pointerImage", &CSGUIEnergyBar::pointerImage);
}

void CSGUIEnergyBar::DidWake() {
    if (progressMask) {
        MaskSize = progressMask->Size();
    }
    if (pointer) {
        // The authored position is where the pointer stands on an empty bar; later positions are
        // offsets from it.
        PointerStart = pointer->AnchoredPosition();
    }
}

void CSGUIEnergyBar::UpdateProgressbar() {
    const float share = Share(m_value, Max);
    const float width = MaskSize.x * share;
    if (progressMask) {
        progressMask->SetSize({width, progressMask->Size().y});
    }
    if (pointer) {
        // The pointer moves by the same width as the mask: with a full width of 200, a start at 10
        // and a share of 0.25, the mask is 50 wide and the pointer stands at 60.
        pointer->SetAnchoredPosition({width + PointerStart.x, pointer->AnchoredPosition().y});
    }
    ReportValue(share);
}

void CSGUIEnergyBar::AnimateDuation(int start, int end, float duration) {
    // OnFadeComplete deactivates the node, so it has to be made active again before the bar can be
    // seen moving.
    GetNode().SetActive(true);
    if (overlayer) {
        overlayer->GetNode().SetActive(false);
    }
    if (pointer) {
        // The pointer shows for a rise or an equal start and end, and is hidden for a fall.
        pointer->GetNode().SetActive(end >= start);
    }
    CSGUIProgressbarBase::AnimateDuation(start, end, duration);
}

// This replaces the base version without calling it, so arriving here flashes the overlay and does
// not raise OnAnimateFinish.
void CSGUIEnergyBar::OnProgressFinish() {
    if (!overlayer) {
        return;
    }
    overlayer->GetNode().SetActive(true);
    overlayer->SetLocalScale({1.05f, 1.5f, 1.1f});
    // A flash still running from an earlier arrival is killed, so that it does not write the scale
    // alongside the new tween, which settles to 1 in 0.1 seconds.
    engine::Tweens::Kill(overlayer);
    engine::Tweens::Scale(*overlayer, engine::Vector3(1), 0.1f);
}

void CSGUIEnergyBar::OnFadeComplete() {
    GetNode().SetActive(false);
}

void CSGUIEnergyBar::WillDestroy() {
    if (overlayer) {
        // The flash tween is not held in a member, so it is killed through its target; the base
        // then kills the fade.
        engine::Tweens::Kill(overlayer);
    }
    CSGUIProgressbarBase::WillDestroy();
}

void CSGUIProgressbarPointer::Describe(engine::Type<CSGUIProgressbarPointer>& type) {
    type.Field("Progressbar", &CSGUIProgressbarPointer::Progressbar)
        .Field("StartPositionX", &CSGUIProgressbarPointer::StartPositionX)
        .Field("EndPositionX", &CSGUIProgressbarPointer::EndPositionX);
}

void CSGUIProgressbarPointer::DidWake() {
    m_self = GetComponent<engine::RectTransform>();
    if (Progressbar) {
        m_bar = Progressbar->GetComponent<engine::RectTransform>();
    }
}

void CSGUIProgressbarPointer::LateStep() {
    // The bar is polled here, not listened to, and must be set. The clamp keeps the pointer
    // between its ends, even for an unset bar at -1. With ends at -50 and 150, a share of 0.25
    // puts it at 0.
    const float share = std::clamp(Share(Progressbar->Value(), Progressbar->Max), 0.0f, 1.0f);
    m_self->SetAnchoredPosition(
        {StartPositionX + (EndPositionX - StartPositionX) * share, m_self->AnchoredPosition().y});
}

void CSGUIProgressbarController::Describe(engine::Type<CSGUIProgressbarController>& type) {
    type.Field("m_start", &CSGUIProgressbarController::m_start)
        .Field("m_end", &CSGUIProgressbarController::m_end)
        .Field("m_duration", &CSGUIProgressbarController::m_duration)
        .Field("m_autostart", &CSGUIProgressbarController::m_autostart)
        .Field("OnAnimateFinish", &CSGUIProgressbarController::OnAnimateFinish)
        .Field("m_target", &CSGUIProgressbarController::m_target)
        .Method("StartProgress", &CSGUIProgressbarController::StartProgress);
}

void CSGUIProgressbarController::DidWake() {
    // The handler is added before AutoStart so that it is in place when the animation begins. The
    // target must be set by then.
    m_target->OnAnimateFinish.Add({this, &CSGUIProgressbarController::DOAnimateFinish});
    AutoStart();
}

void CSGUIProgressbarController::AutoStart() {
    // Waking and enabling both come here, and the flag lets just the first of them start the bar.
    // Disabling clears it, so the next enable plays the animation again. StartProgress called
    // directly ignores the flag.
    if (m_autostart && !m_hasautostart) {
        m_hasautostart = true;
        StartProgress();
    }
}

void CSGUIProgressbarController::StartProgress() {
    m_target->AnimateDuation(m_start, m_end, m_duration);
}

void CSGUIButtonProgressbarController::Describe(engine::Type<CSGUIButtonProgressbarController>& type) {
    type.Field("m_button_target", &CSGUIButtonProgressbarController::m_button_target)
        .Field("m_button_click_goes_first", &CSGUIButtonProgressbarController::m_button_click_goes_first);
}

void CSGUIButtonProgressbarController::DidWake() {
    if (m_button_click_goes_first) {
        // The order of the two additions is the whole difference between the branches: here the
        // click handler is registered ahead of the one the base adds, which raises the
        // controller's own event.
        m_target->OnAnimateFinish.Add({this, &CSGUIButtonProgressbarController::OnButtonClick});
        CSGUIProgressbarController::DidWake();
    } else {
        // The base may already start the bar here, but starting only sets the movement up and a
        // later Step ends it, so the click handler added next is still in time.
        CSGUIProgressbarController::DidWake();
        m_target->OnAnimateFinish.Add({this, &CSGUIButtonProgressbarController::OnButtonClick});
    }
}

void CSGUIButtonProgressbarController::OnButtonClick() {
    // Raises the button's click event directly, so its listeners run without any pointer input.
    m_button_target->Clicked().Raise();
}

}  // namespace CSGUI

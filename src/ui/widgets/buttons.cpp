/*
 * Small behaviours for buttons and cards that run on pointer events or once per frame. The press
 * handler starts its timers on pointer down and lets FrameStep raise repeated, growing steps until
 * the pointer goes up or leaves. The check box and the flip card keep no state of their own: one
 * reads its overlay node's activity, the other its transform's angle.
 */
#include "ui/widgets/buttons.h"

#include <cmath>

#include "engine/base/time.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(CSGUIButton, engine::Component);
REGISTER_CLASS(CSGUIButtonPressEventHandler, engine::Component);
REGISTER_CLASS(CSGUICheckBox, engine::Component);
REGISTER_CLASS(CSGUIFlipCard, engine::Component);
REGISTER_CLASS(CSGUIDragListeners, engine::Component);
REGISTER_CLASS(CSGUIPadkitVirtualButton, engine::JoystickButton);

void CSGUIButton::Describe(engine::Type<CSGUIButton>& type) {
    type.Field("selecteSprite", &CSGUIButton::selecteSprite)
        .Field("UnSelecteSprite", &CSGUIButton::UnSelecteSprite)
        .Field("btnImage", &CSGUIButton::btnImage)
        .Method("SetOnSelected", &CSGUIButton::SetOnSelected);
}

void CSGUIButton::SetOnSelected(bool is_selected) {
    const engine::Shared<engine::Sprite>& chosen = is_selected ? selecteSprite : UnSelecteSprite;
    if (chosen) {
        btnImage->SetOverrideSprite(chosen);
    }
}

void CSGUIButtonPressEventHandler::Describe(engine::Type<CSGUIButtonPressEventHandler>& type) {
    type.Field("OnPressingCallback", &CSGUIButtonPressEventHandler::OnPressingCallback,
               engine::Scripted().ReadOnly())
        .Field("press_delay_interval", &CSGUIButtonPressEventHandler::press_delay_interval)
        .Field("event_interval", &CSGUIButtonPressEventHandler::event_interval)
        .Field("multi_interval", &CSGUIButtonPressEventHandler::multi_interval)
        .Field("multiplier_factor", &CSGUIButtonPressEventHandler::multiplier_factor);
}

void CSGUIButtonPressEventHandler::ResetTimer() {
    start_press_time = 0;
    start_multiplier_time = 0;
    press_delay = 0;
    multiplier = 1;
    multiplier_count = 1;
}

void CSGUIButtonPressEventHandler::OnPointerDown(engine::EventData&) {
    // The timers are reset and the hold is marked before the callback runs, so a callback that
    // ends the hold is not overruled afterwards.
    ResetTimer();
    is_updating = true;
    OnPressingCallback.Raise(1);
}

void CSGUIButtonPressEventHandler::FrameStep() {
    if (!is_updating) {
        return;
    }
    const float dt = engine::Time::UnscaledDelta();
    // Nothing repeats until press_delay_interval has passed; the step of 1 raised on pointer down
    // comes without this wait.
    press_delay += dt;
    if (press_delay < press_delay_interval) {
        return;
    }
    start_press_time += dt;
    // Raises at most once per frame and drops any time beyond the interval, so a slow frame is not
    // made up for by extra calls.
    if (start_press_time > event_interval) {
        OnPressingCallback.Raise(multiplier);
        start_press_time = 0;
    }
    // Runs after the report, so a frame that passes both limits still reports the old step. With a
    // factor of 10 the first change gives 1 * 10 = 10, the next 2 * 10 = 20.
    start_multiplier_time += dt;
    if (start_multiplier_time > multi_interval) {
        multiplier = multiplier_count * multiplier_factor;
        multiplier_count += 1;
        start_multiplier_time = 0;
    }
}

void CSGUICheckBox::Describe(engine::Type<CSGUICheckBox>& type) {
    type.Field("OverlayTransform", &CSGUICheckBox::OverlayTransform)
        .Field("OnCheckCallback", &CSGUICheckBox::OnCheckCallback, engine::Scripted().ReadOnly())
        .Method("SetCheck", &CSGUICheckBox::SetCheck);
}

bool CSGUICheckBox::GetCheck() const {
    // Reads the node's own flag, so hiding a parent does not uncheck the box.
    return OverlayTransform->GetNode().ActiveSelf();
}

void CSGUICheckBox::SetCheck(bool flag) {
    OverlayTransform->GetNode().SetActive(flag);
}

void CSGUICheckBox::OnPointerClick(engine::EventData&) {
    const bool checked = !GetCheck();
    // Set before the callback is raised, so a listener that calls GetCheck sees the new state.
    SetCheck(checked);
    OnCheckCallback.Raise(checked);
}

void CSGUIFlipCard::Describe(engine::Type<CSGUIFlipCard>& type) {
    type.Field("positive", &CSGUIFlipCard::positive).Field("reverse", &CSGUIFlipCard::reverse);
}

void CSGUIFlipCard::FrameStep() {
    // Whole turns are removed first: 450 becomes 90 and shows positive, while 300 shows reverse.
    const float angle = std::fmod(GetTransform().EulerAngles().y, 360.0f);
    const bool back = (angle >= 0 && angle < 90) || angle >= 270;
    positive->SetActive(!back);
    reverse->SetActive(back);
}

void CSGUIPadkitVirtualButton::SetVisible(bool) {}

}  // namespace CSGUI

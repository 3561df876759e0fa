/*
 * Turns touch-up gestures into wired events. RegEvent ties two handlers to the shared gesture
 * events: On_TouchUp raises onTouchWorld, and On_UIElementTouchUp, which the derived classes
 * supply, looks the picked element up in a list and raises either the match or the mismatch event.
 */
#include "ui/widgets/pointer/ui_event_notifiers.h"

#include <algorithm>

#include "engine/input/gestures.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace CSGUI {

REGISTER_CLASS(UIEventNotifierBase, engine::Component);
REGISTER_CLASS(UIEventNotifierGameObject, UIEventNotifierBase);
REGISTER_CLASS(UIEventNotifierName, UIEventNotifierBase);

void UIEventNotifierBase::Describe(engine::Type<UIEventNotifierBase>& type) {
    type.Field("onMatchUIElement", &UIEventNotifierBase::onMatchUIElement)
        .Field("onMisMatchUIElement", &UIEventNotifierBase::onMisMatchUIElement)
        .Field("onTouchWorld", &UIEventNotifierBase::onTouchWorld);
}

void UIEventNotifierBase::RegEvent(bool flag) {
    // DidWake and DidEnable both ask for registration. Without this check the handlers would be
    // added twice and each lift reported twice.
    if (flag == isEventRegistered) {
        return;
    }
    isEventRegistered = flag;
    using Listener = engine::Delegate<void(const engine::Gesture&)>;
    // Built anew on every call, so Remove must find the earlier ones by their object and method.
    const Listener over_ui{this, &UIEventNotifierBase::On_UIElementTouchUp};
    const Listener anywhere{this, &UIEventNotifierBase::On_TouchUp};
    auto& ui_event = engine::Gestures::On(engine::GestureKind::UiTouchUp);
    auto& touch_event = engine::Gestures::On(engine::GestureKind::TouchUp);
    if (flag) {
        ui_event.Add(over_ui);
        touch_event.Add(anywhere);
    } else {
        ui_event.Remove(over_ui);
        touch_event.Remove(anywhere);
    }
}

// Raised for every TouchUp gesture, without a look at what it was over.
void UIEventNotifierBase::On_TouchUp(const engine::Gesture&) {
    onTouchWorld.Raise();
}

void UIEventNotifierGameObject::Describe(engine::Type<UIEventNotifierGameObject>& type) {
    type.Field("TouchingUIGameObject", &UIEventNotifierGameObject::TouchingUIGameObject);
}

void UIEventNotifierGameObject::On_UIElementTouchUp(const engine::Gesture& gesture) {
    // Compares the objects themselves, so another node of the same name is a mismatch. With an
    // empty list every lift is one.
    const bool listed = std::find(TouchingUIGameObject.begin(), TouchingUIGameObject.end(),
                                  gesture.picked_ui) != TouchingUIGameObject.end();
    (listed ? onMatchUIElement : onMisMatchUIElement).Raise();
}

void UIEventNotifierName::Describe(engine::Type<UIEventNotifierName>& type) {
    type.Field("TouchingUIGameObjectNames", &UIEventNotifierName::TouchingUIGameObjectNames);
}

void UIEventNotifierName::On_UIElementTouchUp(const engine::Gesture& gesture) {
    // Must come before the name is read through the handle.
    if (!gesture.picked_ui) {
        return;
    }
    const std::string& name = gesture.picked_ui->Name();
    // Whole names are compared, case included: an entry "Shop" matches neither "shop" nor "Shop2".
    // Several objects that share a listed name all match.
    const bool listed = std::find(TouchingUIGameObjectNames.begin(), TouchingUIGameObjectNames.end(), name) !=
                        TouchingUIGameObjectNames.end();
    (listed ? onMatchUIElement : onMisMatchUIElement).Raise();
}

}  // namespace CSGUI

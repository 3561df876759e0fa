/*
 * Holds the id of the one pointer that pressed the button, and derives the held state, the sprite
 * and the events from it. A press sets the id, FrameStep reports it each frame, and LetGo clears
 * it on release or disabling.
 */
#include "engine/input/joystick_button.h"

#include "engine/canvas/graphics/image.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(JoystickButton, UiComponent);

void JoystickButton::Describe(Type<JoystickButton>& type) {
    type.Field("visible", &JoystickButton::m_visible)
        .Field("pressedSprite", &JoystickButton::m_pressed_sprite)
        .Field("onDown", &JoystickButton::m_pressed)
        .Field("onHeld", &JoystickButton::m_held)
        .Field("onUp", &JoystickButton::m_released);
}

void JoystickButton::SetVisible(bool force_invisible) {
    if (const Handle<Image> image = GetComponent<Image>()) {
        image->SetEnabled(m_visible && !force_invisible);
    }
}

void JoystickButton::OnPointerDown(EventData& event) {
    // Further fingers are ignored until the first lets go.
    if (!IsHeld() && event.IsPrimary()) {
        m_pointer_id = event.pointer_id;
        ShowState();
        m_pressed.Raise();
    }
}

void JoystickButton::OnPointerUp(EventData& event) {
    if (m_pointer_id == event.pointer_id) {
        LetGo();
    }
}

void JoystickButton::FrameStep() {
    if (IsHeld()) {
        m_held.Raise();
    }
}

void JoystickButton::ShowState() const {
    if (const Handle<Image> image = GetComponent<Image>(); image && m_pressed_sprite) {
        // Null takes the override away again.
        image->SetOverrideSprite(IsHeld() ? m_pressed_sprite : nullptr);
    }
}

void JoystickButton::LetGo() {
    // The id is cleared first, so ShowState sees the button as up and a second call raises
    // nothing.
    if (std::exchange(m_pointer_id, std::nullopt)) {
        ShowState();
        m_released.Raise();
    }
}

}  // namespace engine

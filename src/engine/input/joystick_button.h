#pragma once

#include <optional>

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/ui_component.h"
#include "engine/scene/types/wired_event.h"

namespace engine {

class Sprite;

/// An on-screen button that one finger holds, shown by the image on its node.
class JoystickButton : public UiComponent, public PointerDownHandler, public PointerUpHandler {
public:
    static void Describe(Type<JoystickButton>& type);

    bool IsHeld() const { return m_pointer_id.has_value(); }
    bool IsVisible() const { return m_visible; }

    WiredEvent<>& Pressed() { return m_pressed; }
    /// In every frame while it is held.
    WiredEvent<>& Held() { return m_held; }
    /// Also when it is disabled while held.
    WiredEvent<>& Released() { return m_released; }

    /// Enables the image or disables it, by the visible flag. Called when the button is enabled.
    virtual void SetVisible(bool force_invisible);

    void OnPointerDown(EventData& event) override;
    void OnPointerUp(EventData& event) override;

protected:
    void DidEnable() override { SetVisible(false); }
    void FrameStep() override;
    void DidDisable() override { LetGo(); }

private:
    void ShowState() const;
    void LetGo();

    bool m_visible = true;
    Shared<Sprite> m_pressed_sprite;
    WiredEvent<> m_pressed;
    WiredEvent<> m_held;
    WiredEvent<> m_released;
    std::optional<int> m_pointer_id;
};

}  // namespace engine

#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/input/joystick_button.h"
#include "engine/scene/component.h"
#include "ui/slots/ui_callbacks.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace CSGUI {

/// A button image with a selected and an unselected look.
class CSGUIButton : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIButton>& type);

    /// Keeps the picture when the chosen sprite is not set.
    void SetOnSelected(bool is_selected);

    engine::Shared<engine::Sprite> selecteSprite;
    engine::Shared<engine::Sprite> UnSelecteSprite;
    engine::Handle<engine::Image> btnImage;
};

/// While held, reports a step that grows every second: 1, 10, 20, 30 and so on, in unscaled time.
class CSGUIButtonPressEventHandler : public engine::Component,
                                     public engine::PointerDownHandler,
                                     public engine::PointerUpHandler,
                                     public engine::PointerExitHandler {
public:
    static void Describe(engine::Type<CSGUIButtonPressEventHandler>& type);

    void OnPointerDown(engine::EventData& event) override;
    void OnPointerUp(engine::EventData&) override { is_updating = false; }
    void OnPointerExit(engine::EventData&) override { is_updating = false; }
    /// Starts nothing and calls nothing.
    void ResetTimer();

    OnNumberHandler OnPressingCallback;
    float start_press_time = 0;
    float start_multiplier_time = 0;
    float press_delay = 0;
    int multiplier = 1;
    int multiplier_count = 1;
    float press_delay_interval = 0;
    float event_interval = 0.1f;
    float multi_interval = 1;
    int multiplier_factor = 10;
    bool is_updating = false;

protected:
    void FrameStep() override;
};

/// A click toggles the check mark and reports the new state.
class CSGUICheckBox : public engine::Component, public engine::PointerClickHandler {
public:
    /// Told the new state.
    using OnCheckHandler = engine::WiredEvent<bool>;

    static void Describe(engine::Type<CSGUICheckBox>& type);

    bool GetCheck() const;
    /// Reports nothing.
    void SetCheck(bool flag);
    void OnPointerClick(engine::EventData& event) override;

    engine::Handle<engine::Transform> OverlayTransform;
    OnCheckHandler OnCheckCallback;
};

/// Shows `reverse` while the card's y angle lies within 90 degrees of 0, and `positive` otherwise, so that a
/// turn about the vertical axis swaps the faces at 90 and 270 degrees.
class CSGUIFlipCard : public engine::Component {
public:
    static void Describe(engine::Type<CSGUIFlipCard>& type);

    engine::Handle<engine::Node> positive;
    engine::Handle<engine::Node> reverse;

protected:
    void FrameStep() override;
};

/// Remembers that a drag began. Nothing clears the flag.
class CSGUIDragListeners : public engine::Component,
                           public engine::BeginDragHandler,
                           public engine::DragHandler,
                           public engine::EndDragHandler {
public:
    using DragAction = engine::Delegate<void(engine::EventData&)>;

    void OnBeginDrag(engine::EventData&) override { IsDragged = true; }
    void OnDrag(engine::EventData&) override {}
    void OnEndDrag(engine::EventData&) override {}

    DragAction OnBeginDragAction;
    DragAction OnDragAction;
    DragAction OnEndDragAction;
    bool IsDragged = false;
};

/// A joystick button whose picture is left as the template and the node's activity make it.
class CSGUIPadkitVirtualButton : public engine::JoystickButton {
public:
    void SetVisible(bool force_invisible) override;
};

}  // namespace CSGUI

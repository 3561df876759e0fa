#pragma once

#include "engine/canvas/events/handlers.h"
#include "engine/canvas/ui_component.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace engine {

class Graphic;
class Image;
class Sprite;

enum class ControlTransition { None, Tint, Sprite };

/// The base of the controls: takes the selection when pressed, and shows its state on a graphic. An override
/// of a hook or a handler must call this class's.
class Selectable : public UiComponent,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler {
public:
    static void Describe(Type<Selectable>& type);

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    /// Active, enabled and interactable, with no canvas group against it.
    bool AcceptsInput() const;

    /// The graphic on the control's own node while none is set.
    Handle<Graphic> TargetGraphic() const;
    void SetTargetGraphic(Handle<Graphic> graphic);
    /// The target graphic, if that is an image.
    Handle<Image> GetImage() const;

    /// Makes this the event system's selected node.
    void Select();

    void OnPointerEnter(EventData& event) override;
    void OnPointerExit(EventData& event) override;
    void OnPointerDown(EventData& event) override;
    void OnPointerUp(EventData& event) override;
    void OnSelect(EventData& /*event*/) override {}
    void OnDeselect(EventData& /*event*/) override {}

protected:
    /// Whether the event is of the left button or a finger, and the control accepts input.
    bool Accepts(const EventData& event) const { return event.IsPrimary() && AcceptsInput(); }

    void DidEnable() override;
    void DidDisable() override;

private:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    template <class Look>
    struct Looks {
        static void Describe(Type<Looks>& type);

        const Look& Of(State state) const;

        Look normal;
        Look highlighted;
        Look pressed;
        Look disabled;
    };

    State CurrentState() const;
    void Show(State state, float fade_seconds);
    void FadeTint(Graphic& graphic, Color tint, float seconds);

    bool m_interactable = true;
    Handle<Graphic> m_target;
    ControlTransition m_transition = ControlTransition::Tint;
    Looks<Color> m_colors{
        kWhite, {0.96f, 0.96f, 0.96f, 1}, {0.78f, 0.78f, 0.78f, 1}, {0.78f, 0.78f, 0.78f, 0.5f}};
    Looks<Shared<Sprite>> m_sprites;
    float m_fade_seconds = 0.1f;
    Tween m_fade;
    bool m_hovered = false;
    bool m_pressed = false;
};

}  // namespace engine

/*
 * Gives a control one of four looks, as a tint or an override sprite on its target graphic.
 * Pointer events and setters only change flags; CurrentState derives the state from them, and Show
 * applies it. A press also makes the control the event system's selection, which it gives up when
 * it stops being interactable.
 */
#include "engine/canvas/controls/selectable.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/events/event_system.h"
#include "engine/canvas/graphics/image.h"
#include "engine/render/sprites/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace engine {

REGISTER_CLASS(Selectable, UiComponent);

template <class Look>
void Selectable::Looks<Look>::Describe(Type<Looks>& type) {
    type.Field("normal", &Looks::normal)
        .Field("highlighted", &Looks::highlighted)
        .Field("pressed", &Looks::pressed)
        .Field("disabled", &Looks::disabled);
}

template <class Look>
const Look& Selectable::Looks<Look>::Of(State state) const {
    // The state's value is the index, so this order must match the enumerators of State.
    const Look* const by_state[] = {&normal, &highlighted, &pressed, &disabled};
    return *by_state[static_cast<int>(state)];
}

void Selectable::Describe(Type<Selectable>& type) {
    type.Field("interactable", &Selectable::m_interactable)
        .Field("targetGraphic", &Selectable::m_target)
        .Field("transition", &Selectable::m_transition)
        .Field("colors", &Selectable::m_colors)
        .Field("sprites", &Selectable::m_sprites)
        .Field("fadeSeconds", &Selectable::m_fade_seconds)
        .Method("SetInteractable", &Selectable::SetInteractable)
        .Method("Select", &Selectable::Select);
}

void Selectable::SetInteractable(bool interactable) {
    if (std::exchange(m_interactable, interactable) == interactable) {
        return;
    }
    const Handle<EventSystem> system = EventSystem::Current();
    // Gives the selection up only if this node holds it, so that another control's is left alone.
    if (!interactable && system && system->Selected().Get() == &GetNode()) {
        system->SetSelected({});
    }
    Show(CurrentState(), m_fade_seconds);
}

bool Selectable::AcceptsInput() const {
    return IsActiveAndEnabled() && m_interactable && CanvasGroup::AllowsInteraction(GetNode());
}

Handle<Graphic> Selectable::TargetGraphic() const {
    return m_target ? m_target : GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Handle<Graphic> graphic) {
    // Show works through the current target, so the old graphic gets its normal look back before
    // the handle changes.
    Show(State::Normal, 0);
    m_target = graphic;
    Show(CurrentState(), 0);
}

Handle<Image> Selectable::GetImage() const {
    return TargetGraphic().As<Image>();
}

void Selectable::Select() {
    if (const Handle<EventSystem> system = EventSystem::Current()) {
        system->SetSelected(GetNode());
    }
}

void Selectable::OnPointerEnter(EventData& /*event*/) {
    // Noted even while not interactable, so that a control enabled under the pointer goes straight
    // to its highlighted look.
    m_hovered = true;
    Show(CurrentState(), m_fade_seconds);
}

void Selectable::OnPointerExit(EventData& /*event*/) {
    m_hovered = false;
    Show(CurrentState(), m_fade_seconds);
}

void Selectable::OnPointerDown(EventData& event) {
    if (Accepts(event)) {
        m_pressed = true;
        Show(CurrentState(), m_fade_seconds);
        Select();
    }
}

void Selectable::OnPointerUp(EventData& event) {
    // Unlike the press, this does not ask whether input is accepted, or a control that was
    // disabled while held would stay pressed.
    if (event.IsPrimary()) {
        m_pressed = false;
        Show(CurrentState(), m_fade_seconds);
    }
}

void Selectable::DidEnable() {
    Show(CurrentState(), 0);
}

void Selectable::DidDisable() {
    m_hovered = false;
    m_pressed = false;
    Show(State::Normal, 0);
}

Selectable::State Selectable::CurrentState() const {
    if (!IsActiveAndEnabled()) {
        return State::Normal;
    }
    // A canvas group is left out of this: it gives no notice of a change, so its look would stick.
    if (!m_interactable) {
        return State::Disabled;
    }
    // Pressed wins over hovered, so a held control keeps its pressed look when the pointer leaves
    // it.
    if (m_pressed) {
        return State::Pressed;
    }
    return m_hovered ? State::Highlighted : State::Normal;
}

void Selectable::Show(State state, float fade_seconds) {
    if (const Handle<Graphic> graphic = TargetGraphic(); graphic && m_transition == ControlTransition::Tint) {
        FadeTint(*graphic, m_colors.Of(state), IsActiveAndEnabled() ? fade_seconds : 0);
    } else if (const Handle<Image> image = GetImage(); image && m_transition == ControlTransition::Sprite) {
        image->SetOverrideSprite(m_sprites.Of(state));
    }
}

void Selectable::FadeTint(Graphic& graphic, Color tint, float seconds) {
    // Two fades must not write the same tint. The new one starts from the tint reached so far, so
    // an interrupted fade does not jump.
    m_fade.Kill();
    if (seconds <= 0 || graphic.Tint() == tint) {
        graphic.SetTint(tint);
        return;
    }
    // The starting tint is copied once, since the graphic's own changes with each step. From 1 to
    // 0.5, a share of 0.5 gives 0.75.
    const auto blend = [&graphic, from = graphic.Tint(), tint](float share) {
        graphic.SetTint(Lerp(from, tint, share));
    };
    // The target is the control, so that killing the graphic's own tweens does not freeze the tint.
    m_fade = Tweens::Between(graphic, 0, 1, seconds, blend).SetTarget(this).SetUnscaled();
}

}  // namespace engine

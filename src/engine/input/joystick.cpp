/*
 * Follows one pointer from press to release and turns its place on the stick into a deflection.
 * Pointer events only update the deflection and the thumb; FrameStep raises the start and move
 * events from it, once a frame. Release and disabling both end in LetGo.
 */
#include "engine/input/joystick.h"

#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(Joystick, UiComponent);

void Joystick::Describe(Type<Joystick>& type) {
    type.Field("thumb", &Joystick::m_thumb)
        .Field("radius", &Joystick::m_radius)
        .Field("deadZone", &Joystick::m_dead_zone)
        .Field("onMoveStart", &Joystick::m_move_started)
        .Field("onMove", &Joystick::m_moved)
        .Field("onMoveEnd", &Joystick::m_move_ended);
}

void Joystick::OnPointerDown(EventData& event) {
    if (!m_pointer_id && event.IsPrimary()) {
        m_pointer_id = event.pointer_id;
        // The press already deflects the stick. OnDrag compares pointers, so the id must be set
        // first.
        OnDrag(event);
    }
}

void Joystick::OnPointerUp(EventData& event) {
    if (m_pointer_id == event.pointer_id) {
        LetGo();
    }
}

void Joystick::OnDrag(EventData& event) {
    const RectTransform& rect = GetRectTransform();
    const auto point = rect.ScreenToLocalPoint(event.position, event.press_hit.camera);
    if (m_pointer_id == event.pointer_id && point && Radius() > 0) {
        const Vector2 pull = *point - rect.GetRect().Center();
        // With radius 50, a pull of (15, 20) gives (0.3, 0.4), while (60, 80) is divided by its
        // own length 100 and gives (0.6, 0.8).
        Deflect(pull / std::max(Radius(), glm::length(pull)));
    }
}

void Joystick::FrameStep() {
    if (glm::length(m_deflection) <= m_dead_zone || !m_pointer_id) {
        return;
    }
    if (!std::exchange(m_moving, true)) {
        m_move_started.Raise();
    }
    // Asked again because a start listener may have disabled the stick, which already raised the
    // end.
    if (m_moving) {
        m_moved.Raise(m_deflection);
    }
}

void Joystick::Deflect(Vector2 deflection) {
    m_deflection = deflection;
    if (m_thumb) {
        m_thumb->SetAnchoredPosition(deflection * Radius());
    }
}

void Joystick::LetGo() {
    m_pointer_id.reset();
    Deflect({});
    if (std::exchange(m_moving, false)) {
        m_move_ended.Raise();
    }
}

float Joystick::Radius() const {
    return m_radius > 0 ? m_radius : GetRectTransform().Size().x / 2;
}

}  // namespace engine

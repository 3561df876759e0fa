/*
 * Builds one tween from the component's fields when the component wakes, and keeps it in m_tween.
 * Make picks the kind of tween and what it acts on, and DidWake then adds the timing, loops,
 * easing and completion callback that all kinds share. The fields are read at that moment, so they
 * must be set before it.
 */
#include "engine/canvas/preset_tween.h"

#include "engine/base/error.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {

REGISTER_CLASS(PresetTween, Component);

void PresetTween::Describe(Type<PresetTween>& type) {
    type.Field("tweenId", &PresetTween::m_id)
        .Field("kind", &PresetTween::m_kind)
        .Field("end", &PresetTween::m_end)
        .Field("color", &PresetTween::m_color)
        .Field("alpha", &PresetTween::m_alpha)
        .Field("duration", &PresetTween::m_duration)
        .Field("delay", &PresetTween::m_delay)
        .Field("ease", &PresetTween::m_ease)
        .Field("loops", &PresetTween::m_loops)
        .Field("loopKind", &PresetTween::m_loop_kind)
        .Field("relative", &PresetTween::m_relative)
        .Field("from", &PresetTween::m_from)
        .Field("unscaled", &PresetTween::m_unscaled)
        .Field("autoPlay", &PresetTween::m_auto_play)
        .Field("onComplete", &PresetTween::m_completed)
        .Method("Restart", &PresetTween::Restart)
        .Method("Play", &PresetTween::Play)
        .Method("Pause", &PresetTween::Pause)
        .Method("Rewind", &PresetTween::Rewind);
}

void PresetTween::DidWake() {
    // Auto-kill is off so that the tween can be restarted or rewound after it has completed.
    m_tween = Make().SetTarget(GetNode()).SetId(m_id).SetAutoKill(false);
    m_tween.SetDelay(m_delay).SetLoops(m_loops, m_loop_kind).SetRelative(m_relative).SetUnscaled(m_unscaled);
    m_tween.OnComplete({this, &PresetTween::DidComplete});
    // Unset leaves the tween with the ease it was made with.
    if (m_ease != Ease::Unset) {
        m_tween.SetEase(m_ease);
    }
    if (m_from) {
        m_tween.From();
    }
    // Nothing here starts the tween: it is paused if it should wait, and otherwise left to run.
    if (!m_auto_play) {
        m_tween.Pause();
    }
}

// m_end serves most kinds, as a position, rotation, scale or strength; only Color reads m_color
// and only Fade reads m_alpha.
Tween PresetTween::Make() const {
    Transform& transform = GetTransform();
    switch (m_kind) {
        case PresetKind::Move:
            return Tweens::Move(transform, Space::World, m_end, m_duration);
        case PresetKind::LocalMove:
            return Tweens::Move(transform, Space::Local, m_end, m_duration);
        case PresetKind::AnchoredMove:
            // This kind needs a RectTransform on the node.
            return Tweens::MoveAnchored(*GetComponent<RectTransform>(), m_end, m_duration);
        case PresetKind::Rotate:
            return Tweens::Rotate(transform, Space::World, m_end, m_duration, RotateMode::Beyond360);
        case PresetKind::LocalRotate:
            return Tweens::Rotate(transform, Space::Local, m_end, m_duration, RotateMode::Beyond360);
        case PresetKind::Scale:
            return Tweens::Scale(transform, m_end, m_duration);
        case PresetKind::Color:
            return Tweens::Recolor(*GetComponent<Graphic>(), m_color, m_duration);
        case PresetKind::Fade:
            // A CanvasGroup comes before a Graphic, so a node with both fades the group; one
            // without a group needs a Graphic.
            if (const Handle<CanvasGroup> group = GetComponent<CanvasGroup>()) {
                return Tweens::Fade(*group, m_alpha, m_duration);
            }
            return Tweens::Fade(*GetComponent<Graphic>(), m_alpha, m_duration);
        case PresetKind::PunchPosition:
            return Tweens::PunchPosition(transform, m_end, m_duration);
        case PresetKind::PunchScale:
            return Tweens::PunchScale(transform, m_end, m_duration);
        case PresetKind::ShakePosition:
            return Tweens::ShakePosition(transform, m_end, m_duration);
    }
    // The switch has no default, so a number that matches no case ends up here.
    throw Error("{0} has an unknown kind of tween", ToString());
}

}  // namespace engine

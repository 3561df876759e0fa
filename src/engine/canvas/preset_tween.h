#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/types/wired_event.h"
#include "engine/tween/tweens.h"

namespace engine {

enum class PresetKind {
    Move,
    LocalMove,
    AnchoredMove,
    Rotate,
    LocalRotate,
    Scale,
    Color,
    Fade,
    PunchPosition,
    PunchScale,
    ShakePosition
};

/// One authored tween of its node, made when it wakes and kept for playing again. The tween's target is the
/// node, and its id this component's.
class PresetTween final : public Component {
public:
    static void Describe(Type<PresetTween>& type);

    WiredEvent<>& Completed() { return m_completed; }
    /// What the tween is known by, empty when it was given none.
    const std::string& Id() const { return m_id; }

    /// From the value that it first started with.
    void Restart() { m_tween.Restart(); }
    void Play() { m_tween.Play(); }
    void Pause() { m_tween.Pause(); }
    void Rewind() { m_tween.Rewind(); }

private:
    void DidWake() override;
    void WillDestroy() override { m_tween.Kill(); }

    Tween Make() const;
    void DidComplete() { m_completed.Raise(); }

    std::string m_id;
    PresetKind m_kind = PresetKind::LocalMove;
    Vector3 m_end;
    Color m_color = kWhite;
    float m_alpha = 0;
    float m_duration = 1;
    float m_delay = 0;
    Ease m_ease = Ease::Unset;
    int m_loops = 1;
    LoopKind m_loop_kind = LoopKind::Restart;
    bool m_relative = false;
    bool m_from = false;
    bool m_unscaled = false;
    bool m_auto_play = true;
    WiredEvent<> m_completed;
    Tween m_tween;
};

}  // namespace engine

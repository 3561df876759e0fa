/*
 * A lift runs as a chain: StartTween stores the settings, Upward raises the model root, its
 * tween's completion calls Downward, and that fall's completion calls End. Landing is decided
 * outside the chain, by LateStep, which compares the root's height with the landing height each
 * time it runs during the fall. IsFlowing is set in Upward and cleared in LateStep, so callers
 * that poll it are released slightly before the model reaches 0. One tween handle serves all
 * stages, so at most one stage is tracked at a time.
 */
#include "actions/nodes/move/do_creature_flow.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "entity/creature/creature.h"

namespace ActionSystem {

REGISTER_CLASS(DOCreatureFlow, engine::Component);

namespace {

/// Seconds a lift with no time to rise hangs before it falls.
constexpr float kHang = 0.1f;

}  // namespace

void DOCreatureFlow::Describe(engine::Type<DOCreatureFlow>& type) {
    type.Field("m_AnimatorTarget", &DOCreatureFlow::m_AnimatorTarget)
        .Field("m_TweenTarget", &DOCreatureFlow::m_TweenTarget)
        .Field("IsFlowing", &DOCreatureFlow::IsFlowing)
        .Field("m_JumpHeight", &DOCreatureFlow::m_JumpHeight)
        .Field("m_JumpTime", &DOCreatureFlow::m_JumpTime)
        .Field("m_LandingY", &DOCreatureFlow::m_LandingY)
        .Field("m_UpEase", &DOCreatureFlow::m_UpEase)
        .Field("m_DownEase", &DOCreatureFlow::m_DownEase)
        .Field("m_UpTimePercent", &DOCreatureFlow::m_UpTimePercent)
        .Field("m_MaxJumpHeight", &DOCreatureFlow::m_MaxJumpHeight)
        .Field("m_FlowAnimationID", &DOCreatureFlow::m_FlowAnimationID)
        .Field("m_LandAnimationID", &DOCreatureFlow::m_LandAnimationID)
        .Field("m_IsDownward", &DOCreatureFlow::m_IsDownward)
        .Field("m_DownSpeed", &DOCreatureFlow::m_DownSpeed);
}

void DOCreatureFlow::StartTween(float JumpHeight, float JumpTime, float LandingY, int UpEase, int DownEase,
                                float UpTimePercent, int FlowAnimationID, int LandAnimationID) {
    m_JumpHeight = JumpHeight;
    m_JumpTime = JumpTime;
    m_LandingY = LandingY;
    m_UpEase = UpEase;
    m_DownEase = DownEase;
    m_UpTimePercent = UpTimePercent;
    m_FlowAnimationID = FlowAnimationID;
    m_LandAnimationID = LandAnimationID;
    Upward();
}

void DOCreatureFlow::Upward() {
    if (!m_TweenTarget) {
        return;
    }
    engine::Transform& root = *m_TweenTarget;
    // Measured from the current height, so a hit in mid-air stacks: a root at 1 metre lifted by
    // 1.5 heads for 2.5.
    float end = root.LocalPosition().y + m_JumpHeight;
    // The previous tween must stop first, or two tweens would move the same root and the old one
    // could still trigger its next stage.
    m_JumpTween.Kill();
    float rise = m_JumpTime * m_UpTimePercent;
    if (end > m_MaxJumpHeight) {
        // The time the capped part would have taken comes off the rise, at the lift's height per second.
        // A lift with no time to rise has no such rate and hangs instead.
        rise = rise > 0 ? std::max(0.0f, rise - (end - m_MaxJumpHeight) * (m_JumpHeight / rise)) : 0;
        end = m_MaxJumpHeight;
    }
    // Despite the name this holds seconds: a jump time of 0.7 with a rising share of 0.5 leaves
    // 0.35 for the fall.
    m_DownSpeed = m_JumpTime * (1 - m_UpTimePercent);
    m_IsDownward = false;
    IsFlowing = true;
    PlayAnimation(m_FlowAnimationID);
    // Tested again because the animation call runs code outside this component and the target is
    // dereferenced below.
    if (!m_TweenTarget) {
        return;
    }
    if (rise > 0) {
        m_JumpTween =
            engine::Tweens::MoveAxis(*m_TweenTarget, engine::Space::Local, engine::Axis::Y, end, rise)
                .SetEase(static_cast<engine::Ease>(m_UpEase))
                .OnComplete(engine::Action(this, &DOCreatureFlow::Downward));
    } else {
        // The empty callback moves nothing; the tween serves as a timer that leads to Downward
        // from the height the root already has.
        m_JumpTween = engine::Tweens::Between(this, 0, 1, kHang, [](float) {
                      }).OnComplete(engine::Action(this, &DOCreatureFlow::Downward));
    }
}

void DOCreatureFlow::Downward() {
    engine::Log("Downward jump {0} {1}", engine::Time::Unscaled(), m_JumpTime);
    m_IsDownward = true;
    if (!m_TweenTarget) {
        m_JumpTween = {};
        return;
    }
    // The fall ends at local height 0 wherever the lift began, so a lift that started in mid-air
    // still comes down to the ground.
    m_JumpTween =
        engine::Tweens::MoveAxis(*m_TweenTarget, engine::Space::Local, engine::Axis::Y, 0, m_DownSpeed)
            .SetEase(static_cast<engine::Ease>(m_DownEase))
            .OnComplete(engine::Action(this, &DOCreatureFlow::End));
}

void DOCreatureFlow::End() {
    // Only the finished tween is let go here; the flowing flag and the landing animation are
    // LateStep's work.
    m_JumpTween = {};
    engine::Log("end jump {0} {1}", engine::Time::Unscaled(), m_JumpTime);
}

void DOCreatureFlow::LateStep() {
    // With a landing height of 0.2, a root at 0.25 is still flying and one at 0.19 has landed. The
    // comparison is strict, so exactly 0.2 does not count.
    if (!m_IsDownward || !m_TweenTarget || !(m_TweenTarget->LocalPosition().y < m_LandingY)) {
        return;
    }
    // Clearing this makes the landing animation play once per fall, though the tween goes on
    // lowering the root to 0.
    m_IsDownward = false;
    IsFlowing = false;
    PlayAnimation(m_LandAnimationID);
}

void DOCreatureFlow::WillDestroy() {
    // The tween's completion calls back into this component, so it must not outlive it.
    m_JumpTween.Kill();
}

void DOCreatureFlow::PlayAnimation(int animation) const {
    // Id 0 is a playable animation; only negative ids are skipped.
    if (animation >= 0 && m_AnimatorTarget) {
        m_AnimatorTarget->RunAnimator(animation, false, 1);
    }
}

}  // namespace ActionSystem

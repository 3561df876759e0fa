/*
 * Keeps the two ends of a line current and passes them to the template's LineRendererAnimation.
 * SetPositions and SetParing supply the ends; then Run and the animation's report through
 * OnLineRendererAnimationReady may come in either order, and the later one starts the line in
 * StartLine. LateStep follows the traced ends until one is lost, when EndOfAction disables the
 * movement and calls the timeout callback. DisableGameComponent resets the state for another use.
 */
#include "effects/lines/effect_move_line_renderer.h"

#include "effects/effect_object_base.h"
#include "effects/lines/line_renderer_animation.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace GameEffects {

REGISTER_CLASS(EffectMoveLineRenderer, EffectMoveBase);

namespace {

// Nothing reads the variable; its initialiser registers the maker for this kind of movement before
// it is asked for by kind.
[[maybe_unused]] const bool kRegistered = EffectMoveBase::RegisterKind(
    EffectMoveType::eEffectMoveLineRenderer, &EffectMoveBase::Make<EffectMoveLineRenderer>);

}  // namespace

void EffectMoveLineRenderer::AwakeGameComponent() {
    // It waits for its line animation, and costs nothing per frame meanwhile.
    SetEnabled(m_hasLineRendererAnimationReady);
    RegisterDefaultEnding();
}

void EffectMoveLineRenderer::EnableGameComponent() {
    RegisterDefaultEnding();
}

void EffectMoveLineRenderer::DisableGameComponent() {
    m_hasLineRendererAnimationReady = false;
    m_LineRendererAnimation = nullptr;
    OtherTarget = {};
    SetEnabled(false);
    m_firstEnd = {};
    // Awake and enable put the default ending back, so a callback set for this life does not reach
    // the next.
    mOnCollision = {};
    mOnTimeout = {};
    // A template that wakes before the next set-up must not find this life's ends still traced.
    m_traceSrc = false;
    m_traceDst = false;
    m_running = false;
}

void EffectMoveLineRenderer::SetParams(const std::vector<int>& params) {
    // With fewer than two entries IsRotated keeps its former value.
    if (params.size() > 1) {
        IsRotated = params[1] != 0;
    }
}

void EffectMoveLineRenderer::SetPositions(engine::Vector3 StartPoint, engine::Vector3 EndPoint) {
    m_srcPos = StartPoint;
    m_dstPos = EndPoint;
}

void EffectMoveLineRenderer::SetParing(const LineEnd& t, const LineEnd& c) {
    // An invalid end leaves the old m_firstEnd in place, but it is not followed while m_traceSrc
    // is false.
    m_traceSrc = t.IsValid();
    if (m_traceSrc) {
        m_firstEnd = t;
    }
    m_traceDst = c.IsValid();
    if (m_traceDst) {
        OtherTarget = c;
    }
}

void EffectMoveLineRenderer::SetParing(const EffectMoveTarget& target, const EffectMoveTarget& source) {
    const auto end_of = [](const EffectMoveTarget& creature) {
        return IsValid(creature) ? creature->AsLineEnd() : LineEnd{};
    };
    // The target takes the first end and the source the last, so m_srcPos follows the target and
    // m_dstPos the source.
    SetParing(end_of(target), end_of(source));
}

void EffectMoveLineRenderer::Run() {
    // Set before the search, so that a report coming after an early return below still starts the
    // line.
    m_running = true;
    if (!m_LineRendererAnimation) {
        // The template may have woken inside the start call, before this movement was made to hear it.
        const auto woken = GetNode().GetComponentInChildren<LineRendererAnimation>();
        if (woken && woken->IsAwake()) {
            m_LineRendererAnimation = woken;
            m_hasLineRendererAnimationReady = true;
        }
    }
    if (!m_hasLineRendererAnimationReady || !m_LineRendererAnimation) {
        SetEnabled(false);
        return;
    }
    StartLine();
}

void EffectMoveLineRenderer::OnLineRendererAnimationReady(LineRendererAnimation& lra) {
    m_hasLineRendererAnimationReady = true;
    m_LineRendererAnimation = lra;
    // Before Run the ends are not set up yet: Run starts the line.
    if (m_running) {
        StartLine();
    }
}

void EffectMoveLineRenderer::StartLine() {
    // One traced end is enough for per-frame work: if just the last is traced, m_dstPos moves and
    // m_srcPos keeps the value from SetPositions.
    if (m_traceSrc || m_traceDst) {
        SetEnabled(true);
    } else {
        SetEnabled(false);
        m_LineRendererAnimation->OnStart(m_srcPos, m_dstPos);
    }
}

void EffectMoveLineRenderer::LateStep() {
    if (!m_hasLineRendererAnimationReady) {
        return;
    }
    // A false result means the movement has ended and its callback has run, so the rest of the
    // frame must not touch the line.
    if (m_traceSrc && !Follow(m_firstEnd, m_srcPos)) {
        return;
    }
    if (m_traceDst && !Follow(OtherTarget, m_dstPos)) {
        return;
    }
    if (m_LineRendererAnimation) {
        m_LineRendererAnimation->OnUpdate(m_srcPos, m_dstPos);
    }
}

bool EffectMoveLineRenderer::Follow(const LineEnd& end, engine::Vector3& position) {
    if (!end.IsValid()) {
        // The lost creature has no point to give, so the callback receives the last position
        // followed.
        EndOfAction(position, true);
        return false;
    }
    position = end.Point();
    return true;
}

void EffectMoveLineRenderer::EndOfAction(engine::Vector3 position, bool timeout) {
    // The movement is marked as ended before the callback, or a callback that runs it again would
    // have its new state overwritten.
    m_running = false;
    SetEnabled(false);
    // A copy: the callback may set up this movement again or detach it.
    const OnCollision callback = timeout ? mOnTimeout : mOnCollision;
    if (callback) {
        callback(position);
    } else if (const auto effect = GetNode().GetComponent<EffectObjectBase>()) {
        effect->DestroyEffect();
    }
}

void EffectMoveLineRenderer::RegisterDefaultEnding() {
    const OnCollision ending(this, &EffectMoveLineRenderer::DestroyCarrier);
    mOnCollision = ending;
    mOnTimeout = ending;
}

void EffectMoveLineRenderer::DestroyCarrier(engine::Vector3 /*position*/) {
    if (const auto effect = GetNode().GetComponent<EffectObjectBase>()) {
        effect->DestroyEffect();
    }
}

}  // namespace GameEffects

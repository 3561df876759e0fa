/*
 * Small components that show, hide, destroy or flip their node after a time. Delay and
 * DelayActiveObj switch nodes through delayed calls, DelayKillSelf and DestroySelf remove the
 * node, and DrawCardEffect chains two tweens, with the swap between them. Calls and tweens that
 * could outlast DelayActiveObj or DrawCardEffect are stopped in their WillDestroy.
 */
#include "effects/components/timed_components.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "engine/tween/tweens.h"

namespace GameEffects {

REGISTER_CLASS(Delay, engine::Component);
REGISTER_CLASS(EffectDelayThisTimed, Delay);
REGISTER_CLASS(DelayActiveObj, engine::Component);
REGISTER_CLASS(DelayKillSelf, engine::Component);
REGISTER_CLASS(DestroySelf, engine::Component);
REGISTER_CLASS(DrawCardEffect, engine::Component);

namespace {

// Sets the flag on every node, children before parent. When showing, the parent therefore comes on
// last, with its whole tree ready. Flags from before are not remembered: a child authored as
// hidden is shown too.
void SetTreeActive(engine::Node& node, bool active) {
    for (engine::Node* child = node.FirstChild(); child != nullptr; child = child->NextSibling()) {
        SetTreeActive(*child, active);
    }
    node.SetActive(active);
}

}  // namespace

void Delay::Describe(engine::Type<Delay>& type) {
    type.Field("delayTime", &Delay::delayTime).Method("DelayFunc", &Delay::DelayFunc);
}

void Delay::DidStart() {
    SetTreeActive(GetNode(), false);
    // A delayed call also comes to an inactive node.
    CallAfter(delayTime, {this, &Delay::DelayFunc});
}

void Delay::DelayFunc() {
    SetTreeActive(GetNode(), true);
}

void DelayActiveObj::Describe(engine::Type<DelayActiveObj>& type) {
    type.Field("IsInitActive", &DelayActiveObj::IsInitActive)
        .Field("ActiveTime", &DelayActiveObj::ActiveTime)
        .Field("UnActiveTime", &DelayActiveObj::UnActiveTime)
        .Method("Init", &DelayActiveObj::Init)
        .Method("Show", &DelayActiveObj::Show)
        .Method("Hide", &DelayActiveObj::Hide);
}

// Only the time that leads away from the first state counts, and the switch happens once. With
// IsInitActive false, ActiveTime 2 and UnActiveTime 5, the node hides, shows after 2 seconds and
// stays shown.
void DelayActiveObj::Change() {
    SetActive(IsInitActive);
    if (ActiveTime > 0 && !IsInitActive) {
        m_show = CallAfter(ActiveTime, {this, &DelayActiveObj::Show});
    }
    if (UnActiveTime > 0 && IsInitActive) {
        m_hide = CallAfter(UnActiveTime, {this, &DelayActiveObj::Hide});
    }
}

void DelayActiveObj::SetActive(bool isActive) {
    GetNode().SetActive(isActive);
}

void DelayActiveObj::WillDestroy() {
    // The pending calls are bound to this component, so they must not come after it is gone.
    std::exchange(m_show, {}).Stop();
    std::exchange(m_hide, {}).Stop();
}

void DelayKillSelf::Describe(engine::Type<DelayKillSelf>& type) {
    type.Field("KillDelay", &DelayKillSelf::KillDelay);
}

void DelayKillSelf::DidStart() {
    engine::DestroyAfter(&GetNode(), KillDelay);
}

void DestroySelf::Describe(engine::Type<DestroySelf>& type) {
    type.Method("DestroyThisGameObject", &DestroySelf::DestroyThisGameObject);
}

void DestroySelf::DestroyThisGameObject() {
    engine::Destroy(&GetNode());
}

void DrawCardEffect::Describe(engine::Type<DrawCardEffect>& /*type*/) {}

void DrawCardEffect::DidWake() {
    // The cast gives null for a plain transform, and Draw then does nothing at all, not even
    // switching `go`.
    TweenerRectTans = dynamic_cast<engine::RectTransform*>(&GetTransform());
}

void DrawCardEffect::Draw(engine::Handle<engine::Node> go, bool active, float duration) {
    const engine::Handle<engine::RectTransform> card = TweenerRectTans;
    if (!card) {
        return;
    }
    // The callback holds handles instead of `this` and tests both, since card or node may be
    // destroyed while the first half runs. With a duration of 0.2, the swap comes at 0.2 seconds
    // and the card is whole at 0.4.
    engine::Tweens::ScaleAxis(*card, engine::Axis::X, 0, duration).OnComplete([card, go, active, duration] {
        if (go) {
            go->SetActive(active);
        }
        if (card) {
            engine::Tweens::ScaleAxis(*card, engine::Axis::X, 1, duration);
        }
    });
}

void DrawCardEffect::WillDestroy() {
    if (TweenerRectTans) {
        // Either half may be running; both tween this rectangle, so killing by target covers both.
        engine::Tweens::Kill(TweenerRectTans);
    }
}

}  // namespace GameEffects

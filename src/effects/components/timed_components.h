#pragma once

#include "engine/scene/component.h"

namespace engine {
class Node;
class RectTransform;
}  // namespace engine

namespace GameEffects {

/// Hides its node and everything below it when it starts, and shows them all again `delayTime` seconds later.
class Delay : public engine::Component {
public:
    static void Describe(engine::Type<Delay>& type);

    void DelayFunc();

    float delayTime = 1;

protected:
    void DidStart() override;
};

/// The same as Delay, with half a second by default.
class EffectDelayThisTimed : public Delay {
public:
    EffectDelayThisTimed() { delayTime = 0.5f; }
};

/// Starts its node shown or hidden, and switches it the other way after a time.
class DelayActiveObj : public engine::Component {
public:
    static void Describe(engine::Type<DelayActiveObj>& type);

    void Init() { Change(); }
    void Change();
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    void SetActive(bool isActive);

    bool IsInitActive = false;
    /// Seconds; 0 or less for never.
    float ActiveTime = 0;
    float UnActiveTime = 0;

protected:
    void DidWake() override { Change(); }
    void WillDestroy() override;

private:
    engine::RoutineHandle m_show;
    engine::RoutineHandle m_hide;
};

/// Destroys its node `KillDelay` seconds after it starts.
class DelayKillSelf : public engine::Component {
public:
    static void Describe(engine::Type<DelayKillSelf>& type);

    float KillDelay = 1;

protected:
    void DidStart() override;
};

class DestroySelf : public engine::Component {
public:
    static void Describe(engine::Type<DestroySelf>& type);

    void DestroyThisGameObject();
};

/// Turns a card over: narrows its rectangle to nothing, swaps what the card shows, and widens it again.
class DrawCardEffect : public engine::Component {
public:
    static void Describe(engine::Type<DrawCardEffect>& type);

    /// `go` is shown or hidden at the edge-on moment, `duration` seconds in; the card is whole again after as
    /// long again.
    void Draw(engine::Handle<engine::Node> go, bool active, float duration);

    /// Null when the node has no rectangle.
    engine::Handle<engine::RectTransform> TweenerRectTans;

protected:
    void DidWake() override;
    void WillDestroy() override;
};

}  // namespace GameEffects

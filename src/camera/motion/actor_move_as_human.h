#pragma once

#include <vector>

#include "engine/base/delegate.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace ActorSystem {
class Actor;
}

namespace GameLogic {

/// Walks a staged model along a list of points with a walking animation, easing its speed and turning it
/// towards where it goes, and calls back once when it arrives. It moves its node directly, outside the
/// world's navigation and commands.
class ActorMoveAsHuman : public engine::Component {
public:
    using OnArrive = engine::Action;

    static void Describe(engine::Type<ActorMoveAsHuman>& type);

    /// The model whose animator plays the walk; without one the node walks without animating.
    void Init(engine::Handle<ActorSystem::Actor> actor);
    /// `speed` in units a second. An empty path is ignored; a new path replaces the one being walked.
    virtual void MoveTo(std::vector<engine::Vector3> path, int animationID, float speed,
                        OnArrive finishCallBack);
    void PlayMoveAction(int animationId, float speed);
    /// Forgets the path and the callback without calling it.
    virtual void StopMove();
    void Pause();
    void Resume();
    /// Starts the walk animation again after 0.2 s.
    engine::Routine YieldPlayMoveAction();

    bool IsMoving() const { return moveing; }

    float moveNextDist = 0.1f;
    float stopDist = 0.1f;
    float turnSpeed = 6;
    float animationRate = 5;

protected:
    void FrameStep() override;
    virtual void OnArrival();

private:
    engine::Vector3 NextStep(float delta);

    engine::Handle<ActorSystem::Actor> currentActor;
    std::vector<engine::Vector3> verts;
    engine::Vector3 destination{0};
    float currentSpeed = 1;
    int currentAnimationID = 0;
    OnArrive ArrivalCallBack;
    bool moveing = false;
    bool tmpMoveing = false;
    int wp = 0;
    float maxSpeed = 0;
    float minSpeed = 0;
};

}  // namespace GameLogic

#include "camera/motion/actor_move_as_human.h"

#include <algorithm>
#include <cmath>

#include "actor/model/actor.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/math/scalar.h"
#include "engine/scene/frame/routine.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"

namespace GameLogic {
namespace {

using engine::Vector3;

constexpr float kFastest = 1.8f;
constexpr float kSlowest = 0.2f;
constexpr float kMostTurn = 0.6f;
constexpr float kRestartDelay = 0.2f;

float FlatDistance(Vector3 from, Vector3 to) {
    return glm::distance(engine::Vector2(from.x, from.z), engine::Vector2(to.x, to.z));
}

bool IsFinite(Vector3 step) {
    return std::isfinite(step.x) && std::isfinite(step.y) && std::isfinite(step.z);
}

}  // namespace

REGISTER_CLASS(ActorMoveAsHuman, engine::Component);

void ActorMoveAsHuman::Describe(engine::Type<ActorMoveAsHuman>& type) {
    type.Field("moveNextDist", &ActorMoveAsHuman::moveNextDist)
        .Field("stopDist", &ActorMoveAsHuman::stopDist)
        .Field("turnSpeed", &ActorMoveAsHuman::turnSpeed)
        .Field("animationRate", &ActorMoveAsHuman::animationRate);
}

void ActorMoveAsHuman::Init(engine::Handle<ActorSystem::Actor> actor) {
    currentActor = actor;
}

void ActorMoveAsHuman::MoveTo(std::vector<Vector3> path, int animationID, float speed,
                              OnArrive finishCallBack) {
    if (path.empty()) {
        return;
    }
    wp = 0;
    destination = path.back();
    verts = std::move(path);
    currentAnimationID = animationID;
    ArrivalCallBack = std::move(finishCallBack);
    currentSpeed = speed;
    maxSpeed = kFastest * speed;
    minSpeed = kSlowest * speed;
    PlayMoveAction(currentAnimationID, currentSpeed / animationRate);
    moveing = true;
}

void ActorMoveAsHuman::PlayMoveAction(int animationId, float speed) {
    if (currentActor) {
        currentActor->RunAnimator(animationId, false, speed);
    }
}

void ActorMoveAsHuman::StopMove() {
    if (!moveing) {
        return;
    }
    moveing = false;
    verts.clear();
    ArrivalCallBack = nullptr;
}

void ActorMoveAsHuman::Pause() {
    tmpMoveing = moveing;
    moveing = false;
}

void ActorMoveAsHuman::Resume() {
    moveing = tmpMoveing;
}

void ActorMoveAsHuman::OnArrival() {
    moveing = false;
    // The callback may start the next walk, with a callback of its own.
    std::exchange(ArrivalCallBack, nullptr).CallIfSet();
}

engine::Routine ActorMoveAsHuman::YieldPlayMoveAction() {
    co_await engine::Seconds(kRestartDelay);
    PlayMoveAction(currentAnimationID, currentSpeed / animationRate);
}

Vector3 ActorMoveAsHuman::NextStep(float delta) {
    if (verts.empty()) {
        return Vector3(0);
    }
    wp = std::clamp(wp, 0, static_cast<int>(verts.size()) - 1);
    const Vector3 position = GetTransform().Position();
    Vector3 target = verts[wp];
    float ahead = glm::distance(position, target);
    while (ahead < moveNextDist && wp < static_cast<int>(verts.size()) - 1) {
        const Vector3 previous = target;
        target = verts[++wp];
        ahead += glm::distance(previous, target);
    }
    const float distance = glm::distance(position, target);
    return engine::Normalized(target - position) * std::min(distance, currentSpeed * delta);
}

void ActorMoveAsHuman::FrameStep() {
    if (!moveing) {
        return;
    }
    engine::Transform& transform = GetTransform();
    if (FlatDistance(transform.Position(), destination) < stopDist) {
        OnArrival();
        return;
    }
    const float delta = engine::Time::Delta();
    const Vector3 step = NextStep(delta);
    if (!IsFinite(step)) {
        return;
    }
    Vector3 move = step;
    const float length = glm::length(step);
    if (length > maxSpeed * delta) {
        move = step * (maxSpeed * delta / length);
    } else if (length > 0 && length < minSpeed * delta) {
        move = step * (minSpeed * delta / length);
    }
    transform.SetPosition(transform.Position() + move);
    // A zero step has no direction to turn to.
    if (length > 0) {
        transform.SetRotation(engine::Slerp(transform.Rotation(), engine::LookRotation(step),
                                            engine::Clamp(delta * turnSpeed, 0.0f, kMostTurn)));
    }
}

}  // namespace GameLogic

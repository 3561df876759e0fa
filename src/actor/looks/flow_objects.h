#pragma once

#include "config/rows/looks/model_rows.h"
#include "engine/scene/component.h"
#include "engine/scene/frame/routine.h"

namespace engine {
class RectTransform;
}

namespace ActorSystem {

/// Keeps a decoration on its target: on its position (and rotation), or circling it on a radius vector,
/// perhaps spinning about its own axis, and perhaps blinking its first two children.
class FlowObject : public engine::Component {
public:
    enum class FlowMode { eFollow = 0, eFollowAndRotate = 1, eRotateAround = 2, eRotateSelfAndAround = 3 };

    static void Describe(engine::Type<FlowObject>& type);

    /// An orbit from a treasure row, starting at `first` degrees; blinking when the row has show times.
    void SetAroundInfo(const ConfigData::zhibaomodelconfig& config, float first);
    void SetTargetTransform(engine::Handle<engine::Transform> target) { TargetTransform = target; }
    /// Shows or hides the blinking children at once; false keeps them so until true and the next show phase.
    /// Not the component's own switch.
    void SetEnabled(bool isActive);

    engine::Handle<engine::Transform> TargetTransform;
    FlowMode Mode = FlowMode::eFollow;
    /// Degrees a second.
    float speedAround = 50;
    engine::Vector3 radiusVect{0, 1, 1};
    float firstAngle = 0;
    float speedSelf = 50;

private:
    void LateStep() override;
    void RotateAround();
    void SetVisible(bool show);
    engine::Routine ShowObject();
    engine::Routine HideObject();

    float angle = 0;
    engine::Vector3 offset;
    bool isFirst = true;
    const ConfigData::zhibaomodelconfig* cnf = nullptr;
    float showTime = 0;
    float hideTime = 0;
    engine::Handle<engine::Node> hideObj;
    engine::Handle<engine::Node> hideeffect;
    bool valid = true;
};

/// Makes a decoration trail its target: it glides to a point beside and behind the target whenever the target
/// moves or turns, and after the target has stood still for a while it circles it once and waits again.
class FollowObject : public engine::Component {
public:
    using FlowMode = FlowObject::FlowMode;

    static void Describe(engine::Type<FollowObject>& type);

    /// Call it before SetTargetTransform, which takes the trailing distance and the wait from it.
    void SetAroundInfo(const ConfigData::zhibaomodelconfig& config, float first);
    void SetTargetTransform(engine::Handle<engine::Transform> target);
    /// The node's own active state.
    void SetEnabled(bool isActive);

    engine::Handle<engine::Transform> TargetTransform;
    FlowMode Mode = FlowMode::eFollow;
    /// Degrees a frame.
    float speedAround = 1;
    /// x the trailing distance, y the height above the target, z the seconds of standing still before an
    /// orbit.
    engine::Vector3 radiusVect{0, 1, 1};
    bool ChangeRadiusVect = false;
    /// Seconds of a glide.
    float moveTime = 0.5f;

private:
    void LateStep() override;
    void RotateAround();
    void DoMove();
    void SetDelayTime();
    engine::Vector3 SetFollowPos();

    float angle = 0;
    float angleMax = 0;
    const ConfigData::zhibaomodelconfig* cnf = nullptr;
    float radius = 0.2f;
    bool dirMove = false;
    engine::Vector3 perForward;
    engine::Vector3 perPos;
    bool isMove = false;
    float delayTime = 0;
    bool playerMove = false;
    float myDeladyTime = 3;
};

/// Lets a UI element float up while it grows, once each time it is enabled.
class UpgradeFlow : public engine::Component {
public:
    static void Describe(engine::Type<UpgradeFlow>& type);

    float flowLength = 10;
    float flowTime = 1;
    float startScale = 0.5f;
    float endScale = 1;

private:
    void DidWake() override;
    void FrameStep() override;
    void DidDisable() override;

    float curFlowLength = 0;
    engine::Handle<engine::RectTransform> m_rect;
    engine::Vector2 StartPos;
    engine::Vector2 DesPos;
    engine::Vector2 StartScale;
    engine::Vector2 EndScale;
};

}  // namespace ActorSystem

#pragma once

#include <limits>
#include <string>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace engine {
class Camera;
class Image;
class Transform;
}  // namespace engine

// Small components that templates put on objects to spin, orbit, lock or lift them.

namespace Motion {

enum class enumAxisMode { eRotateAround, eRotateSelfAndAround };

/// Spins its object at so many degrees a second about each axis.
class EasyRotation : public engine::Component {
public:
    static void Describe(engine::Type<EasyRotation>& type);

    engine::Vector3 RotationSpeed{0};
    engine::Space RotationSpace = engine::Space::Local;

    /// Turns `transform` by `speed` degrees a second about each axis, for this frame.
    static void Spin(engine::Transform& transform, engine::Vector3 speed, engine::Space space);

protected:
    void FrameStep() override { Spin(GetTransform(), RotationSpeed, RotationSpace); }
};

/// Orbits a target, or without one its parent's origin, and may spin as well.
class EasyRotationAxis final : public engine::Component {
public:
    static void Describe(engine::Type<EasyRotationAxis>& type);

    void RotateAround();

    engine::Vector3 RotationSpeed{0};
    engine::Space RotationSpace = engine::Space::Local;
    engine::Handle<engine::Transform> TargetTransform;
    float AroundSpeed = 0;
    float AroundRadius = 1;
    engine::Vector3 AroundOffset{0};
    engine::Vector3 AroundAxis{0, 1, 0};
    enumAxisMode AxisMode = enumAxisMode::eRotateAround;

private:
    void DidWake() override;
    void FrameStep() override;

    float m_AroundAngle = 0;
    bool m_localMode = false;
};

}  // namespace Motion

namespace GameLogic {

class PositionRotateAboutAxis final : public engine::Component {
public:
    using RotateMode = Motion::enumAxisMode;

    static void Describe(engine::Type<PositionRotateAboutAxis>& type);

    void RotateAround();

    engine::Vector3 axisVector{0, 0, 1};
    RotateMode mode = RotateMode::eRotateAround;
    float speedAround = 50;
    engine::Vector3 radiusVect{0, 1, 1};
    float startAngle = 0;
    float speedSelf = 50;
    bool useWorldPosition = false;
    bool lateUpdate = false;

private:
    void FrameStep() override;
    void LateStep() override;
    void Step();

    float angle = 0;
    engine::Vector3 offset{0};
    bool m_isStartAngleSet = true;
};

}  // namespace GameLogic

namespace Common {

/// Keeps its world rotation, whatever its parent or an animation does.
class RotationLocker final : public engine::Component {
public:
    static void Describe(engine::Type<RotationLocker>& type);

    engine::Vector3 LockedAngles{0};

private:
    void LateStep() override;
};

/// Follows another object's height, in steps larger than a threshold.
class FollowPositionY final : public engine::Component {
public:
    static void Describe(engine::Type<FollowPositionY>& type);

    float offset = 0;
    engine::Handle<engine::Transform> followNode;
    float _threshold = 0.3f;

private:
    void LateStep() override;

    float _preY = std::numeric_limits<float>::lowest();
};

/// Records which sprite an image should show; it loads nothing.
class ExImage final : public engine::Component {
public:
    static void Describe(engine::Type<ExImage>& type);

    void SetSprite(const std::string& imagePath, const std::string& spriteName);
    void LoadSprite() {}
    const std::string& ImagePath() const { return m_imagePath; }
    const std::string& SpriteName() const { return m_spriteName; }

private:
    std::string m_imagePath;
    std::string m_spriteName;
    engine::Handle<engine::Image> image;
    int imageType = 0;
};

}  // namespace Common

namespace GameCore {

/// Stands in for the main camera while it is switched on.
class CameraSwitcher final : public engine::Component {
public:
    static void Describe(engine::Type<CameraSwitcher>& type);

    void DisableMainCamera();
    void EnableMainCamera();

private:
    void DidWake() override;

    engine::Handle<engine::Camera> LastMainCamera;
};

}  // namespace GameCore

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "camera/movie/behavior_tree_proxy_array.h"
#include "engine/base/delegate.h"
#include "engine/base/value.h"

namespace engine {
class Camera;
class Canvas;
struct Gesture;
}  // namespace engine

namespace GameLogic {

class Creature;
class MovieActor;

/// A showcase of staged models on a plate of their own, seen by a camera of their own: while it is shown the
/// world camera, the player's touch input, the head-over displays and the world's floating texts make way.
/// The plate turns by itself or by swiping, and the actors are dressed, animated and cast skills by index.
/// An actor index outside `Actors` raises IndexError.
class MovieStage : public BehaviorTreeProxyArray {
public:
    /// Handlers of taps on the screen, with the tap's position in screen pixels.
    using TapHandler = engine::Delegate<void(engine::Vector2 position)>;

    /// Seconds of game time between two automatic turning steps.
    static constexpr float kAutoRotationInterval = 0.01f;
    /// How far above the plate the actors' staged worlds put the ground.
    static constexpr float kGroundAbovePlate = 0.25f;

    static void Describe(engine::Type<MovieStage>& type);

    /// Shows the stage; once until Fini.
    void Init();
    void Fini();
    /// Fini, then destroys the stage's node at once.
    void KillSelf();

    /// Places actor `index` at its home position on the plate and dresses it. `dir` below 0 keeps its
    /// facing; `attachments` are pairs of part type and part id.
    void CreateModel(int index, const std::string& name, int dir, int body, int weapon, int wing,
                     const std::optional<std::vector<int>>& attachments);
    void ChangeModel(int index, int attachmentID);
    void ChangeWeapon(int index, int attachmentID);
    void ChangeWing(int index, int attachmentID);
    void ChangeBodyComponent(int index, int attachmentType, int attachmentID);
    void SetAnimation(int index, int animationID);
    void UseSkill(int index, int animatorID, int skillID, bool moving, engine::Vector3 movePos,
                  engine::Handle<engine::Node> go, const engine::Value& dmg);
    /// A clip of the stage's own clip player, from its start.
    void PlayAnimation(const std::string& clip);
    /// Euler degrees of the plate, in the world.
    void SetRotation(float x, float y, float z);
    void SetPostion(float x, float y, float z);
    /// Degrees per pixel of horizontal swipe; registers the swipe handlers once.
    void SetRotationSpeed(float speed);
    void UnRotationTouch();
    /// Degrees per automatic step.
    void SetAutoRotaion(float speed, bool isAuto);
    void AutoRotaion(float speed, bool isAuto) { SetAutoRotaion(speed, isAuto); }
    /// True lets gestures that begin on the user interface through.
    void EnableTouch(bool isUIModel);
    void DisbaleTouch();
    void EnableActorSimpleTab();
    void DisbaleActorSimpleTab();
    void EnableActorDoubleTab();
    void DisbaleActorDoubleTab();
    /// x, y, z triples, one per home position from the first; raises, changing nothing, for a length that
    /// is not a multiple of 3 or more triples than homes.
    void SetActorOrgPosition(const std::vector<float>& positions);
    /// Nothing for an index outside `Actors`.
    void SetActiveActor(int index, bool isShow);

    MovieActor& ActorAt(int index) const;
    Creature& CreatureAt(int index) const;
    /// The node of the actor of that name on the plate; none when there is none.
    engine::Handle<engine::Node> FindActor(const std::string& name) const;
    bool SwipeRegistered() const { return _enableRotaion; }

    std::vector<engine::Handle<MovieActor>> Actors;
    engine::Handle<engine::Camera> StageCamera;
    int CanvasIndex = 10;
    engine::Handle<engine::Canvas> mCanvas;
    engine::Handle<engine::Transform> ActorPlane;
    std::vector<engine::Vector3> ActorDefaultPosition;
    bool IsInitialized = false;
    bool show = true;
    bool showAuto = false;
    float autoSpeed = 1;
    TapHandler OnSimpleTap;
    TapHandler OnDoubleTap;

protected:
    void DidWake() override;
    void DidStart() override;
    /// The stage's own delayed calls; unlike a bare scheduler the stage stays enabled.
    void FrameStep() override;
    void WillDestroy() override;

private:
    void UpdateAutoRotation();
    void TurnPlate(float degrees);
    void OnSwipe(const engine::Gesture& gesture);
    void OnSwipeEnd(const engine::Gesture& gesture);
    void HandleSimpleTap(const engine::Gesture& gesture);
    void HandleDoubleTap(const engine::Gesture& gesture);

    engine::Handle<engine::Camera> _mainCamera;
    bool _enableRotaion = false;
    bool _isUIModel = false;
    float _rotationSpeed = 1;
    bool _enableSimpleTab = false;
    bool _enableDoubleTab = false;
};

}  // namespace GameLogic

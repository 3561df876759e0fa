#pragma once

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "entity/commands/any_command.h"

namespace engine {
class Transform;
}

namespace SceneMap {
class NavMeshPathEx;
}

namespace GameLogic {

/// Walks a creature along the navigation path it found to a chosen point, and reports the walk to the
/// server at every path node and once per `SyncTime` seconds in between. It moves the creature itself: no
/// tree runs.
class WalkNavMeshCommand final : public AnyCommand {
public:
    static constexpr float cSyncTime = 1;

    WalkNavMeshCommand();

    static engine::Shared<WalkNavMeshCommand> Create();

    /// Takes the creature's path object, which holds the path already.
    void Init(Creature& cc, int id, int p, engine::Vector3 tp);

    int CommandLayer() const override { return kMoveCommandLayer; }
    void OnAwake() override;
    void OnStart() override;
    eCommandState Update() override;
    bool OnStop(Command* next) override;
    void OnEnd() override;
    void OnComplete() override;

    /// Reports a walk from `start` to the node being walked to, and restarts the report clock.
    void SendToServer(engine::Vector3 start);
    engine::Vector3 TargetPosition() const { return mTargetPosition; }

    /// Scaled seconds between reports while walking; 0 or less reports only at path nodes.
    float SyncTime = cSyncTime;
    /// Metres per second.
    float MoveSpeed = 0;
    /// Degrees per second.
    float TurnSpeed = 0;
    float AnimtorSpeed = 1;
    float LastSyncTime = 0;

private:
    /// Whether the creature is still on its way to the node; on arrival it stands on the node.
    bool DoMove(Creature& creature);
    /// Turns toward the next node and reports the walk: eRunning; eSuccess with none left, eFail without a
    /// path.
    eCommandState NextPathNode();
    void OnSpeedChanged(float speed);
    /// Tells the server that the creature stopped where it stands, unless it stands at the destination.
    void CheckIfArrived();
    /// Only the main player's own walk departs from a teleport point.
    bool DepartFromTeleport() const;

    bool mHasError = false;
    engine::Vector3 NextPos{0, 0, 0};
    engine::Vector2 NextPos2D{0, 0};
    engine::Handle<engine::Transform> transform;
    engine::Vector3 mTargetPosition{0, 0, 0};
    engine::Shared<SceneMap::NavMeshPathEx> m_path;
};

}  // namespace GameLogic

#pragma once

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "entity/commands/any_command.h"

namespace engine {
class Transform;
}

namespace GameLogic {

/// Slides a creature in a straight line on the ground to a point the server reported. It moves the creature
/// itself: the behaviour and extra ids are kept, but no tree runs.
class AnyCommandMove final : public AnyCommand {
public:
    static constexpr float cMinAnimtorSpeed = 0.01f;

    AnyCommandMove();

    static engine::Shared<AnyCommandMove> Create();

    /// `dir` is the facing at the end, -1 for none; it is kept, not applied.
    void Init(Creature& cc, int id, int p, engine::Vector3 tp, int ExtraID, int dir);

    int CommandLayer() const override { return kMoveCommandLayer; }
    void OnAwake() override;
    void OnStart() override;
    /// Leaves the state alone.
    eCommandState Update() override;
    bool OnStop(Command* next) override;
    void OnEnd() override;
    void OnComplete() override;

    engine::Vector3 TargetPosition() const { return mTargetPosition; }
    int FinalDir() const { return mFinalDir; }

    /// Metres per second.
    float MoveSpeed = 1;
    /// Degrees per second; 0 faces the destination at once.
    float TurnSpeed = 0;
    float MinAnimtorSpeed = cMinAnimtorSpeed;
    float MaxAnimtorSpeed = cMaxAnimtorSpeed;
    float AnimtorSpeed = 1;

private:
    void OnSpeedChanged(float speed);
    /// The creature's speed over its default one; the fastest rate for a kind without a default speed.
    float SpeedRatio() const;

    engine::Vector3 mTargetPosition{0, 0, 0};
    int mFinalDir = -1;
    engine::Vector2 mTarget2D{0, 0};
    engine::Handle<engine::Transform> this_transform;
};

}  // namespace GameLogic

#pragma once

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "entity/commands/command.h"

namespace GameLogic {

class Avatar;

/// Plays a teleport, or a train ride, as a behaviour tree in the main layer. However the tree ends, and
/// also when it is replaced or stopped first, the creature is left at the destination.
class TeleportCommand final : public Command {
public:
    TeleportCommand() : Command(eCommandType::eTeleportCommand) {}

    static engine::Shared<TeleportCommand> Create();

    /// `tp` is the destination; `extraID` is the skill of a skill behaviour, or the station of a train ride;
    /// `dir` the facing at the end, -1 for none.
    void Init(Creature& cc, int id, int p, engine::Vector3 tp, int extraID, int dir, bool isTrain);

    /// Binds and enables the tree; a missing row, or a train ride of a creature that is no avatar, makes the
    /// state eFail.
    void OnAwake() override;
    eCommandState OnUpdate() override;
    void OnComplete() override;

    bool IsTrain() const { return mIsTrain; }
    engine::Vector3 TargetPosition() const { return mTargetPosition; }

private:
    bool mIsTrain = false;
    bool mPauseBehaviorUpdate = false;
    engine::Vector3 mTargetPosition{0, 0, 0};
    int mFinalDir = -1;
    int mActionID = 0;
    int mExtraID = 0;
    /// The creature when it is a player's avatar; none for any other kind.
    engine::Handle<Avatar> mAvatar;
};

}  // namespace GameLogic

#pragma once

#include <cstdint>

#include "engine/base/handle.h"
#include "engine/scene/frame/routine.h"
#include "entity/commands/command.h"

namespace GameLogic {

class Creature;

/// A creature's death: its own death behaviour, or the part of the killing skill with an optional knock-back
/// followed by its own. An avatar whose body is still loading dies once the body is there.
class DeadCommand : public Command {
public:
    DeadCommand() : Command(eCommandType::eDeadCommand) {}

    static engine::Shared<DeadCommand> Create();

    /// `skillID` is the killing skill's action id, below 1 for none, and `skillBehaviorID` its death
    /// behaviour; `kickDistance` in centimetres, `kickType` 0 along the killer's facing, else away from him;
    /// `isBaiShi` plays only the creature's own behaviour; `delayRemove` in seconds.
    void Init(Creature& creature, int behaviorID, int priority, int skillID, int skillBehaviorID,
              int kickDistance, int kickType, bool isBaiShi, float delayRemove, std::int64_t killer);

    void Reset() override;
    void OnAwake() override;
    /// Runs until the body has loaded, then follows the tree.
    eCommandState OnUpdate() override;
    /// Stops the wait for the body, and gives the creature back its shadow.
    void OnComplete() override;

private:
    static engine::Routine WaitForBody(engine::Shared<DeadCommand> command, std::uint32_t life);
    void PlayDeath();
    /// Into `B_ISMOVE` and `V_MOVETO`.
    void SetupKnockBack(ActionSystem::ActionManager& manager, Creature& creature);

    int mBehaviorID = 0;
    int mSkillID = 0;
    int mSkillIDRefBID = 0;
    int mKickDis = 0;
    int mKickType = 0;
    bool mIsBaiShi = false;
    float mDelayRemove = 0;
    std::int64_t mKillerHandle = 0;
    engine::Handle<Creature> mAvatar;
    engine::RoutineHandle mCoroutine;
    bool mWaitingForBody = false;
};

}  // namespace GameLogic

#pragma once

#include "engine/base/handle.h"
#include "entity/commands/command.h"

namespace GameLogic {

class Creature;

/// An avatar's switch into its awake (transformed) form or out of it. The main player entering it also
/// plays its entry skill to the end. The avatar is changing from waking to completion.
class AwakeCommand : public Command {
public:
    AwakeCommand() : Command(eCommandType::eAwakeCommand) {}

    static engine::Shared<AwakeCommand> Create();

    /// `awake` true goes into the awake form, with these looks.
    virtual void Init(Creature& creature, bool awake, int modelID, int wingID, int weaponID, int haloID,
                      int runeID);

    void Reset() override;
    /// Changes the looks.
    void OnAwake() override;
    /// Runs while the body loads, then while the entry skill plays.
    eCommandState OnUpdate() override;
    /// Stops and releases the entry skill with it.
    bool OnStop(Command* next) override;
    /// The avatar is no longer changing.
    void OnComplete() override;

private:
    /// Makes the entry-skill command; false when the player has no usable one.
    bool DoAwakeEnterSkill();

    int mModelId = 0;
    int mWeaponId = 0;
    int mWingId = 0;
    int mHaloId = 0;
    int mRuneId = 0;
    bool mAwakeState = false;
    engine::Handle<Creature> mAvatar;
    engine::Handle<Creature> mPlayer;
    engine::Shared<Command> mSubCmd;
};

}  // namespace GameLogic

#pragma once

#include "engine/base/handle.h"
#include "entity/commands/command.h"

/// The birth, relive and gathering commands live in life_commands.cpp, the death in dead_command.cpp.

namespace GameLogic {

class Creature;

/// A monster's birth: its birth behaviour, after a delay that the tree waits. A monster whose type is born
/// invincible cannot be selected until the birth ends.
class BornCommand : public Command {
public:
    BornCommand() : Command(eCommandType::eBornCommand) {}

    static engine::Shared<BornCommand> Create();

    /// `delay` in seconds; a skill id below 1 plays a common behaviour.
    void Init(Creature& creature, int behaviorID, int priority, float delay, int skillID);

    void Reset() override;
    /// Binds and enables the behaviour; without a manager or a row the birth fails at its first update.
    void OnAwake() override;
    void OnStart() override { mTimePassed = 0; }
    eCommandState OnUpdate() override { return OnBehaviorUpdate(); }
    /// Shows and frees the creature whether the birth played or not: visible, normal animator, shadow,
    /// selectable again.
    void OnComplete() override;

private:
    int mBehaviorID = 0;
    int mSkillID = 0;
    float mDelay = 0;
    float mTimePassed = 0;
};

/// An avatar's return to life.
class ReliveCommand : public Command {
public:
    ReliveCommand() : Command(eCommandType::eReliveCommand) {}

    static engine::Shared<ReliveCommand> Create();

    void Init(Creature& creature, int behaviorID, int priority);

    void Reset() override;
    void OnAwake() override;
    eCommandState OnUpdate() override { return OnBehaviorUpdate(); }

private:
    int mBehaviorID = 0;
};

/// Gathering at a collectable.
class CollectCommand : public Command {
public:
    CollectCommand() : Command(eCommandType::eCollectCommand) {}

    static engine::Shared<CollectCommand> Create();

    /// An extra id of 1 or more is a skill id, and the behaviour is that skill's.
    void Init(Creature& creature, int behaviorID, int priority, int extraID);

    void Reset() override;
    void OnAwake() override;
    void OnStart() override { StartBehavior(); }
    void StartBehavior() override;
    eCommandState OnUpdate() override { return OnBehaviorUpdate(); }
    /// The actor is told that it leaves.
    void OnComplete() override;

private:
    int mBehaviorID = 0;
    int mExtraID = 0;
};

}  // namespace GameLogic

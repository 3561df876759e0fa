#pragma once

#include "engine/base/delegate.h"
#include "entity/commands/command.h"

/// The generic command lives in any_command.cpp.

namespace GameLogic {

/// Runs one behaviour id, a common behaviour or a skill's, with optional callbacks that scripts may give.
/// The complete callback fires after an end and after a stop; the end callback only after an end.
class AnyCommand : public Command {
public:
    using CompleteCallback = engine::Delegate<void()>;
    /// Answers true when the command is done; while one is set the tree's status is not consulted.
    using UpdateCallback = engine::Delegate<bool(AnyCommand& command)>;

    AnyCommand() : Command(eCommandType::eAnyCommand) {}

    static engine::Shared<AnyCommand> Create();

    /// An extra id of 1 or more is a skill id, and the behaviour is that skill's. The tag is left as it was.
    void Init(Creature& cc, int id, int p, int skid);
    void SetCommandTag(eCommandTag tag) { mCommandTag = tag; }
    void SetCompleteCallback(CompleteCallback callback) { mOnCompleteCallback = std::move(callback); }
    void SetEndCallback(CompleteCallback callback) { mOnEndCallback = std::move(callback); }
    void SetUpdateCallback(UpdateCallback callback) { mUpdateCallback = std::move(callback); }

    eCommandTag CommandTag() const override { return mCommandTag; }
    /// Leaves the callbacks, the tag and the ids alone.
    void Reset() override { Command::Reset(); }
    /// Takes the creature's main action manager.
    void OnAwake() override;
    void OnStart() override { StartBehavior(); }
    /// Binds the tree; a missing row makes the state eFail.
    void StartBehavior() override;
    eCommandState OnUpdate() override;
    /// Then the end callback, once.
    void OnEnd() override;
    /// The complete callback once, then forgets every callback.
    void OnComplete() override;

    int BehaviorID() const { return mBehaviorID; }
    int ExtraID() const { return mExtraID; }

protected:
    /// For the kinds built on the generic command.
    explicit AnyCommand(eCommandType type) : Command(type) {}

private:
    CompleteCallback mOnCompleteCallback;
    CompleteCallback mOnEndCallback;
    UpdateCallback mUpdateCallback;
    eCommandTag mCommandTag = eCommandTag::eNone;
    int mBehaviorID = 0;
    int mExtraID = 0;
};

}  // namespace GameLogic

#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "entity/collider/actor_easy_collider_2d.h"
#include "entity/commands/command.h"

/// The skill casts: the base with the order of the cast steps and its tree binding (cast_skill_base.cpp),
/// the cast with its prediction (cast_skill_command.cpp: preparing, updating, channels, messages; and
/// cast_skill_prediction.cpp: the move, the hit tests and the warning areas), the channelled cast and the
/// triggered side behaviour.

namespace ConfigData {
struct skillaction;
struct skillconfig;
}  // namespace ConfigData

namespace GameLogic {

/// A cast that binds its skill's behaviour tree and holds the main layer for the skill's behaviour time.
/// Target points and move destinations are metres on the ground plane; a coordinate not above 0 is none.
class CastSkillBase : public Command {
public:
    /// The charge stages reached by all charge commands of the process; it only grows.
    static inline int ChargeIndex = 1;
    static inline int CastIndex = 0;
    static constexpr float TOSEC = 0.001f;
    static constexpr float TOMETER = 0.01f;

    /// Level below 1 becomes 1. Priority eRunningSkill.
    void Init(Creature& creature, int skillID, int skillLevel, std::int64_t targetHandle, float targetX,
              float targetZ, std::uint8_t moveType);

    int SkillID() const { return mSkillID; }
    int SkillLevel() const { return mSkillLevel; }
    /// Null before wake, or for a skill without a row.
    const ConfigData::skillconfig* SkillConfig() const { return mConfig; }
    /// Seconds.
    float BehaviorTime() const { return mBehaviorTime; }
    std::int64_t TargetHandle() const { return mTargetHandle; }
    bool IsMoving() const { return mIsMoving; }
    engine::Vector2 MovePosition() const { return {mMovePositionX, mMovePositionZ}; }
    bool IsClient() const { return mIsClient; }
    void SetIsClient(bool value) { mIsClient = value; }
    bool IsRunning() const { return mCommandState == eCommandState::eRunning; }
    /// The row's `moveCast`.
    bool CanWalk() const override;

    void Reset() override;
    void OnAwake() override;
    void OnStart() override;
    eCommandState OnUpdate() override;
    void OnEnd() override;
    bool OnStop(Command* next) override;

    virtual void LoadSkillConfig();
    virtual void DoPrepare() {}
    virtual void DoParseConfig() {}
    virtual void DoRedirectTarget() {}
    virtual void DoServer(std::int64_t /*TargetHandle*/, float /*TargetX*/, float /*TargetZ*/) {}
    virtual void DoClient() { DoBehavior(); }
    /// Binds and enables the skill's tree; a missing behaviour row makes the state eFail.
    virtual void DoBehavior();
    virtual void PlayMainEffect(int /*paramID*/) {}

protected:
    explicit CastSkillBase(eCommandType type) : Command(type) {}

    /// Writes the move destination, at its ground height, into the tree.
    void WriteMoveTo() const;
    /// The row's tree on the main manager; false, with the state eFail, for a missing behaviour row.
    bool SetupSkillTree();

    int mSkillID = 0;
    int mSkillLevel = 1;
    std::int64_t mTargetHandle = 0;
    float mTargetPositionX = -1;
    float mTargetPositionZ = -1;
    const ConfigData::skillconfig* mConfig = nullptr;
    const ConfigData::skillaction* mAction = nullptr;
    float mBehaviorTime = 0;
    /// Unscaled seconds.
    float mBehaviorTimeStart = 0;
    bool mIsMoving = false;
    float mMovePositionX = -1;
    float mMovePositionZ = -1;
    bool mNeedRetarget = false;
    bool mIsCheckBehaviorTime = true;
    engine::Vector3 MotionVelocityPosition{0, 0, 0};
    bool mIsClient = false;
    /// Non-zero marks a rush.
    std::uint8_t mMoveType = 0;
};

/// A cast that predicts its own effect: the move or dash, the hit test against the creatures around, the
/// ground warnings, the channel and the chained next skill. A server-driven cast of another creature takes
/// the short path: it prepares its move and warnings only, and is ready for the next command at once.
class CastSkillCommand : public CastSkillBase {
public:
    static constexpr float AlarmYOffset = 0.1f;
    static constexpr float KickOutOffset = 1000;

    CastSkillCommand() : CastSkillBase(eCommandType::eCastSkillCommand) {}

    static engine::Shared<CastSkillCommand> Create();
    /// For the server's casts: a charge above 0 s gives a server-driven PlayerSkillCharged, a channelled
    /// skill a CastSkillWithTimeCommand, any other a CastSkillCommand.
    static engine::Shared<CastSkillBase> CreateSkillCommad(int SkillID, float chargeTime);
    /// For the creature's own casts: a PlayerSkillCharged for a charge skill, else a PlayerSkillCommand.
    static engine::Shared<CastSkillBase> CreatePlayerSkillCommad(int SkillID, bool isClient);

    bool IsChannelCommand() const override { return mIsChannel; }
    /// The creatures the cast hits, in the order the hit test gave them.
    const std::vector<CollideInfo>& Targets() const { return mTargets; }

    void Reset() override;
    void DoPrepare() override;
    void DoParseConfig() override;
    void DoRedirectTarget() override;
    eCommandState OnUpdate() override { return OnBehaviorUpdate(); }
    eCommandState OnBehaviorUpdate() override;
    /// True once the behaviour time has passed: priority 0, ready for the next command.
    bool OnBehaviorTimeUpdate();
    bool SendMessage(eCommandMessage message, eCommandType type, int id, int param) override;
    void HandleInterrupt(int id, int param);

    virtual void DoParseMoveConfig();
    /// `moveDis` in metres; negative moves backwards.
    virtual void DoParseMoveSkill(engine::Vector3 forward, float moveDis);
    virtual void DoParseNextSkill();
    virtual void DoCollideBySkill(engine::Vector3 basePos, bool Retarget);
    virtual void DoParseRush(engine::Vector3 forward, float moveDis);
    /// Announces the channel once, then breaks it off half a second after its end.
    eCommandState UpdateChannel();

protected:
    explicit CastSkillCommand(eCommandType type) : CastSkillBase(type) {}

    void DoCollideSelf(engine::Vector3 base, bool retarget);
    /// The warning areas of the row around the creature.
    void DOSKillAlarm();
    void ShowSkillAlarm(engine::Vector3 base) const;
    /// Clears the handle of a target that no longer exists.
    void ForgetVanishedTarget();
    /// Asks the creature for the chained next skill; its answer.
    bool CastNextSkill();

    float mNextSkillDueTime = 0;
    int mNextSkillID = 0;
    float mNextSkillDelay = 0;
    engine::Vector3 castPos{0, 0, 0};
    bool mIsChannel = false;
    float mChannelDuration = -1;
    float mChannelEndTime = -1;
    std::vector<CollideInfo> mTargets;
};

/// A channelled cast of the server: it ends with its tree, without a behaviour time.
class CastSkillWithTimeCommand : public CastSkillCommand {
public:
    CastSkillWithTimeCommand() : CastSkillCommand(eCommandType::eCastSkillWithTimeCommand) {}

    static engine::Shared<CastSkillWithTimeCommand> Create();

    void DoBehavior() override;
    eCommandState OnUpdate() override;

protected:
    explicit CastSkillWithTimeCommand(eCommandType type) : CastSkillCommand(type) {}
};

/// A skill's triggered side behaviour on a runtime action manager. It never enters a layer: the builder
/// wakes it and lets it go.
class CastTriggeredSkill : public CastSkillBase {
public:
    CastTriggeredSkill() : CastSkillBase(eCommandType::eCastTriggeredSkill) {}

    static engine::Shared<CastTriggeredSkill> Create();

    void Init(Creature& creature, int skillID, int skillLevel, std::int64_t targetHandle, float targetX,
              float targetZ);
    void OnAwake() override;
    eCommandState OnUpdate() override { return OnBehaviorUpdate(); }
};

}  // namespace GameLogic

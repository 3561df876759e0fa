#pragma once

#include <cstdint>
#include <limits>

#include "engine/base/handle.h"
#include "engine/base/object.h"

/// The command base, its enumerations and its life cycle live in command.cpp. The layers that hold commands
/// are the creature's (creature_commands.cpp); the kinds belong to the control folder.

namespace ActionSystem {
class ActionManager;
}

namespace GameLogic {

class Creature;

/// What an update reports. Only eFail and eSuccess end a command.
enum class eCommandState : std::int32_t {
    eNone = 0,
    eFail = 1,
    eRunning = 2,
    eSuccess = 3,
    eInterrupt = 4,
};

/// How hard a running command is to replace. Stored as a plain int: a skill waiting for a dismount uses -1.
enum class eCommandPriority : std::int32_t {
    eNone = 0,
    eWalk = 1,
    eMove = 2,
    eCastSkill = 3,
    eAwake = 4,
    eRunningSkill = 5,
    eDisabled = 6,
    eBorn = 7,
    eDead = 8,
};

/// A command's kind: also its queue in the pool, and the number the script callbacks get.
enum class eCommandType : std::int32_t {
    /// No command, in script callbacks: a stop without successor.
    eInvalid = -1,
    eAnyCommand = 0,
    eAnyCommandEXT = 1,
    eAnyCommandMove = 2,
    eTeleportCommand = 3,
    eMoveCommand = 4,
    eWalkCommand = 5,
    eWalkNetSyncCommand = 6,
    eAStarCommand = 7,
    eCastSkillCommand = 8,
    eCastSkillWithTimeCommand = 9,
    ePlayerSkillCommand = 10,
    ePlayerSkillWithTimeCommand = 11,
    ePlayerSkillChannel = 12,
    eBornCommand = 13,
    ePlayerSkillCharged = 14,
    eDeadCommand = 15,
    eJumpCommand = 16,
    eWalkNavMeshCommand = 17,
    /// Never enters a layer.
    eCastTriggeredSkill = 18,
    eHitReactCommand = 19,
    eAwakeCommand = 20,
    eFlowReactCommand = 21,
    eCollectCommand = 22,
    eReliveCommand = 23,
    /// The number of pool queues.
    eMax = 24,
};

/// What a running command is, for code that must recognise it.
enum class eCommandTag : std::int32_t {
    eNone = 0,
    eChargeSkill = 1,
    eChannelSkill = 2,
    /// An NPC's turn.
    eTurn = 3,
    eHitFlow = 4,
    eHitReact = 5,
};

/// Sent to every layer's command.
enum class eCommandMessage : std::int32_t {
    eInterrupt = 0,
    eStopCast = 1,
    eChargeCast = 2,
};

/// From behaviour-tree nodes and the creature to the main command.
enum class eCommandEvent : std::int32_t {
    eNone = 0,
    eHitEvent = 1,
    eKickEvent = 2,
    eSkillMainEffect = 3,
    eFire = 4,
    eHitRecat = 5,
    eAnyEvent = 6,
};

/// The layer indices that every creature with layers has.
inline constexpr int kMainCommandLayer = 0;
inline constexpr int kMoveCommandLayer = 1;

/// One thing a creature does that takes time: walking, casting, dying, reacting to a hit. It sits in one of
/// its creature's command layers, is updated by the creature once a frame, drives one behaviour tree on one
/// of the creature's action managers, and goes back to the pool when it leaves its layer.
///
/// Commands are shared: the pool holds the free ones, a layer the one it runs, a builder the one it makes. A
/// command that a creature refuses, or that never enters a layer, is simply dropped. The same object serves
/// many uses; `Life` tells one use from the next, as a pooled creature's weak handle does.
///
/// A command leaves its layer either by a finishing update (`OnEnd`, `OnComplete`, `Despawn`) or by being
/// stopped (`OnStop(next)`, `OnComplete`, `Despawn`), never both.
class Command : public engine::Object {
public:
    static constexpr int cWalkAnimationID = 1;
    static constexpr int cIdleAnimationID = 0;
    static constexpr float cMinAnimtorSpeed = 0.1f;
    static constexpr float cMaxAnimtorSpeed = 2.0f;

    explicit Command(eCommandType type) : mType(type) {}
    ~Command() override = default;

    /// Commands in the process, the pooled ones included: what a long run watches for growth.
    static int LiveCount();

    virtual int CommandLayer() const { return kMainCommandLayer; }
    virtual bool IsChannelCommand() const { return false; }
    virtual eCommandTag CommandTag() const { return eCommandTag::eNone; }
    /// Whether the creature may walk while this command holds the main layer.
    virtual bool CanWalk() const { return false; }

    /// The first call starts the command; the answer is OnUpdate's. A command whose state is eFail (its
    /// behaviour row was missing) ends there: OnUpdate answers its state, and OnBehaviorUpdate eFail.
    virtual eCommandState Update();
    /// As it comes out of the pool: not started, not ready, no creature, no manager, state eNone. A new use
    /// begins: `Life` moves on.
    virtual void Reset();
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void StartBehavior() {}
    /// Tells the creature's script "OnCommandEnd".
    virtual void OnEnd();
    /// Disables and forgets the action manager, tells the script "OnCommandStop". `next` is the successor,
    /// null for a plain stop.
    virtual bool OnStop(Command* next);
    /// Forgets the creature and the manager.
    virtual void OnComplete();
    virtual eCommandState OnUpdate() { return mCommandState; }
    /// The tree's status as a state; eSuccess without a manager. Failure and success make the command ready
    /// for the next.
    virtual eCommandState OnBehaviorUpdate();
    virtual bool OnCommandEvent(eCommandEvent /*eventType*/, int /*paramID*/) { return true; }
    virtual int GetPriority() const { return mPriority; }
    /// Back to the pool's queue of its kind. Nobody may use it afterwards.
    virtual void Despawn();
    virtual bool SendMessage(eCommandMessage /*message*/, eCommandType /*type*/, int /*id*/, int /*param*/) {
        return true;
    }

    bool IsReadyForNextCommand() const { return mIsReadyForNextCommand; }
    eCommandState CommandState() const { return mCommandState; }
    eCommandType CommandType() const { return mType; }
    /// Counts the uses of this object, from 0; a stored command is the same use only with the same life.
    std::uint32_t Life() const { return mLife; }
    /// Handed back to the pool and not taken out again: whoever still holds it may not run it.
    bool IsFree() const { return mIsFree; }
    /// Out of its layer and on its way back to the pool, from the first callback that tells of its end: a
    /// script told of the end may not run it again either.
    bool IsLeaving() const { return mIsLeaving; }
    /// The creature marks the command as it takes it out of its layer, before anybody is told.
    void MarkLeaving() { mIsLeaving = true; }
    /// The next Update starts the command again.
    void Restart() { mIsStarted = false; }
    /// True at the first call after Reset, then about once per `interval` seconds.
    bool NextTick(float interval);
    void DOStopActionManager();
    /// Plays the walk animation at the creature's speed over its default speed, clamped.
    static void RunWalkAnimator(Creature& creature);

protected:
    engine::Handle<Creature> mCreature;
    eCommandState mCommandState = eCommandState::eNone;
    bool mIsStarted = false;
    engine::Handle<ActionSystem::ActionManager> mActionManager;
    /// An eCommandPriority, or -1.
    int mPriority = 0;
    const eCommandType mType;
    bool mIsReadyForNextCommand = false;
    float mNextTick = std::numeric_limits<float>::max();

private:
    friend class CommandPool;

    /// Counts its command among the live ones, a copy too.
    struct LiveMark {
        LiveMark();
        LiveMark(const LiveMark&);
        LiveMark& operator=(const LiveMark&) = default;
        ~LiveMark();
    };

    std::uint32_t mLife = 0;
    bool mIsFree = false;
    bool mIsLeaving = false;
    LiveMark mLiveMark;
};

}  // namespace GameLogic

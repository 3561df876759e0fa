#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actions/files/action_data.h"
#include "actions/runtime/action_runner.h"
#include "actions/runtime/action_status.h"
#include "actions/runtime/action_type.h"
#include "actions/runtime/action_value.h"
#include "actions/runtime/creature_handle.h"
#include "engine/base/handle.h"
#include "engine/base/object.h"
#include "engine/base/time.h"

namespace ActionSystem {

class ActionRunner;
struct ActionData;

/// The update of a tree, as its runner tells the tree's nodes, which keep no runner of their own for it: a
/// composite asks after every call out whether the call ended the run (the runner stopped, rebound,
/// restarted or recycled the tree) or paused the runner. The runner holds one for the length of each
/// update; an update nested in a node's call holds its own and gives the outer one back when it ends.
/// It also reads the game clock once for all the nodes.
class TreeUpdate {
public:
    /// `run` changes whenever the run ends; `enabled` clears when the runner pauses. Both are the runner's
    /// and outlive the update.
    TreeUpdate(const std::uint32_t& run, const bool& enabled)
        : m_run(run), m_started(run), m_enabled(enabled), m_outer(s_current), m_outer_now(s_now) {
        s_current = this;
        s_now = engine::Time::Now();
    }
    ~TreeUpdate() {
        s_current = m_outer;
        s_now = m_outer_now;
    }
    TreeUpdate(const TreeUpdate&) = delete;
    TreeUpdate& operator=(const TreeUpdate&) = delete;

    /// True too outside every update, where no result is read.
    static bool RunIsOver() { return !s_current || s_current->m_run != s_current->m_started; }
    /// Only inside an update.
    static bool Paused() { return !s_current->m_enabled; }
    /// The game clock, which stands still throughout an update; infinity outside every update, where only
    /// the nodes that sleep for good are left out.
    static float Now() { return s_now; }

private:
    const std::uint32_t& m_run;
    const std::uint32_t m_started;
    const bool& m_enabled;
    const TreeUpdate* const m_outer;
    const float m_outer_now;

    static inline const TreeUpdate* s_current = nullptr;
    static inline float s_now = std::numeric_limits<float>::infinity();
};

/// How long a node's update may be left out: while the game clock has not passed `until` (minus infinity
/// when awake, infinity for the rest of the run), and while the count of writes that `writes` points to
/// still reads `seen` (null when the node waits for no write), and while the object named by `life` lives
/// (empty when the node waits for none). The count is a runner's, or the one of local slots, and outlives
/// every run.
struct NodeSleep {
    float until = -std::numeric_limits<float>::infinity();
    std::uint32_t seen = 0;
    const std::uint32_t* writes = nullptr;
    engine::ObjectId life;

    bool Holds(float now) const {
        return now <= until && (!writes || *writes == seen) && (life.index == 0 || life.IsAlive());
    }
    /// Makes it hold only while `other` holds as well. A sleep watches one count and one object at most:
    /// joined with a sleep that watches others, it wakes.
    void Join(const NodeSleep& other) {
        until = std::min(until, other.until);
        if (other.writes) {
            if (writes && (writes != other.writes || seen != other.seen)) {
                until = -std::numeric_limits<float>::infinity();
            }
            writes = other.writes;
            seen = other.seen;
        }
        if (other.life.index != 0) {
            if (life.index != 0 && life != other.life) {
                until = -std::numeric_limits<float>::infinity();
            }
            life = other.life;
        }
    }
};

/// A node of an action tree. Nodes are pooled by kind and trees by name, so a node is used again with
/// whatever fields it had: a kind sets its working state in ReadActionData, OnAwake or OnStart.
///
/// A node is awakened when its runner is enabled, started by its first update after that, and then updated
/// by its parent alone; whoever updates a node calls its OnEnd when it has succeeded. Each call may reach a
/// listener that rebinds or recycles the runner, which clears the runner and the creature of every node:
/// test them again after every call out.
///
/// A node starts a cache line, and what passing over a node reads (its class, its flags and its sleep) lies
/// in that line.
class alignas(kCacheLine) Action : public engine::Object {
public:
    /// Starts the node on its first call after an awakening, then updates it: one virtual call, whatever
    /// the kind, and none while the node sleeps. A composite that finds its runner paused after its update
    /// reports success, unless the update ended the run, whose result nobody reads; while the runner is
    /// paused a composite is updated, sleeping or not, so that its children hear of the pause too.
    ActionStatus DOUpdate() {
        if (!mHasStarted) [[unlikely]] {
            mHasStarted = true;
            Wake();
            OnStart();
        }
        ActionStatus status = ActionStatus::Running;
        if (!mSleep.Holds(TreeUpdate::Now()) || (mIsComposite && PausedRun())) {
            Wake();
            status = OnUpdate();
        }
        if (mIsComposite && PausedRun()) [[unlikely]] {
            return ActionStatus::Success;
        }
        return status;
    }
    /// The node's kind; eNone for the base.
    virtual std::uint16_t typeid_() const { return 0; }
    virtual void OnAwake() {}
    virtual void OnStart() = 0;
    virtual ActionStatus OnUpdate() = 0;
    /// Empty here, as for most kinds.
    virtual void OnEnd() {}
    /// Reaches every node of a tree whose runner stops it while it runs, or finishes it; empty here.
    virtual void OnActionRunnerComplete() {}
    /// Raises: only composites take children.
    virtual void Append(engine::Shared<Action> child);
    /// Gives the node to the node pool.
    virtual void KillSelf();
    /// Takes the record's slots and local values, which stay the record's. A kind reads its parameters after
    /// calling this.
    virtual void ReadActionData(ActionData& record);
    /// Forgets the runner and the creature.
    virtual void OnRecycle();

    void DOAwake(engine::Handle<ActionRunner> runner, CreatureHandle creature);

    static void OnActionStart(Action& node) { node.OnStart(); }
    static void OnActionEnd(Action& node) { node.OnEnd(); }
    static void OnActionComplete(Action* node) {
        if (node) {
            node->OnActionRunnerComplete();
        }
    }

    /// A slot bound to a key reads the runner's variable, or T's default without a runner; a local slot
    /// reads the record's value. A slot that the record does not bind reads T's default. Raises CastError
    /// when the variable holds another type.
    template <class T>
    T GetSharedVariable(int slot) const {
        const ActionValue* value = FindVariable(slot);
        return value ? ValueAs<T>(*value, slot, "slot") : T{};
    }
    /// A local slot writes the record's value, which every tree built from the file then reads.
    void SetSharedVariable(int slot, ActionValue value);

    engine::Handle<ActionRunner> CurrentActionRunner() const { return mActionRunner; }
    CreatureHandle Creature() const { return mCreature; }
    bool HasStarted() const { return mHasStarted; }
    /// While it holds, the node's updates are left out; see SleepUntil.
    const NodeSleep& Sleep() const { return mSleep; }

protected:
    /// Awake: updated at every call.
    static constexpr float kAwake = -std::numeric_limits<float>::infinity();
    /// Asleep for the rest of the run, unless a write or an object's death ends it.
    static constexpr float kForGood = std::numeric_limits<float>::infinity();

    /// For a node whose update, until the game clock passes `time`, would answer running and change
    /// nothing: its updates are left out meanwhile. It holds until the node next starts or is next updated;
    /// waking earlier is always safe, later never. Infinity sleeps for the rest of the run. A node that
    /// also waits for a write or for an object's death wakes at the first of them.
    void SleepUntil(float time) { mSleep.until = time; }
    /// For a node whose update, until the variable that the slot reads is written, would answer running
    /// and change nothing. It holds as SleepUntil does; any write to the same store wakes it.
    void SleepUntilWritten(int slot);
    /// For a node whose update, for as long as the object of that id lives, would answer running and change
    /// nothing. It holds as SleepUntil does.
    void SleepWhileAlive(engine::ObjectId object) {
        SleepOnWatch();
        mSleep.life = object;
    }
    /// For a node that answers running only because `child` runs, and changes nothing meanwhile: it sleeps
    /// for as long as the child does, in the same way.
    void SleepWith(const Action& child) { mSleep = child.mSleep; }
    /// For a node that answers running only because children run whose sleeps, joined, make `sleep`.
    void SleepWith(const NodeSleep& sleep) { mSleep = sleep; }

    /// The kind's name, for messages.
    std::string KindName() const;
    /// The creature while its life lasts, else null: what `mCreature.Object().Get()` gives, for a node that
    /// polls its creature. The life and the creature are looked up side by side rather than one after the
    /// other.
    GameLogic::Creature* Body() const { return mCreature.IsVaild() ? m_body.Get() : nullptr; }

    // What every update reads comes first, within the node's first line.

    /// Set by composites, whose result follows the runner's pause.
    bool mIsComposite = false;

private:
    bool mHasStarted = false;
    NodeSleep mSleep;

protected:
    CreatureHandle mCreature;
    engine::Handle<ActionRunner> mActionRunner;

private:
    /// What mCreature's life points at, which is the same creature for as long as the life lasts.
    engine::Handle<GameLogic::Creature> m_body;
    /// Writes to local slots, which every tree of the process shares.
    static inline std::uint32_t s_local_writes = 0;

    void Wake() { mSleep = {}; }
    /// A sleep that waits for a write or a death has no end on the clock of its own.
    void SleepOnWatch() {
        if (mSleep.until == kAwake) {
            mSleep.until = kForGood;
        }
    }
    /// Inside an update of a paused runner, whose run goes on.
    static bool PausedRun() { return !TreeUpdate::RunIsOver() && TreeUpdate::Paused(); }

    /// Inline for the common case, a slot bound to a key: nodes read their slots at every update.
    const ActionValue* FindVariable(int slot) const {
        if (mRecord && static_cast<std::size_t>(slot) < mRecord->sharedVariables.size()) [[likely]] {
            const std::int32_t key = mRecord->sharedVariables[static_cast<std::size_t>(slot)];
            if (key >= 0) {
                ActionRunner* const runner = mActionRunner.Get();
                return runner ? runner->FindSharedVariable(key) : nullptr;
            }
        }
        return FindLocalVariable(slot);
    }
    /// A local slot's value; null as well for a slot that the record does not bind.
    const ActionValue* FindLocalVariable(int slot) const;
    /// The key of a slot, or nullopt for one that the record does not bind.
    std::optional<std::int32_t> KeyOf(int slot) const;

    /// Its slot keys and local values, which stay the record's.
    ActionData* mRecord = nullptr;

public:
    /// On the root of a tree, the tree's name: its file's own, which lasts as long as the process.
    std::string_view name;
};

/// The base of a node class of one kind:
///
///     class WaitAction final : public ActionOf<ActionType::Wait> { ... };
///     REGISTER_ACTION(WaitAction);       in its .cpp
template <ActionType Kind, class Base = Action>
class ActionOf : public Base {
public:
    static constexpr ActionType kType = Kind;

    std::uint16_t typeid_() const final { return static_cast<std::uint16_t>(Kind); }
};

}  // namespace ActionSystem

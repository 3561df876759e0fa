#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "actions/runtime/action.h"
#include "engine/math/vector.h"

namespace engine {
class Node;
class Transform;
}  // namespace engine

namespace GameEffects {
class EffectObject;
class EffectObjectBase;
class GameEffectMgr;
}  // namespace GameEffects

namespace GameLogic {
class Creature;
}

namespace ActionSystem {

/// What the effect nodes need of the story that is playing, which the story system installs.
struct ActionStoryEffects {
    /// Registers an effect handle to be ended with the current story; null until installed.
    static inline void (*s_addEffectID)(std::int32_t handle) = nullptr;
};

/// The live effect of a handle; none for 0, for a dead handle and without an effect manager.
engine::Handle<GameEffects::EffectObjectBase> LiveEffect(std::int32_t handle);
/// Puts the live effect of `handle` to sleep, detaching it, after stopping its move with `stopMove`.
void SleepEffect(std::int32_t handle, bool stopMove = false);
/// Puts `effect` below the child `child` of `target`, or below `target` itself when `child` is empty, at
/// `position` in its new parent unless that is zero. Without such a child it stays where it is.
void PlaceEffectOn(engine::Transform& effect, engine::Node& target, engine::Vector3 position,
                   const std::string& child);
/// Plays effect `id` as the play nodes and tasks do: at that level of detail (its low byte), destroyed at the
/// end of its life, at middle priority. None without an effect manager or when nothing plays.
engine::Handle<GameEffects::EffectObject> PlayActionEffect(std::int32_t id, std::int32_t lod);
/// The same, below the effects' root at world position `position`.
engine::Handle<GameEffects::EffectObject> PlayActionEffectAt(std::int32_t id, std::int32_t lod,
                                                             engine::Vector3 position);
/// The same, placed on `target` as PlaceEffectOn does, or left unplaced without a target; registered with the
/// story that is playing when `endWithStory`.
engine::Handle<GameEffects::EffectObject> PlayActionEffectOn(std::int32_t id, std::int32_t lod,
                                                             const engine::Handle<engine::Node>& target,
                                                             engine::Vector3 position,
                                                             const std::string& child, bool endWithStory);
/// One update of a play node's or task's removal delay of `delay` seconds, counted in `passed`: true while it
/// runs; once it is over, the effect of `handle` is put to sleep.
bool AwaitEffectRemoval(float& passed, float delay, std::int32_t handle);
/// Makes `effect` follow `creature`, along the ballistics set `ballisticsName` (its `ballisticsIndex`-th
/// path) when one is named; an unknown set is logged as `who`'s and the effect follows plainly.
void FollowCreature(GameEffects::EffectObjectBase& effect, GameLogic::Creature& creature,
                    const std::string& ballisticsName, std::int32_t ballisticsIndex, std::string_view who);

/// How a creature's effect node finds its effect: by playing it, by playing and marking it, or by its mark.
enum class eEffectGUIDAccessor : std::int32_t {
    None = 0,
    Set = 1,
    Get = 2,
};

/// Plays effect slot 1 at a world position and publishes its handle in slot 0. A node holds no effect: the
/// effect ends by its lifetime, the removal delay, the runner's completion, a stop node or its story.
///
/// Slots: 0 the handle (written), 1 the effect id, 2 the mark of a creature's effect. The two kinds that
/// place effects on a creature or a scene object derive from it.
class PlayEffectBaseAction : public Action {
public:
    static constexpr ActionType kType = ActionType::PlayEffectBase;

    std::uint16_t typeid_() const override { return static_cast<std::uint16_t>(kType); }
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    /// Waits out the removal delay, then puts the effect to sleep.
    ActionStatus OnUpdate() override;
    void OnActionRunnerComplete() override;

    std::int32_t EffectHandle() const { return GetSharedVariable<std::int32_t>(0); }
    std::int32_t EffectID() const { return GetSharedVariable<std::int32_t>(1); }
    std::string EffectGUID() const { return GetSharedVariable<std::string>(2); }

    engine::Vector3 Position{0};
    std::string EffectHPName;
    /// Seconds after the start; 0 or less: no timed removal.
    float DelayRemoveTime = 0;
    bool RemoveWhenComplete = false;
    std::int32_t EffectLODLevel = 0;
    std::int32_t EffectGUIDAccessor = 0;
    std::string BallisticsName;
    std::int32_t BallisticsIndex = 0;
    float RemoveTimePassed = 0;

protected:
    /// Plays slot 1's effect at that level of detail: none when nothing plays.
    engine::Handle<GameEffects::EffectObject> Play(std::int32_t lod) const {
        return PlayActionEffect(EffectID(), lod);
    }
    /// Puts slot 0's effect to sleep, detaching it, when it still lives.
    void SleepEffect() const;
    /// Slot 0's effect, none when it is not live.
    engine::Handle<GameEffects::EffectObjectBase> FindEffect() const;
    /// False when the node's removal delay and completion rule do not apply in this run.
    virtual bool OwnsRemoval() const { return true; }
};

/// How a creature's effect node or task comes by its effect, by `accessor` (an `eEffectGUIDAccessor`): for
/// Get it finds the creature's effect marked `guid`; otherwise it plays one with `play`, and for Set hands
/// what played to `mark`. None without an effect manager.
engine::Handle<GameEffects::EffectObjectBase> PlayOrFindCreatureEffect(
    const GameLogic::Creature& creature, std::int32_t accessor, const std::string& guid,
    const std::function<engine::Handle<GameEffects::EffectObject>()>& play,
    const std::function<void(GameEffects::EffectObject&, GameEffects::GameEffectMgr&)>& mark);

/// Plays, or finds by its mark, an effect on the tree's creature: placed once at a hard point or at the
/// creature's position, carried along with the creature, or parented to a hard point.
class PlayEffectOnSelfActorAction final
    : public ActionOf<ActionType::PlayEffectOnSelfActor, PlayEffectBaseAction> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;
    void OnActionRunnerComplete() override;

    bool IsPositionOnly = false;
    bool FollowParent = false;
    bool UnFollowParentWhenComplete = false;

private:
    bool OwnsRemoval() const override { return !mRemovalHandedOver; }
    /// The effect played or found for the creature, none when there is none.
    engine::Handle<GameEffects::EffectObjectBase> PlayOrFind(GameLogic::Creature& creature);
    void AttachTo(GameEffects::EffectObjectBase& effect, GameLogic::Creature& creature) const;
    void PlaceAt(GameEffects::EffectObjectBase& effect, GameLogic::Creature& creature) const;
    void Follow(GameEffects::EffectObjectBase& effect, GameLogic::Creature& creature) const;

    /// The marked effect of this run is timed by the effect manager: the node neither waits nor removes it.
    bool mRemovalHandedOver = false;
};

/// Plays an effect on the scene object of slot 3, under its child `EffectHPName` when it has one.
class PlayEffectOnGameObjectAction final
    : public ActionOf<ActionType::PlayEffectOnGameObject, PlayEffectBaseAction> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override;

    /// Registers the effect with the story that is playing.
    bool needRemove = false;
};

/// Puts the effect of slot 0 to sleep in its first update, and clears the slot; again at the runner's
/// completion, for a handle written after the node ran.
class StopEffectAction final : public ActionOf<ActionType::StopEffect> {
public:
    void ReadActionData(ActionData& record) override;
    void OnStart() override {}
    ActionStatus OnUpdate() override;
    void OnActionRunnerComplete() override;

    bool RemoveWhenComplete = true;
    bool StopMoveEffect = false;

private:
    void Stop();
};

/// Sets the animator state of slot 0's effect to slot 1 when the tree is awakened: the handle must be in
/// place before the tree is enabled.
class RunEffectAnimatorAction final : public ActionOf<ActionType::RunEffectAnimator> {
public:
    void ReadActionData(ActionData& record) override;
    void OnAwake() override;
    void OnStart() override {}
    ActionStatus OnUpdate() override { return ActionStatus::Success; }

    bool isTrigger = false;
};

}  // namespace ActionSystem

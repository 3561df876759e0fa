#pragma once

#include <cstdint>
#include <string>

#include "actions/trees/fx/creature_task.h"
#include "effects/effect_ptr_box.h"
#include "engine/math/vector.h"

// The game's tasks that play and stop effects and sounds.

namespace GameEffects {
class EffectObject;
class EffectObjectBase;
}  // namespace GameEffects

namespace TreeTasks {

using engine::TaskStatus;
using engine::TaskType;
using engine::Var;

/// Plays effect `EffectID` under the effect root at `Position` and publishes its handle in `EffectHandle`.
/// The effect sleeps `DelayRemoveTime` seconds after the start, or when the tree completes with
/// `RemoveWhenComplete`; with neither it ends by its own lifetime.
class PlayEffectBase : public CreatureTask {
public:
    template <class T>
    static void DescribeEffect(TaskType<T>& type) {
        type.Field("EffectHandle", &T::EffectHandle)
            .Field("EffectID", &T::EffectID)
            .Field("Position", &T::Position)
            .Field("EffectHPName", &T::EffectHPName)
            .Field("EffectGUID", &T::EffectGUID)
            .Field("RunningEffect", &T::RunningEffect)
            .Field("DelayRemoveTime", &T::DelayRemoveTime)
            .Field("EffectGUIDAccessor", &T::EffectGUIDAccessor)
            .Field("BallisticsName", &T::BallisticsName)
            .Field("BallisticsIndex", &T::BallisticsIndex)
            .Field("RemoveTimePassed", &T::RemoveTimePassed)
            .Field("RemoveWhenComplete", &T::RemoveWhenComplete)
            .Field("EffectLODLevel", &T::EffectLODLevel);
    }
    static void Describe(TaskType<PlayEffectBase>& type) { DescribeEffect(type); }

    void OnStart() override;
    TaskStatus OnUpdate() override;
    void OnBehaviorComplete() override;

    Var<int> EffectHandle;
    Var<int> EffectID{1};
    Var<engine::Vector3> Position;
    Var<std::string> EffectHPName;
    Var<std::string> EffectGUID;
    /// The effect that plays, for other tasks of the tree.
    Var<GameEffects::EffectPtr> RunningEffect;
    /// Seconds.
    float DelayRemoveTime = 0;
    /// An `eEffectGUIDAccessor`.
    std::int32_t EffectGUIDAccessor = 0;
    std::string BallisticsName;
    std::int32_t BallisticsIndex = 0;
    float RemoveTimePassed = 0;
    bool RemoveWhenComplete = false;
    std::int32_t EffectLODLevel = 0;

protected:
    /// Plays `EffectID` at that level of detail: none when nothing plays.
    engine::Handle<GameEffects::EffectObject> Play(std::int32_t lod) const;
    /// Parents the effect to the creature, one of its hard points, or its place in the world.
    void AttachTo(GameEffects::EffectObjectBase& effect, GameLogic::Creature& creature, bool positionOnly,
                  bool followParent) const;
};

/// Plays an effect on the owner's creature, or marks it, or finds the creature's marked effect.
class PlayEffectOnSelfActor final : public PlayEffectBase {
public:
    static void Describe(TaskType<PlayEffectOnSelfActor>& type) {
        DescribeEffect(type);
        type.Field("IsPositionOnly", &PlayEffectOnSelfActor::IsPositionOnly)
            .Field("FollowParent", &PlayEffectOnSelfActor::FollowParent)
            .Field("UnFollowParentWhenComplete", &PlayEffectOnSelfActor::UnFollowParentWhenComplete);
    }

    void OnStart() override;

    bool IsPositionOnly = false;
    bool FollowParent = false;
    /// Carried, and not used.
    bool UnFollowParentWhenComplete = false;

private:
    engine::Handle<GameEffects::EffectObjectBase> PlayOrFind(GameLogic::Creature& creature);
};

/// Plays an effect on the object of `InputGameObject` (the owner when it is empty), under its child
/// `EffectHPName` when named; with `needRemove` the story that is playing ends it.
class PlayEffectOnGameObject final : public PlayEffectBase {
public:
    static void Describe(TaskType<PlayEffectOnGameObject>& type) {
        DescribeEffect(type);
        type.Field("InputGameObject", &PlayEffectOnGameObject::InputGameObject)
            .Field("needRemove", &PlayEffectOnGameObject::needRemove);
    }

    void OnStart() override;

    Var<engine::Handle<engine::Node>> InputGameObject;
    bool needRemove = false;
};

/// Plays an effect on the creature of handle `TargetHandle`.
class PlayEffect final : public PlayEffectBase {
public:
    static void Describe(TaskType<PlayEffect>& type) {
        DescribeEffect(type);
        type.Field("TargetHandle", &PlayEffect::TargetHandle);
    }

    void OnStart() override;

    Var<std::int64_t> TargetHandle;
};

/// Plays an effect on the creature of the object of `InputGameObject`, recorded with its entity world.
class PlayEffectOnActorGameObject final : public PlayEffectBase {
public:
    static void Describe(TaskType<PlayEffectOnActorGameObject>& type) {
        DescribeEffect(type);
        type.Field("InputGameObject", &PlayEffectOnActorGameObject::InputGameObject);
    }

    void OnStart() override;

    Var<engine::Handle<engine::Node>> InputGameObject;
};

/// Puts the effect of `EffectHandle` to sleep and clears the handle; again when the tree completes with
/// `RemoveWhenComplete`, for a handle written after the task ran.
class StopEffect final : public engine::ActionTask {
public:
    static void Describe(TaskType<StopEffect>& type) {
        type.Field("EffectHandle", &StopEffect::EffectHandle)
            .Field("RemoveWhenComplete", &StopEffect::RemoveWhenComplete)
            .Field("StopMoveEffect", &StopEffect::StopMoveEffect);
    }

    void OnStart() override { Stop(); }
    void OnBehaviorComplete() override;
    void OnReset() override { EffectHandle.Set(0); }

    Var<int> EffectHandle;
    bool RemoveWhenComplete = true;
    bool StopMoveEffect = false;

private:
    void Stop();
};

/// Plays a sound for the owner's creature: the main player's louder.
class PlaySoundEffect final : public CreatureTask {
public:
    static void Describe(TaskType<PlaySoundEffect>& type) {
        type.Field("SoundID", &PlaySoundEffect::SoundID)
            .Field("MaskWithoutPlayer", &PlaySoundEffect::MaskWithoutPlayer)
            .Field("Loop", &PlaySoundEffect::Loop)
            .Field("Priority", &PlaySoundEffect::Priority)
            .Field("UseGameSharedSound", &PlaySoundEffect::UseGameSharedSound);
    }

    void OnAwake() override;
    void OnStart() override;

    Var<int> SoundID;
    Var<bool> MaskWithoutPlayer;
    bool Loop = false;
    std::int32_t Priority = 0;
    bool UseGameSharedSound = false;

private:
    std::int32_t m_priority = 0;
};

/// Stops the sound of `HandleId`, or the game's shared sound.
class StopSoundEffect final : public engine::ActionTask {
public:
    static void Describe(TaskType<StopSoundEffect>& type) {
        type.Field("HandleId", &StopSoundEffect::HandleId)
            .Field("UseGameSharedSound", &StopSoundEffect::UseGameSharedSound);
    }

    void OnStart() override;

    Var<int> HandleId;
    bool UseGameSharedSound = false;
};

}  // namespace TreeTasks

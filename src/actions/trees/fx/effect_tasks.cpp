/*
 * Starts, places and ends effects and sounds for behavior trees. Each play task's start resets the
 * removal count, plays its effect and publishes the handle in EffectHandle, which the shared
 * update and completion code later uses to put the effect to sleep. The tasks that play on a
 * creature then pass through AttachTo, which decides whether the effect hangs on the creature,
 * stays in the world or follows. StopEffect works on a handle variable too, and zero there means
 * that there is nothing to stop.
 */
#include "actions/trees/fx/effect_tasks.h"

#include "actions/nodes/effects/effect_actions.h"
#include "actions/nodes/effects/sound_actions.h"
#include "actor/model/actor.h"
#include "effects/effect_move_base.h"
#include "effects/game_effect_mgr.h"
#include "effects/movement/effect_ballistics_manager.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/creature/creature_move_target.h"
#include "entity/manager/entity_manager.h"
#include "entity/manager/entity_world.h"

namespace TreeTasks {

REGISTER_TASK(PlayEffectBase);
REGISTER_TASK(PlayEffectOnSelfActor);
REGISTER_TASK(PlayEffectOnGameObject);
REGISTER_TASK(PlayEffect);
REGISTER_TASK(PlayEffectOnActorGameObject);
REGISTER_TASK(StopEffect);
REGISTER_TASK(PlaySoundEffect);
REGISTER_TASK(StopSoundEffect);

using ActionSystem::eEffectGUIDAccessor;
using GameEffects::EffectObjectBase;
using GameEffects::GameEffectMgr;
using GameLogic::Creature;

namespace {

// Unlike RequireCreatureOf this logs nothing: an object without a creature quietly gives null.
Creature* CreatureOf(const engine::Handle<engine::Node>& chosen, const engine::Task& task) {
    return (chosen ? *chosen : task.GetNode()).GetComponent<Creature>().Get();
}

}  // namespace

engine::Handle<GameEffects::EffectObject> PlayEffectBase::Play(std::int32_t lod) const {
    return ActionSystem::PlayActionEffect(EffectID.Get(), lod);
}

void PlayEffectBase::OnStart() {
    // Every run counts its delay afresh: a count kept from the last run would put the new effect to sleep
    // at its first update.
    RemoveTimePassed = 0;
    if (const auto effect =
            ActionSystem::PlayActionEffectAt(EffectID.Get(), EffectLODLevel, Position.Get())) {
        EffectHandle.Set(effect->Handle());
    }
}

TaskStatus PlayEffectBase::OnUpdate() {
    // Without a delay the task succeeds at its first update and the effect plays on; only the
    // completion step below may still end it.
    if (DelayRemoveTime <= 0) {
        return TaskStatus::Success;
    }
    return ActionSystem::AwaitEffectRemoval(RemoveTimePassed, DelayRemoveTime, EffectHandle.Get())
               ? TaskStatus::Running
               : TaskStatus::Success;
}

void PlayEffectBase::OnBehaviorComplete() {
    // A tree can complete before the delay has run out, so this ends the effect early. Zero means
    // no handle was published.
    if (RemoveWhenComplete && EffectHandle.Get() != 0) {
        ActionSystem::SleepEffect(EffectHandle.Get());
    }
    // Cleared even when the effect plays on, so the variable does not carry it past this run.
    RunningEffect.Set({});
}

void PlayEffectBase::AttachTo(EffectObjectBase& effect, Creature& creature, bool positionOnly,
                              bool followParent) const {
    engine::Transform& transform = effect.GetTransform();
    const engine::Vector3 position = Position.Get();
    // Set before parenting with KeepLocal, so Position becomes an offset from the parent: (0, 2,
    // 0) under an unrotated, unscaled point at (5, 1, 0) ends at (5, 3, 0). A zero Position keeps
    // the local position the effect already has.
    if (position != engine::Vector3(0)) {
        transform.SetLocalPosition(position);
    }
    // The creature's own transform is the default, and it stays the parent when no point is named
    // or the creature has no actor.
    engine::Handle<engine::Transform> parent(&creature.ThisTransform());
    const std::string point = EffectHPName.Get();
    if (!point.empty()) {
        if (const engine::Handle<ActorSystem::Actor> actor = creature.actor()) {
            // A missing hard point leaves the effect where it is.
            parent = actor->GetAttachmentPoint(point, false);
        }
    }
    if (parent) {
        transform.SetParent(parent, engine::Placement::KeepLocal);
    }
    // With neither flag the effect remains a child and moves with its parent.
    if (!positionOnly && !followParent) {
        return;
    }
    // The brief parenting above served to work out the place; KeepWorld now holds it there while
    // the effect leaves the creature's hierarchy. Position-only stops at this, and following hands
    // the movement to FollowCreature. When both flags are set, position-only wins.
    transform.SetParent(&GameEffectMgr::Root(), engine::Placement::KeepWorld);
    if (positionOnly) {
        return;
    }
    ActionSystem::FollowCreature(effect, creature, BallisticsName, BallisticsIndex, Info().name);
}

void PlayEffectOnSelfActor::OnStart() {
    RemoveTimePassed = 0;
    Creature* creature = OwnCreature();
    if (!creature) {
        return;
    }
    const engine::Handle<EffectObjectBase> effect = PlayOrFind(*creature);
    if (!effect) {
        return;
    }
    EffectHandle.Set(effect->Handle());
    AttachTo(*effect, *creature, IsPositionOnly, FollowParent);
}

engine::Handle<EffectObjectBase> PlayEffectOnSelfActor::PlayOrFind(Creature& creature) {
    // The level of detail comes from the creature, so the task's own EffectLODLevel is not read
    // here.
    return ActionSystem::PlayOrFindCreatureEffect(
        creature, EffectGUIDAccessor, EffectGUID.Get(), [&] { return Play(creature.EffectLODLevel()); },
        [this](GameEffects::EffectObject& effect, GameEffectMgr& manager) {
            // Marked with the bare text, where a finding task looks for the creature's composed mark: trees
            // rely on the two never meeting.
            effect.userID = EffectGUID.Get();
            // The manager takes over the timed removal. Zeroing the delay lets OnUpdate succeed at
            // once, and clearing the flag keeps OnBehaviorComplete from cutting the effect short
            // when the tree ends first.
            if (DelayRemoveTime > 0) {
                manager.StopEffect(effect.Handle(), DelayRemoveTime);
                DelayRemoveTime = 0;
                RemoveWhenComplete = false;
            }
        });
}

void PlayEffectOnGameObject::OnStart() {
    RemoveTimePassed = 0;
    const engine::Handle<engine::Node> chosen = InputGameObject.Get();
    if (const auto effect =
            ActionSystem::PlayActionEffectOn(EffectID.Get(), EffectLODLevel, chosen ? chosen : &GetNode(),
                                             Position.Get(), EffectHPName.Get(), needRemove)) {
        EffectHandle.Set(effect->Handle());
    }
}

void PlayEffect::OnStart() {
    RemoveTimePassed = 0;
    const engine::Handle<GameLogic::EntityManager> entities = GameLogic::EntityManager::Instance();
    engine::Handle<Creature> creature;
    // A missing manager, an unknown handle and an empty creature all end the start quietly, before
    // anything is played or published.
    if (!entities || !entities->FindEntity(TargetHandle.Get(), creature) || !creature) {
        return;
    }
    const engine::Handle<GameEffects::EffectObject> effect = Play(creature->EffectLODLevel());
    if (!effect) {
        engine::LogWarning("unable to player Effect {0}", EffectID.Get());
        return;
    }
    EffectHandle.Set(effect->Handle());
    // This decides the place when Position is zero, since AttachTo then leaves the transform
    // alone; any other value is written again there as a local position.
    effect->GetTransform().SetPosition(Position.Get());
    AttachTo(*effect, *creature, false, false);
    RunningEffect.Set(effect->ThisWeakPtr());
}

void PlayEffectOnActorGameObject::OnStart() {
    RemoveTimePassed = 0;
    Creature* creature = CreatureOf(InputGameObject.Get(), *this);
    if (!creature) {
        return;
    }
    const engine::Handle<GameEffects::EffectObject> effect = Play(creature->EffectLODLevel());
    if (!effect) {
        return;
    }
    EffectHandle.Set(effect->Handle());
    // The world is optional: without one the effect is not recorded but is still attached.
    if (const engine::Handle<GameLogic::IEntityWorld> world = creature->entityWorld()) {
        world->SaveEffectResoure(effect->Handle());
    }
    AttachTo(*effect, *creature, false, false);
}

void StopEffect::OnBehaviorComplete() {
    // Does nothing when the handle is still zero from the first stop; only a handle written since
    // then is put to sleep.
    if (RemoveWhenComplete) {
        Stop();
    }
}

void StopEffect::Stop() {
    const std::int32_t handle = EffectHandle.Get();
    if (handle == 0) {
        return;
    }
    ActionSystem::SleepEffect(handle, StopMoveEffect);
    // A play task bound to the same variable then finds zero at completion and does not put the
    // effect to sleep a second time.
    EffectHandle.Set(0);
}

void PlaySoundEffect::OnAwake() {
    // Must come first: it fills the creature that OwnCreature returns on the next line. The
    // priority is worked out once here and reused by every start.
    CreatureTask::OnAwake();
    m_priority = ActionSystem::SoundPriorityFor(OwnCreature(), Priority);
}

void PlaySoundEffect::OnStart() {
    ActionSystem::PlayCreatureSound(OwnCreature(), SoundID.Get(), MaskWithoutPlayer.Get(), Loop, m_priority,
                                    UseGameSharedSound);
}

void StopSoundEffect::OnStart() {
    // For the shared sound HandleId is ignored and zero is passed in its place.
    ActionSystem::StopCreatureSound(UseGameSharedSound, UseGameSharedSound ? 0 : HandleId.Get());
}

}  // namespace TreeTasks

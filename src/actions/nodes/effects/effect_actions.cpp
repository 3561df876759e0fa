/*
 * Plays effects, places them in the world, on a creature or on a scene object, and later puts them
 * to sleep. The free functions do the work and the nodes supply their data. A play node starts its
 * effect in OnStart and publishes the handle in slot 0, OnUpdate may wait out a removal delay, and
 * OnActionRunnerComplete applies the completion rules. Nodes keep no pointer to an effect between
 * these calls: they look the handle up again each time, since the effect may have ended meanwhile.
 */
#include "actions/nodes/effects/effect_actions.h"

#include "actions/files/action_data.h"
#include "actions/runtime/action_pool.h"
#include "actor/model/actor.h"
#include "effects/effect_move_base.h"
#include "effects/game_effect_mgr.h"
#include "effects/movement/effect_ballistics_manager.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/math/rotation.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/creature/creature_move_target.h"
#include "entity/manager/entity_world.h"
#include "scene/grid/grid_map.h"

namespace ActionSystem {

using GameEffects::EffectObjectBase;
using GameEffects::GameEffectMgr;

REGISTER_ACTION(PlayEffectBaseAction);
REGISTER_ACTION(PlayEffectOnSelfActorAction);
REGISTER_ACTION(PlayEffectOnGameObjectAction);
REGISTER_ACTION(StopEffectAction);
REGISTER_ACTION(RunEffectAnimatorAction);

namespace {

constexpr std::int32_t kLowByte = 0xFF;

}  // namespace

engine::Handle<GameEffects::EffectObject> PlayActionEffect(std::int32_t id, std::int32_t lod) {
    const engine::Handle<GameEffectMgr> manager = GameEffectMgr::Instance();
    if (!manager) {
        return nullptr;
    }
    // Masking keeps the low byte before the narrowing cast, so a level of 259 becomes 3 and -1
    // becomes 255.
    return manager->PlayEffect(id, static_cast<std::uint8_t>(lod & kLowByte), 0,
                               GameEffects::eParticleLifeEndEvent::eDestroy, {}, true,
                               GameEffectMgr::Priority::eMid);
}

engine::Handle<GameEffects::EffectObject> PlayActionEffectAt(std::int32_t id, std::int32_t lod,
                                                             engine::Vector3 position) {
    const engine::Handle<GameEffects::EffectObject> effect = PlayActionEffect(id, lod);
    if (effect) {
        engine::Transform& transform = effect->GetTransform();
        // The parent is set before the position, so the position is a world position. In the
        // reverse order, KeepLocal would reinterpret the same numbers relative to the root.
        transform.SetParent(&GameEffectMgr::Root(), engine::Placement::KeepLocal);
        transform.SetPosition(position);
    }
    return effect;
}

engine::Handle<GameEffects::EffectObject> PlayActionEffectOn(std::int32_t id, std::int32_t lod,
                                                             const engine::Handle<engine::Node>& target,
                                                             engine::Vector3 position,
                                                             const std::string& child, bool endWithStory) {
    const engine::Handle<GameEffects::EffectObject> effect = PlayActionEffect(id, lod);
    if (!effect) {
        return effect;
    }
    // A missing target does not stop the effect: it has already started, and is still registered
    // with the story below and returned.
    if (target) {
        PlaceEffectOn(effect->GetTransform(), *target, position, child);
    }
    if (endWithStory && ActionStoryEffects::s_addEffectID) {
        ActionStoryEffects::s_addEffectID(effect->Handle());
    }
    return effect;
}

engine::Handle<EffectObjectBase> PlayOrFindCreatureEffect(
    const GameLogic::Creature& creature, std::int32_t accessor, const std::string& guid,
    const std::function<engine::Handle<GameEffects::EffectObject>()>& play,
    const std::function<void(GameEffects::EffectObject&, GameEffectMgr&)>& mark) {
    // Checked before the accessor is looked at, so without a manager neither callback runs.
    const engine::Handle<GameEffectMgr> manager = GameEffectMgr::Instance();
    if (!manager) {
        return nullptr;
    }
    switch (static_cast<eEffectGUIDAccessor>(accessor)) {
        case eEffectGUIDAccessor::Set: {
            const engine::Handle<GameEffects::EffectObject> effect = play();
            if (effect) {
                mark(*effect, *manager);
            }
            return effect;
        }
        // Get never starts an effect; if nothing carries the mark, the handle returned is empty.
        case eEffectGUIDAccessor::Get: {
            engine::Handle<EffectObjectBase> found;
            manager->FindEffectByGUID(creature.objectLookupID(), guid, 0, found);
            return found;
        }
        // None and any unlisted accessor value play the effect without marking it, so a later Get
        // will not find it through this call.
        default:
            return play();
    }
}

// The caller owns the clock and must reset it for each run. The delay has to be exceeded, not just
// reached: with a delay of 1.0 and steps of 0.4 the first two calls return true at 0.4 and 0.8,
// and the third, at 1.2, puts the effect to sleep and returns false.
bool AwaitEffectRemoval(float& passed, float delay, std::int32_t handle) {
    passed += engine::Time::Delta();
    if (passed <= delay) {
        return true;
    }
    SleepEffect(handle);
    return false;
}

engine::Handle<EffectObjectBase> LiveEffect(std::int32_t handle) {
    engine::Handle<EffectObjectBase> effect;
    const engine::Handle<GameEffectMgr> manager = GameEffectMgr::Instance();
    // Handle 0 stands for "no effect" throughout these nodes, so it is never looked up.
    if (handle != 0 && manager) {
        manager->FindEffect(handle, effect);
    }
    return effect;
}

// A handle that is 0 or no longer live is passed over quietly, so callers can use it without
// checking that the effect still runs.
void SleepEffect(std::int32_t handle, bool stopMove) {
    const engine::Handle<EffectObjectBase> effect = LiveEffect(handle);
    if (!effect) {
        return;
    }
    if (stopMove) {
        if (const auto movement = effect->GetComponent<GameEffects::EffectMoveBase>()) {
            movement->Stop();
        }
    }
    effect->RequestSleep(true);
}

void PlaceEffectOn(engine::Transform& effect, engine::Node& target, engine::Vector3 position,
                   const std::string& child) {
    // For an effect that has no parent yet, the position set here becomes its local offset,
    // because KeepLocal preserves the numbers when the parent is set: (0, 2, 0) ends up two units
    // along the parent's own y axis. PlayActionEffectAt uses the opposite order to get a world
    // position. If the named child is not found, the position has still been applied and only the
    // parenting is left out.
    if (position != engine::Vector3(0)) {
        effect.SetPosition(position);
    }
    const engine::Handle<engine::Node> parent =
        child.empty() ? engine::Handle<engine::Node>(&target) : target.FindChild(child);
    if (parent) {
        effect.SetParent(&parent->GetTransform(), engine::Placement::KeepLocal);
    }
}

void PlayEffectBaseAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    Position = record.ReadVector3();
    EffectHPName = record.ReadString();
    DelayRemoveTime = record.ReadFloat();
    RemoveWhenComplete = record.ReadBool();
    EffectLODLevel = record.ReadInt32();
    EffectGUIDAccessor = record.ReadInt32();
    BallisticsName = record.ReadString();
    BallisticsIndex = record.ReadInt32();
}

engine::Handle<EffectObjectBase> PlayEffectBaseAction::FindEffect() const {
    return LiveEffect(EffectHandle());
}

void PlayEffectBaseAction::SleepEffect() const {
    // The qualification is needed: the member of the same name hides the free function, so a plain
    // call with an argument would not compile.
    ActionSystem::SleepEffect(EffectHandle());
}

// The clock restarts even if nothing plays; in that case slot 0 keeps the value it had.
void PlayEffectBaseAction::OnStart() {
    RemoveTimePassed = 0;
    if (const auto effect = PlayActionEffectAt(EffectID(), EffectLODLevel, Position)) {
        SetSharedVariable(0, effect->Handle());
    }
}

ActionStatus PlayEffectBaseAction::OnUpdate() {
    // With no delay, or with removal handed over, the node succeeds at once and the effect plays
    // on.
    if (DelayRemoveTime <= 0 || !OwnsRemoval()) {
        return ActionStatus::Success;
    }
    return AwaitEffectRemoval(RemoveTimePassed, DelayRemoveTime, EffectHandle()) ? ActionStatus::Running
                                                                                 : ActionStatus::Success;
}

// This applies whether or not a delay was set. If the delay has already ended the effect, the
// lookup behind SleepEffect finds nothing and the call has no effect.
void PlayEffectBaseAction::OnActionRunnerComplete() {
    if (RemoveWhenComplete && OwnsRemoval() && EffectHandle() != 0) {
        SleepEffect();
    }
}

void PlayEffectOnSelfActorAction::ReadActionData(ActionData& record) {
    PlayEffectBaseAction::ReadActionData(record);
    IsPositionOnly = record.ReadBool();
    FollowParent = record.ReadBool();
    UnFollowParentWhenComplete = record.ReadBool();
}

void PlayEffectOnSelfActorAction::OnStart() {
    const engine::Handle<GameLogic::Creature> creature = Creature().Object();
    // A creature out of sight plays nothing in this run, and keeps the removal clock where it was.
    if (!creature || creature->IsCulled() || creature->disableEffect) {
        return;
    }
    RemoveTimePassed = 0;
    // Must be cleared before PlayOrFind, whose marking callback may set it again for this run. A
    // value left from an earlier run would stop the node from removing an effect it is responsible
    // for.
    mRemovalHandedOver = false;
    const engine::Handle<EffectObjectBase> effect = PlayOrFind(*creature);
    // The start of an effect may reach a listener that recycles the tree or the creature.
    if (!effect || !Creature().IsVaild()) {
        return;
    }
    SetSharedVariable(0, effect->Handle());
    if (const engine::Handle<GameLogic::IEntityWorld> world = creature->entityWorld()) {
        world->SaveEffectResoure(effect->Handle());
    }
    AttachTo(*effect, *creature);
}

engine::Handle<EffectObjectBase> PlayEffectOnSelfActorAction::PlayOrFind(GameLogic::Creature& creature) {
    // The level of detail comes from the creature here, not from the node's own EffectLODLevel.
    return PlayOrFindCreatureEffect(
        creature, EffectGUIDAccessor, EffectGUID(), [&] { return Play(creature.EffectLODLevel()); },
        [&](GameEffects::EffectObject& effect, GameEffectMgr& manager) {
            // The mark is built from the same lookup id, GUID and 0 that PlayOrFindCreatureEffect
            // searches with for Get. Change both together, or marked effects can no longer be
            // found.
            effect.userID = GameEffectMgr::MarkGUID(creature.objectLookupID(), EffectGUID(), 0);
            // With Set and a delay of 3, the manager gets the 3 seconds and OwnsRemoval turns
            // false, so OnUpdate succeeds at once and completion does not put the effect to sleep.
            // With None or Get, the node itself stays Running for that time.
            if (DelayRemoveTime > 0) {
                manager.StopEffect(effect.Handle(), DelayRemoveTime);
                mRemovalHandedOver = true;
            }
        });
}

// The modes exclude each other in this order: IsPositionOnly wins over FollowParent, and parenting
// is what remains when both are false.
void PlayEffectOnSelfActorAction::AttachTo(EffectObjectBase& effect, GameLogic::Creature& creature) const {
    if (IsPositionOnly) {
        PlaceAt(effect, creature);
        return;
    }
    engine::Transform& transform = effect.GetTransform();
    engine::Transform& body = creature.ThisTransform();
    // The creature's pose is copied first, so the effect starts in the right place and stays there
    // if no movement can be added. Position and EffectHPName play no part in this mode.
    if (FollowParent) {
        transform.SetPosition(body.Position());
        transform.SetRotation(body.Rotation());
        GameEffectMgr::Detaching(transform);
        Follow(effect, creature);
        return;
    }
    engine::Handle<engine::Transform> parent;
    if (!EffectHPName.empty()) {
        if (const engine::Handle<ActorSystem::Actor> actor = creature.actor()) {
            parent = actor->GetAttachmentPoint(EffectHPName, false);
        }
    }
    // An unnamed or unknown attachment point falls back to the creature's own transform. KeepLocal
    // preserves the effect's local rotation, and the next line then replaces its local position.
    transform.SetParent(parent ? parent : engine::Handle<engine::Transform>(&body),
                        engine::Placement::KeepLocal);
    transform.SetLocalPosition(Position);
}

void PlayEffectOnSelfActorAction::PlaceAt(EffectObjectBase& effect, GameLogic::Creature& creature) const {
    engine::Transform& transform = effect.GetTransform();
    engine::Transform& body = creature.ThisTransform();
    engine::Handle<engine::Transform> point;
    if (!EffectHPName.empty()) {
        if (const engine::Handle<ActorSystem::Actor> actor = creature.actor()) {
            point = actor->GetAttachmentPoint(EffectHPName, false);
        }
    }
    const engine::Vector3 base = point ? point->Position() : body.Position();
    // The offset is turned with the creature, so it keeps its meaning relative to the way the
    // creature faces. With a base of (10, 0, 5), an offset of (0, 0, 2) and a half turn about the
    // y axis, the effect lands at (10, 0, 3).
    transform.SetPosition(base + body.LocalRotation() * Position);
    transform.SetRotation(body.Rotation());
    GameEffectMgr::Detaching(transform);
    if (point) {
        return;
    }
    // Without a hard point the effect stands on the ground under it, tilted with the slope.
    const engine::Vector3 at = transform.Position();
    if (const std::optional<engine::RaycastHit> hit =
            AStarPathFinder::GridMap::Instance().DetectGroundRaycastHit(at.x, at.z)) {
        // The tilt is multiplied from the left, so it acts in world space on top of the creature's
        // rotation and keeps its heading. Only the rotation changes, not the height, and without a
        // hit the creature's rotation stands.
        transform.SetRotation(engine::FromToRotation(transform.Up(), hit->normal) * transform.Rotation());
    }
}

void FollowCreature(EffectObjectBase& effect, GameLogic::Creature& creature,
                    const std::string& ballisticsName, std::int32_t ballisticsIndex, std::string_view who) {
    // An empty name selects the simple attach movement, and ballisticsIndex is then ignored.
    const bool plain = ballisticsName.empty();
    const engine::Handle<GameEffects::EffectMoveBase> movement =
        effect.AddAttachMovement(plain ? GameEffects::EffectMoveType::eEffectMoveAttach
                                       : GameEffects::EffectMoveType::eEffectMovePathAttach);
    if (!movement) {
        return;
    }
    if (!plain) {
        if (const auto config = GameEffects::EffectBallisticsManager::Instance().Find(ballisticsName)) {
            movement->Accept(config, ballisticsIndex);
        } else {
            engine::LogWarning("{0}: no ballistics named \"{1}\"; the effect follows plainly", who,
                               ballisticsName);
        }
    }
    movement->SetTracing(GameLogic::MoveTargetOf(creature.ThisWeakPtr()));
}

void PlayEffectOnSelfActorAction::Follow(EffectObjectBase& effect, GameLogic::Creature& creature) const {
    FollowCreature(effect, creature, BallisticsName, BallisticsIndex, KindName());
}

void PlayEffectOnSelfActorAction::OnActionRunnerComplete() {
    // The base may put the effect to sleep first, which is why the effect is looked up afresh
    // below rather than assumed to be live.
    PlayEffectBaseAction::OnActionRunnerComplete();
    if (!UnFollowParentWhenComplete) {
        return;
    }
    const engine::Handle<EffectObjectBase> effect = FindEffect();
    if (!effect) {
        return;
    }
    // Undoes what AttachTo set up: a following effect is tied to the creature by a movement, a
    // parented one by its transform.
    if (FollowParent) {
        effect->DettachMovement();
    } else {
        GameEffectMgr::Detaching(effect->GetTransform());
    }
}

void PlayEffectOnGameObjectAction::ReadActionData(ActionData& record) {
    PlayEffectBaseAction::ReadActionData(record);
    needRemove = record.ReadBool();
}

// The target comes from slot 3, and EffectGUIDAccessor is not consulted, so this node always plays
// a new effect. Story registration through needRemove comes on top of the inherited delay and
// completion rules and does not replace them.
void PlayEffectOnGameObjectAction::OnStart() {
    RemoveTimePassed = 0;
    if (const auto effect =
            PlayActionEffectOn(EffectID(), EffectLODLevel, GetSharedVariable<GameObjectRef>(3), Position,
                               EffectHPName, needRemove)) {
        SetSharedVariable(0, effect->Handle());
    }
}

void StopEffectAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    RemoveWhenComplete = record.ReadBool(true);
    StopMoveEffect = record.ReadBool();
}

ActionStatus StopEffectAction::OnUpdate() {
    Stop();
    return ActionStatus::Success;
}

void StopEffectAction::OnActionRunnerComplete() {
    if (RemoveWhenComplete) {
        Stop();
    }
}

// Clearing the slot makes the second call at completion return early, unless a new handle was
// written in between. For example, handle 17 is put to sleep in the update and the slot becomes 0;
// if a play node then writes 18, completion puts 18 to sleep too.
void StopEffectAction::Stop() {
    const std::int32_t handle = GetSharedVariable<std::int32_t>(0);
    if (handle == 0) {
        return;
    }
    SleepEffect(handle, StopMoveEffect);
    SetSharedVariable(0, std::int32_t{0});
}

void RunEffectAnimatorAction::ReadActionData(ActionData& record) {
    Action::ReadActionData(record);
    isTrigger = record.ReadBool();
}

// Slot 1 holds the animator state here, not an effect id as in the play nodes. OnStart is empty,
// so running the node again does not set the state again, and an effect that is not live at this
// moment is skipped without a log entry.
void RunEffectAnimatorAction::OnAwake() {
    if (const engine::Handle<EffectObjectBase> effect = LiveEffect(GetSharedVariable<std::int32_t>(0))) {
        effect->SetAnimatorState(GetSharedVariable<std::int32_t>(1), isTrigger);
    }
}

}  // namespace ActionSystem

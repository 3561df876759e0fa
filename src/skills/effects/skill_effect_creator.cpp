/*
 * Plays the visual side of a skill action: the cast or flying effect, then the reactions and
 * effects on whoever is hit. The two entry points differ in where the targets come from: one
 * receives a list, the other looks them up in the scene history. Both lead to PlayActionEffect,
 * which either places a still effect or launches a moving one whose callbacks play the hit or
 * arrival effects later. Its result tells the caller who plays the hits: true means a still effect
 * was handled and the caller must do it, false means it must not. Creatures can vanish along the
 * way, so weak pointers are checked again after steps that may run other code.
 */
#include "skills/effects/skill_effect_creator.h"

#include <memory>
#include <optional>

#include "config/models/skill_model.h"
#include "config/rows/combat/skill_rows.h"
#include "effects/effect_move_base.h"
#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "effects/movement/effect_move_creator.h"
#include "effects/states/state_effect_manager.h"
#include "engine/base/random.h"
#include "engine/math/rotation.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/creature/creature_move_target.h"
#include "entity/manager/entity_lookup.h"
#include "script/facades/scene/scene_history.h"

namespace GameState::Effect {

using ConfigData::eSkillRangeCenter;
using GameEffects::EffectObject;
using GameEffects::GameEffectMgr;
using GameLogic::Creature;

namespace {

// Row distances and speeds are stored in hundredths: a distance of 500 becomes 5 scene units and a
// flySpeed of 1000 becomes 10 units per second.
constexpr float kToMetre = 0.01f;
/// Effects of the hit lists play on layer 0.
constexpr int kHitLayer = 0;
// Converted to an EffectMoveType when a hit effect is attached to the creature it follows.
constexpr int kAttachMovement = 6;

struct Spawn {
    static constexpr auto kEnd = GameEffects::eParticleLifeEndEvent::eDestroy;
    static constexpr auto kPriority = GameEffectMgr::Priority::eMid;
};

// Gives a null handle when there is no effect manager, so callers can treat that like an effect
// that failed to play.
engine::Handle<EffectObject> Play(int id, std::uint8_t lod, engine::Vector3 pos, int layer) {
    const engine::Handle<GameEffectMgr> effects = GameEffectMgr::Instance();
    return effects ? effects->PlayEffect(id, lod, pos, layer, Spawn::kEnd, {}, true, Spawn::kPriority)
                   : nullptr;
}

engine::Handle<EffectObject> Play(int id, std::uint8_t lod, engine::Vector3 pos, engine::Quaternion rot,
                                  int layer) {
    const engine::Handle<GameEffectMgr> effects = GameEffectMgr::Instance();
    return effects ? effects->PlayEffect(id, lod, pos, rot, layer, Spawn::kEnd, {}, true, Spawn::kPriority)
                   : nullptr;
}

int LayerOf(const Framework::EntityLookup& lookup) {
    return lookup.GetNode().Layer();
}

// The caller chooses the height to use where the ray finds no ground.
float GroundHeight(const Framework::EntityLookup& lookup, float x, float z, float otherwise) {
    engine::RaycastHit hit;
    return lookup.DetectGroundRaycastHit(x, z, hit) ? hit.point.y : otherwise;
}

// The direction is in degrees, measured from the z axis towards the x axis: 0 gives (0, 0, 1) and
// 90 gives (1, 0, 0).
engine::Vector3 Forward(const Creature& creature) {
    const float yaw = glm::radians(creature.Dir());
    return {std::sin(yaw), 0, std::cos(yaw)};
}

/// The action's start offset, turned into the creature's facing.
engine::Vector3 StartOffset(const Creature& creature, const ConfigData::skillaction& action) {
    return engine::LookRotation(Forward(creature)) * action.startPos;
}

// Returns null for a creature that is gone, so one test covers both an empty pointer and an
// expired one.
Creature* Live(const CreaturePtr& pointer) {
    return pointer.IsVaild() ? pointer.Object().Get() : nullptr;
}

/// What the movement callbacks of one played effect share.
struct ActionRecord {
    CreaturePtr destination;
    engine::Handle<GameEffects::EffectObjectBase> effect;
    std::int64_t source = 0;
    // No value, rather than an empty list, marks that there is nothing to play. The callbacks rely
    // on this to fall back from one list to the other.
    std::optional<std::vector<int>> hits;
    std::optional<std::vector<int>> arrivals;
    int skill_id = 0;
    engine::Handle<Framework::EntityLookup> lookup;
    // Set when an action that needs a target was launched without one. It lets the timeout play
    // the hit effects, since no collision can happen.
    bool needTargetButNotTarget = false;
};

std::optional<std::vector<int>> ListOrNone(const std::vector<int>& list) {
    return list.empty() ? std::nullopt : std::optional<std::vector<int>>(list);
}

// Puts the flying effect to rest, if it still exists.
void Sleep(const ActionRecord& record) {
    if (GameEffects::EffectObjectBase* effect = record.effect.Get()) {
        effect->RequestSleep(true);
    }
}

}  // namespace

// Chooses how many effects to play and between which points, from the action's direction, range
// centre and target list. When effects are played per target, each launch gets the target's index
// in the full list, so a target that cannot be found leaves a gap and does not shift the others.
void SkillEffectCreator::PlaySkillActionEffectWithHitEffect(Creature& src, int skillID, int actionID, float x,
                                                            float z, const std::vector<std::int64_t>& targets,
                                                            Framework::EntityLookup& lookup) {
    if (src.IsCulled() || src.disableEffect) {
        return;
    }
    const ConfigData::SkillModel& model = ConfigData::SkillModel::Instance();
    const ConfigData::skillaction* action = model.GetSkillAction(actionID);
    if (!action) {
        return;
    }
    // An action without an effect of its own can still make its targets react, and needs no skill
    // row for that.
    if (action->effid.empty()) {
        PlayHitEffectOnly(src, *action, targets, lookup);
        return;
    }
    const CreaturePtr caster = src.ThisWeakPtr();
    const ConfigData::skillconfig* skill = model.GetSkill(skillID);
    if (!skill) {
        return;
    }
    const int count = static_cast<int>(targets.size());
    // A reversed action starts at each target and travels to the caster, so the two creatures swap
    // places in the call.
    if (action->effact_reverse) {
        for (int i = 0; i < count; ++i) {
            if (Creature* target = lookup.Entities().Find(targets[static_cast<std::size_t>(i)])) {
                target->SetLastSkillUseOnMe(src.Handle(), skillID, actionID, x, z);
                PlaySkillActionEffect_Impl(target->ThisWeakPtr(), caster, *skill, *action, x, z, false,
                                           lookup, i, count);
            }
        }
        return;
    }
    const eSkillRangeCenter center = action->rangeCenter;
    if (center == eSkillRangeCenter::eSelfPos) {
        // A negative x stands for "no point given", and the caster's own position takes its place.
        if (x < 0) {
            const engine::Vector3 position = src.GetPosition3D();
            x = position.x;
            z = position.z;
        }
    } else if (center == eSkillRangeCenter::ePos || center == eSkillRangeCenter::eTargetPos) {
        // One launch per projectile, with its index and the total passed on so the movement can
        // tell them apart. A count of 0 falls through to the single launch at the end of the
        // method.
        if (action->ballistics_count != 0) {
            for (int index = 0; index < action->ballistics_count; ++index) {
                // The hits are played here only when the effect stood still; a moving one plays
                // them from its callbacks. The caster is checked again because playing an effect
                // may have removed it, and src would then be a dead reference.
                if (PlaySkillActionEffect_Impl(caster, CreaturePtr::emptyptr, *skill, *action, x, z, true,
                                               lookup, index, action->ballistics_count) &&
                    caster.IsVaild()) {
                    PlayHitEffectOnly(src, *action, targets, lookup);
                }
            }
            return;
        }
    } else {
        if (!targets.empty()) {
            for (int i = 0; i < count; ++i) {
                if (Creature* target = lookup.Entities().Find(targets[static_cast<std::size_t>(i)])) {
                    target->SetLastSkillUseOnMe(src.Handle(), skillID, actionID, x, z);
                    PlaySkillActionEffect_Impl(caster, target->ThisWeakPtr(), *skill, *action, x, z, false,
                                               lookup, i, count);
                }
            }
            return;
        }
        // Without targets the action is dropped unless the skill allows an empty cast. It is then
        // aimed straight ahead of the caster: a distance of 800 puts the point 8 units in front.
        if (skill->runActionWhenNoTarget < 1) {
            return;
        }
        const engine::Vector3 point =
            src.GetPosition3D() + Forward(src) * (static_cast<float>(action->distance) * kToMetre);
        PlaySkillActionEffect_Impl(caster, CreaturePtr::emptyptr, *skill, *action, point.x, point.z, true,
                                   lookup, 0, 0);
        return;
    }
    if (PlaySkillActionEffect_Impl(caster, CreaturePtr::emptyptr, *skill, *action, x, z, true, lookup, 0,
                                   0) &&
        caster.IsVaild()) {
        PlayHitEffectOnly(src, *action, targets, lookup);
    }
}

// Plays the action at a point without being given a target list. For a moving effect, the
// creatures that the scene history holds for this caster, skill and action then react at once,
// without waiting for the effect to arrive.
void SkillEffectCreator::PlaySkillActionEffect(Creature& src, int skillID, int actionID, float x, float z,
                                               Framework::EntityLookup& lookup) {
    if (src.IsCulled() || src.disableEffect) {
        return;
    }
    const ConfigData::SkillModel& model = ConfigData::SkillModel::Instance();
    const ConfigData::skillaction* action = model.GetSkillAction(actionID);
    const ConfigData::skillconfig* skill = model.GetSkill(skillID);
    if (!action || action->effid.empty() || !skill) {
        return;
    }
    const bool moving = !action->effact.empty() || !action->ballistics.empty();
    const CreaturePtr caster = src.ThisWeakPtr();
    // Read before the effects are played, because the history lookup afterwards must not depend on
    // src still being alive.
    const std::int64_t source = src.Handle();
    if (action->ballistics_count != 0) {
        for (int index = 0; index < action->ballistics_count; ++index) {
            // The last argument limits the arrival effects to the first ballistics_arrive_count
            // projectiles.
            PlayActionEffect(caster, CreaturePtr::emptyptr, *skill, *action, x, z, true, lookup, index,
                             action->ballistics_count, true);
        }
    } else {
        PlaySkillActionEffect_Impl(caster, CreaturePtr::emptyptr, *skill, *action, x, z, true, lookup, 0, 0);
    }
    if (!moving || (action->hitact.empty() && action->hiteff.empty())) {
        return;
    }
    const engine::Handle<GameLogic::SceneHistory> history = GameLogic::SceneHistory::Instance();
    const GameLogic::SceneHistory::Targets targets =
        history ? history->GetSkillUseHistoryTargets(source, skillID, actionID) : nullptr;
    if (!targets) {
        return;
    }
    // Copied: a hit may reach a script that changes the history.
    const std::vector<std::int64_t> handles = *targets;
    for (const std::int64_t handle : handles) {
        if (Creature* target = lookup.Entities().Find(handle)) {
            PlayHitEffect_Impl(*target, action->hitact, action->hiteff, target->GetHitMassCenter(),
                               target->EffectLODLevel(), 0, caster, lookup);
        }
    }
}

// The unlimited form: every launch made through it keeps its arrival effects.
bool SkillEffectCreator::PlaySkillActionEffect_Impl(const CreaturePtr& srcPtr, const CreaturePtr& dstPtr,
                                                    const ConfigData::skillconfig& config,
                                                    const ConfigData::skillaction& action, float x, float z,
                                                    bool positionOnly, Framework::EntityLookup& lookup,
                                                    int hitindex, int hitcount) {
    return PlayActionEffect(srcPtr, dstPtr, config, action, x, z, positionOnly, lookup, hitindex, hitcount,
                            false);
}

// Launches one effect from srcPtr towards dstPtr or a point, or hands over to the still version
// when the action has no movement. Past that branch the result is false whether the launch worked
// or not, because the callbacks own the hit effects from there on. The effid list must have at
// least one entry when a new effect is made; both entry points turn an empty one away.
bool SkillEffectCreator::PlayActionEffect(const CreaturePtr& srcPtr, const CreaturePtr& dstPtr,
                                          const ConfigData::skillconfig& config,
                                          const ConfigData::skillaction& action, float x, float z,
                                          bool positionOnly, Framework::EntityLookup& lookup, int hitindex,
                                          int hitcount, bool limitArrivals) {
    Creature* src = Live(srcPtr);
    if (!src) {
        return false;
    }
    if (action.effact.empty() && action.ballistics.empty()) {
        return PlaySkillActionEffect_NonMovement_Impl(*src, dstPtr, action, x, z, lookup);
    }
    const engine::Handle<GameEffectMgr> effects = GameEffectMgr::Instance();
    if (!effects) {
        return false;
    }
    ActionRecord record;
    engine::Vector3 start = src->GetPosition3D();
    if (!action.effpos.empty()) {
        start += StartOffset(*src, action);
    }
    Creature* dst = Live(dstPtr);
    engine::Vector3 end;
    // Three ways to find the end point: the target's position, the point ahead at the start's own
    // height for a cast that lacks its target, or the given point on the ground. If no ground is
    // found, the last uses height 0.
    if (dst && !positionOnly) {
        end = dst->GetPosition3D();
    } else if (!dst && config.runActionWhenNoTarget >= 1 &&
               action.rangeCenter == eSkillRangeCenter::eTarget) {
        record.needTargetButNotTarget = true;
        end = {x, start.y, z};
    } else {
        end = {x, GroundHeight(lookup, x, z, 0), z};
    }

    engine::Handle<GameEffects::EffectObjectBase> effect;
    // An action either makes a new effect or takes over one that an earlier action left under a
    // GUID.
    if (action.get_effect_guid.empty()) {
        engine::Handle<EffectObject> made;
        const GameEffects::EffectInfo* info = effects->AllocEffectObject(action.effid[0], true, made);
        if (!info || !made) {
            return false;
        }
        // The effect is tested again after playing, since it may already be dead or gone by then,
        // and nothing must be attached to it in that case.
        if (!effects->PlayEffect(made, *info, src->EffectLODLevel(), LayerOf(lookup), Spawn::kEnd, {}, true,
                                 Spawn::kPriority) ||
            !made || made->IsDead()) {
            return false;
        }
        // The mark combines the owner, the GUID and the index, the same three values the lookup
        // below uses. A later action can therefore pick up exactly the projectile with its own
        // index.
        if (!action.set_effect_guid.empty()) {
            made->userID = GameEffectMgr::MarkGUID(src->objectLookupID(), action.set_effect_guid, hitindex);
        }
        effect = made;
    } else {
        if (!effects->FindEffectByGUID(src->objectLookupID(), action.get_effect_guid, hitindex, effect) ||
            !effect) {
            return false;
        }
        // The effect may still be following its earlier path, which has to be let go before a new
        // movement is created for it.
        effect->DettachMovement();
    }

    engine::Transform& transform = effect->GetTransform();
    transform.SetPosition(start);
    // The second entry of effid is a facing mode, not an effect. Without a target creature the
    // effect is turned relative to the end point.
    if (action.effid.size() >= 2) {
        const engine::Vector3 from = src->GetPosition3D();
        const engine::Vector3 to = dst ? dst->GetPosition3D() : end;
        if (action.effid[1] == eFaceToCaseter) {
            transform.SetRotation(engine::LookRotation(from - to));
        } else if (action.effid[1] == eFaceToTarget) {
            transform.SetRotation(engine::LookRotation(to - from));
        }
    }

    const float speed = static_cast<float>(action.flySpeed) * kToMetre;
    const GameEffects::EffectMoveTarget target = dst ? GameLogic::MoveTargetOf(dstPtr) : nullptr;
    // Ballistics win over effact when the row has both. Only the ballistic form is also given the
    // source as a creature to track.
    const engine::Handle<GameEffects::EffectMoveBase> movement =
        !action.ballistics.empty()
            ? GameEffects::EffectMoveCreator::Create(*effect, action, start, end,
                                                     GameLogic::MoveTargetOf(srcPtr), target, hitindex,
                                                     hitcount, speed)
            : GameEffects::EffectMoveCreator::Create(*effect, action.effact, start, end, target, hitindex,
                                                     hitcount, speed);

    record.destination = dstPtr;
    record.effect = effect;
    record.source = src->Handle();
    record.hits = ListOrNone(action.hiteff);
    // With ballistics_arrive_count 1 and three limited launches, index 0 keeps its arrival effects
    // and indexes 1 and 2 lose them.
    record.arrivals = limitArrivals && hitindex >= action.ballistics_arrive_count
                          ? std::nullopt
                          : ListOrNone(action.effid_arrive);
    record.skill_id = config.id;
    record.lookup = lookup;

    // When a reversed action is launched per target, src is the creature that was struck. Its hit
    // effects therefore play now, at the start of the flight, and are cleared so the end of the
    // flight cannot repeat them. All these flights end at the same caster, so only index 0 keeps
    // the arrival effects.
    if (action.effact_reverse) {
        if (record.hits) {
            PlayerCollideEffect(*record.hits, src->GetHitMassCenter(), src->EffectLODLevel(), srcPtr, lookup,
                                CreaturePtr::emptyptr);
        }
        record.hits.reset();
        if (hitindex >= 1) {
            record.arrivals.reset();
        }
    }
    if (!movement) {
        return false;
    }
    // Both callbacks share one constant record, which lives as long as either of them does.
    const auto shared = std::make_shared<const ActionRecord>(std::move(record));
    const int delay_fly = action.delayFly;
    if (dst && movement->HasCollisionEvent()) {
        // Taken at launch, because the target may no longer exist when the collision comes.
        const std::uint8_t lod = dst->EffectLODLevel();
        movement->SetOnCollision(
            GameEffects::EffectMoveBase::OnCollision([shared, delay_fly, lod](engine::Vector3 p) {
                // Comes before the scene check, so the effect is put to rest even when the scene
                // has gone.
                Sleep(*shared);
                Framework::EntityLookup* world = shared->lookup.Get();
                if (!world) {
                    return;
                }
                // The fly hit is reported only for a living target and a positive delayFly. The
                // effects below play either way.
                if (Creature* hit = Live(shared->destination); hit && delay_fly > 0) {
                    world->HandleFlyHit(shared->source, engine::Handle<Creature>(*hit),
                                        static_cast<std::uint32_t>(shared->skill_id));
                }
                // Hit effects come first, and arrival effects stand in when the action has none.
                const std::optional<std::vector<int>>& list = shared->hits ? shared->hits : shared->arrivals;
                if (list) {
                    PlayerCollideEffect(*list, p, lod, shared->destination, *world, CreaturePtr::emptyptr);
                }
            }));
    }
    if (movement->HasTimeoutEvent()) {
        const std::uint8_t lod = src->EffectLODLevel();
        movement->SetOnTimeout(GameEffects::EffectMoveBase::OnCollision([shared, lod](engine::Vector3 p) {
            Sleep(*shared);
            Framework::EntityLookup* world = shared->lookup.Get();
            if (!world) {
                return;
            }
            // Arrival effects come first here. The hit effects replace them only for a cast that
            // lacked its target: with hiteff filled and effid_arrive empty, such a cast still
            // shows its impact at the point ahead. A normal miss with no arrival effects shows
            // nothing.
            const std::optional<std::vector<int>>& list =
                shared->arrivals ? shared->arrivals
                                 : (shared->needTargetButNotTarget ? shared->hits : shared->arrivals);
            if (list) {
                PlayerCollideEffect(*list, p, lod, CreaturePtr::emptyptr, *world, CreaturePtr::emptyptr);
            }
        }));
    }
    // Started last, so that a movement which ends right away already has its callbacks.
    movement->Run();
    return false;
}

// Places an effect that does not travel and returns whether it played. An empty effid also counts
// as success, which lets the caller go on to the hit effects.
bool SkillEffectCreator::PlaySkillActionEffect_NonMovement_Impl(Creature& src, const CreaturePtr& dstPtr,
                                                                const ConfigData::skillaction& action,
                                                                float x, float z,
                                                                Framework::EntityLookup& lookup) {
    Creature* dst = Live(dstPtr);
    engine::Vector3 position = src.GetPosition3D();
    switch (action.rangeCenter) {
        // A target that is missing or gone leaves the effect at the caster.
        case eSkillRangeCenter::eTarget:
            if (dst) {
                position = dst->GetPosition3D();
            }
            break;
        case eSkillRangeCenter::ePos:
        case eSkillRangeCenter::eTargetPos:
        case eSkillRangeCenter::eSelfPos:
            position = {x, GroundHeight(lookup, x, z, 0), z};
            break;
        default:
            break;
    }
    if (!action.effpos.empty()) {
        position += StartOffset(src, action);
    }
    if (action.effid.empty()) {
        return true;
    }
    const int layer = LayerOf(lookup);
    // Facing needs both a mode in the second entry and a living target. Otherwise, or with another
    // mode, the effect is played without a rotation.
    if (action.effid.size() >= 2 && dst) {
        const engine::Vector3 towards = dst->GetPosition3D() - src.GetPosition3D();
        if (action.effid[1] == eFaceToTarget) {
            return static_cast<bool>(Play(action.effid[0], src.EffectLODLevel(), position,
                                          engine::LookRotation(engine::Normalized(towards)), layer));
        }
        if (action.effid[1] == eFaceToCaseter) {
            return static_cast<bool>(Play(action.effid[0], src.EffectLODLevel(), position,
                                          engine::LookRotation(engine::Normalized(-towards)), layer));
        }
    }
    return static_cast<bool>(Play(action.effid[0], src.EffectLODLevel(), position, layer));
}

// Makes the listed targets react without any flying effect to report the hit. If the action has a
// fly speed, each reaction is delayed by the time a projectile would need: at flySpeed 1000 a
// target 15 units away reacts after 1.5 seconds.
void SkillEffectCreator::PlayHitEffectOnly(Creature& src, const ConfigData::skillaction& action,
                                           const std::vector<std::int64_t>& targets,
                                           Framework::EntityLookup& lookup) {
    if (action.hiteff.empty() && action.hitact.empty()) {
        return;
    }
    const CreaturePtr caster = src.ThisWeakPtr();
    for (const std::int64_t handle : targets) {
        Creature* target = lookup.Entities().Find(handle);
        if (!target) {
            continue;
        }
        // Taken now and kept for the delayed call as well, so a target that moves in the meantime
        // still gets its hit effect at this spot.
        const engine::Vector3 pos = target->GetHitMassCenter();
        if (action.flySpeed < 1) {
            PlayHitEffect_Impl(*target, action.hitact, action.hiteff, pos, target->EffectLODLevel(), 0,
                               caster, lookup);
            continue;
        }
        const float delay = glm::length(target->GetPosition3D() - src.GetPosition3D()) /
                            (static_cast<float>(action.flySpeed) * kToMetre);
        // Copied into the call: the row's lists, and weak handles of both creatures.
        const CreaturePtr hit = target->ThisWeakPtr();
        const engine::Handle<Framework::EntityLookup> world = lookup;
        lookup.AddDelayCallback(
            delay, engine::Action([hit, caster, world, pos, hitact = action.hitact, hiteff = action.hiteff] {
                Creature* target = Live(hit);
                Framework::EntityLookup* scene = world.Get();
                // Target, scene and caster must all have outlasted the delay; otherwise the hit is
                // dropped without a trace.
                if (!target || !scene || !caster.IsVaild()) {
                    return;
                }
                PlayHitEffect_Impl(*target, hitact, hiteff, pos, target->EffectLODLevel(), 0, caster, *scene);
            }));
    }
}

// Reactions of the body come before the hit effects. They may remove the creature, so it is
// checked again before an effect is tied to it.
void SkillEffectCreator::PlayHitEffect_Impl(Creature& ent, const std::vector<int>& hitact,
                                            const std::vector<int>& hiteff, engine::Vector3 pos,
                                            std::uint8_t EffectLODLevel, int /*actionid*/,
                                            const CreaturePtr& casterPtr, Framework::EntityLookup& lookup) {
    const CreaturePtr self = ent.ThisWeakPtr();
    if (!hitact.empty()) {
        PlayHitAct_Impl(hitact, ent, casterPtr);
    }
    if (!hiteff.empty() && self.IsVaild()) {
        PlayerCollideEffect(hiteff, pos, EffectLODLevel, self, lookup, casterPtr);
    }
}

void SkillEffectCreator::PlayHitAct_Impl(const std::vector<int>& hitact, Creature& cc,
                                         const CreaturePtr& caster) {
    using ConfigData::eEntityType;
    const bool player_hit =
        cc.EntityType() == eEntityType::TYPE_OTHER_PLAYER || cc.EntityType() == eEntityType::TYPE_MAIN_PLAYER;
    // The flash is left out when another player's hit lands on a player, and when the caster is
    // gone. The punch is not bound by this rule and only needs a living caster.
    const bool flash =
        caster.IsVaild() && (!player_hit || caster.EntityType() != eEntityType::TYPE_OTHER_PLAYER);
    const CreaturePtr self = cc.ThisWeakPtr();
    for (const int reaction : hitact) {
        // Checked before every reaction, because the one before it may have removed the creature
        // behind cc.
        if (!self.IsVaild()) {
            return;
        }
        if (reaction == eFlash && flash) {
            cc.stateEffect().EnableHitFlashEffect();
        } else if (reaction == ePunch) {
            if (const Creature* source = Live(caster)) {
                cc.TweenPunch(*source);
            }
        }
    }
}

// Reads param in three shapes: {id} plays the effect plainly, {mode, id} plays it in the given
// mode, and a longer list holds several ids to draw from. A creature that refuses collide effects
// gets none, while an empty entPtr does not block them, which the timeout callback depends on.
void SkillEffectCreator::PlayerCollideEffect(const std::vector<int>& param, engine::Vector3 pos,
                                             std::uint8_t effectLODLevel, const CreaturePtr& entPtr,
                                             Framework::EntityLookup& lookup, const CreaturePtr& casterPtr) {
    if (param.empty() || (entPtr.IsVaild() && !entPtr.IsEnableCollideEffect())) {
        return;
    }
    if (param.size() == 1) {
        Play(param[0], effectLODLevel, pos, kHitLayer);
        return;
    }
    int id = param[1];
    if (param.size() > 2) {
        // The last entry is never drawn.
        const int last = static_cast<int>(param.size()) - 2;
        // The upper bound is exclusive. For {mode, 11, 12, 13}, last is 2 and the index is 1 or 2,
        // giving 11 or 12; for {mode, 11, 12} it is always 11.
        id = param[static_cast<std::size_t>(engine::Random::Range(1, last + 1))];
    }
    // An id of 0 in the list is a valid draw that shows nothing.
    if (id == 0) {
        return;
    }
    switch (param[0]) {
        case eHitFaceToCaseter:
            if (const engine::Handle<EffectObject> effect = Play(id, effectLODLevel, pos, kHitLayer)) {
                if (const Creature* caster = Live(casterPtr)) {
                    const engine::Vector3 at = caster->GetPosition3D();
                    // Looks at the caster from its own height, so the effect turns sideways but
                    // never tilts. Without a living caster, as in calls from the movement
                    // callbacks, it keeps the rotation it was played with.
                    effect->GetTransform().LookAt({at.x, pos.y, at.z});
                }
            }
            break;
        case eFollowGroundNoRotation:
            // There must be a creature to follow. Without one this mode plays nothing at all, not
            // even a still effect.
            if (entPtr.IsVaild()) {
                if (const engine::Handle<EffectObject> effect = Play(id, effectLODLevel, pos, kHitLayer)) {
                    if (const engine::Handle<GameEffects::EffectMoveBase> attach = effect->AddAttachMovement(
                            static_cast<GameEffects::EffectMoveType>(kAttachMovement))) {
                        // Set before Run, so the effect follows the creature's position from the
                        // start without turning with it.
                        attach->SetSupportRotation(false);
                        attach->SetTracing(GameLogic::MoveTargetOf(entPtr));
                        attach->Run();
                    }
                }
            }
            break;
        case eGround:
            // Drops the effect to the ground below the hit, or leaves it at the hit's height when
            // no ground is found.
            Play(id, effectLODLevel, {pos.x, GroundHeight(lookup, pos.x, pos.z, pos.y), pos.z}, kHitLayer);
            break;
        default:
            Play(id, effectLODLevel, pos, kHitLayer);
            break;
    }
}

}  // namespace GameState::Effect

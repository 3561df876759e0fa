/*
 * Predicts what a cast will do: where the creature ends up, whom the skill hits and which ground
 * warnings appear. DoParseMoveConfig picks a direction and DoParseMoveSkill turns it into a
 * reachable destination, left in the move fields and, for casts that follow their move, in
 * castPos. DoCollideBySkill chooses the centre of the skill's range and hands it to DoCollideSelf,
 * which either picks a target or fills mTargets, depending on the retarget flag. Several helpers
 * dereference mCreature, mConfig and mAction unchecked, so their callers have to test them. Row
 * distances are centimetres and become metres here.
 */
#include <cmath>

#include "config/models/skill_model.h"
#include "engine/base/log.h"
#include "engine/math/shapes.h"
#include "engine/physics/physics.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "scene/helpers/map_helper.h"
#include "scene/loading/scene_default.h"
#include "script/facades/option_interface.h"
#include "skills/commands/cast_skill_command.h"
#include "skills/skill_control.h"

namespace GameLogic {

using ConfigData::eSkillConfigRangeType;
using ConfigData::eSkillMovePass;
using ConfigData::eSkillMoveType;
using ConfigData::eSkillRangeCenter;

namespace {

/// The walkability radius of a terrain-pass destination.
constexpr float kTerrainPassRadius = 0.25f;
/// Metres a blocked terrain-pass destination steps back toward the start per test.
constexpr float kTerrainPassStep = 1;
/// Ground distance below which a grid walk counts as not moving.
constexpr float kMinGridMove = 0.05f;
/// Kept between two creatures when one stops in front of the other.
constexpr float kActorPassGap = 0.25f;
/// The target team of the cast's own warning areas.
constexpr int kAlarmTargetTeam = 2;

// Dir() is in degrees, with 0 looking along +z: 90 gives (1, 0, 0). The result has length 1 and no
// height.
engine::Vector3 Facing(const Creature& creature) {
    const float yaw = glm::radians(creature.Dir());
    return {std::sin(yaw), 0, std::cos(yaw)};
}

/// Centimetres of a range parameter in metres; a missing entry is 0.
float RangeMetres(const ConfigData::skillaction& action, std::size_t index) {
    return index < action.RangeParam.size() ? static_cast<float>(action.RangeParam[index]) * 0.01f : 0;
}

int RangeDegrees(const ConfigData::skillaction& action, std::size_t index) {
    return index < action.RangeParam.size() ? action.RangeParam[index] : 0;
}

float GroundDistance(engine::Vector3 a, engine::Vector3 b) {
    return glm::length(engine::Flattened(a) - engine::Flattened(b));
}

engine::Vector3 OnGround(const Creature& creature, float x, float z) {
    float height = creature.GetPosition3D().y;
    creature.DetectGround(x, z, height);
    return {x, height, z};
}

}  // namespace

void CastSkillCommand::DoParseMoveConfig() {
    Creature* creature = mCreature.Get();
    if (!mConfig || !creature || mConfig->moveDis == 0) {
        return;
    }
    // The facing serves eTargetORPos casts whose target is unset or not found; eTarget casts give
    // up the move instead.
    engine::Vector3 direction = Facing(*creature);
    const eSkillMoveType type = mConfig->moveType;
    if (type == eSkillMoveType::eTargetORPos || type == eSkillMoveType::eTarget) {
        if (mTargetHandle != 0) {
            if (const Creature* target = EntityManager::FindInWorld(mTargetHandle).Get()) {
                direction = engine::Normalized(target->GetPosition3D() - castPos);
            } else if (type == eSkillMoveType::eTarget) {
                engine::LogWarning("目标已经丢失,设置位移必须要有目标");
                return;
            }
        } else if (type == eSkillMoveType::eTarget) {
            engine::LogWarning("没有设置目标,设置位移必须要有目标");
            return;
        }
    }
    // A moveDis of 350 becomes 3.5 m, and -200 becomes -2 m, which DoParseMoveSkill reads as 2 m
    // the other way, so away from a target.
    DoParseMoveSkill(direction, static_cast<float>(mConfig->moveDis) * TOMETER);
}

void CastSkillCommand::DoParseMoveSkill(engine::Vector3 forward, float moveDis) {
    Creature& creature = *mCreature;
    const engine::Vector3 start = creature.GetPosition3D();
    if (moveDis < 0) {
        forward = -forward;
        moveDis = -moveDis;
    }
    std::optional<engine::Vector3> destination;
    if (mConfig->movePass == eSkillMovePass::ePassTerrain) {
        engine::Vector3 end = start + forward * moveDis;
        const engine::Ray ray{start, forward};
        const int walls = SceneMap::SceneDefault::MaskOf(SceneMap::SceneDefault::LAYER_WALL);
        // A wall shortens the move: the end becomes the hit point and moveDis the distance to it,
        // which also bounds the step-back below.
        if (const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(ray, moveDis, walls)) {
            end = hit->point;
            moveDis = hit->distance;
        }
        // Only the landing point is tested, for walkability and for its height against the start;
        // what lies between them matters only if the wall ray hits it.
        const auto accepted = [&start](engine::Vector3 point) {
            return Helpers::MapHelper::CanMove(point, kTerrainPassRadius) &&
                   Helpers::MapHelper::DifferHeight(engine::Flattened(start), engine::Flattened(point),
                                                    GameLogic::OptionInterface::Skill_ShiftMoveHeight) <= 0;
        };
        if (accepted(end)) {
            destination = end;
        } else if (moveDis > 1) {
            // Steps back 1 m at a time and stops short of the start. For 3.5 m the candidates lie
            // at 2.5, 1.5 and 0.5 m; for exactly 3 m, at 2 and 1 m. The first accepted one, and so
            // the farthest, wins.
            for (int steps = 0; steps + 1 < moveDis && !destination;) {
                ++steps;
                const engine::Vector3 candidate =
                    end - forward * (kTerrainPassStep * static_cast<float>(steps));
                if (accepted(candidate)) {
                    destination = candidate;
                }
            }
        }
    } else {
        engine::Vector3 end{0, 0, 0};
        // The grid walk reports how far the creature gets; a walk of 5 cm or less is dropped, so
        // no move is started that goes nowhere.
        if (Helpers::MapHelper::GridPathOnDirection(start, forward, moveDis, end) &&
            GroundDistance(start, end) > kMinGridMove) {
            const float distance = GroundDistance(start, end);
            float x = 0;
            float z = 0;
            bool swept = false;
            switch (mConfig->movePass) {
                case eSkillMovePass::ePassActorButTarget:
                    swept = mTargetHandle == 0
                                ? creature.RayCastForward(forward, distance, x, z)
                                : creature.RayCastForwardButTarget(mTargetHandle, forward, distance, x, z);
                    break;
                case eSkillMovePass::ePassActor:
                    if (const Creature* other = creature.RayCastPosition(end)) {
                        // Stops in front of the creature at the end point. With its centre 5 m
                        // away and radii of 0.5 and 0.75 m, 5 - 0.5 - 0.75 - 0.25 leaves 3.5 m,
                        // and the walk is done again for that length. With no room left there is
                        // no move.
                        const float room = GroundDistance(start, other->GetPosition3D()) -
                                           creature.CollisionRadius() - other->CollisionRadius() -
                                           kActorPassGap;
                        engine::Vector3 short_end{0, 0, 0};
                        if (room > 0 &&
                            Helpers::MapHelper::GridPathOnDirection(start, forward, room, short_end)) {
                            swept = true;
                            x = short_end.x;
                            z = short_end.z;
                        }
                    } else {
                        swept = true;
                        x = end.x;
                        z = end.z;
                    }
                    break;
                default:
                    swept = creature.RayCastForward(forward, distance, x, z);
                    break;
            }
            if (swept) {
                // The height is left at 0 because only x and z are taken over below; OnGround and
                // WriteMoveTo look up the height themselves.
                destination = engine::Vector3(x, 0, z);
            }
        }
    }
    // mIsMoving is not touched here, so it stays false when DoParseConfig has just cleared it.
    if (!destination) {
        return;
    }
    mIsMoving = true;
    mMovePositionX = destination->x;
    mMovePositionZ = destination->z;
    // Casts made after the move take effect at the landing point, so later uses of castPos start
    // there instead of at the old position.
    if (mConfig->moveOpp == ConfigData::eSkillMoveOpp::eCastAfterMove) {
        castPos = OnGround(creature, mMovePositionX, mMovePositionZ);
    }
}

void CastSkillCommand::DoParseRush(engine::Vector3 forward, float moveDis) {
    Creature& creature = *mCreature;
    const engine::Vector3 start = creature.GetPosition3D();
    // A given point only sets the direction; the length remains moveDis even if the point is
    // nearer. Using the start's height keeps the direction level.
    if (mTargetPositionX > 0) {
        forward = engine::Normalized(engine::Vector3(mTargetPositionX, start.y, mTargetPositionZ) - start);
    }
    engine::Vector3 end{0, 0, 0};
    if (Helpers::MapHelper::GridPathOnDirection(start, forward, moveDis, end)) {
        mIsMoving = true;
        mMovePositionX = end.x;
        mMovePositionZ = end.z;
        castPos = OnGround(creature, end.x, end.z);
    }
}

// With Retarget the call looks for a target to aim at; without it, it collects the creatures hit.
// The row's rangeCenter decides whether basePos is kept, shifted forward or replaced by the
// target's position. Without an action nothing happens, not even a warning.
void CastSkillCommand::DoCollideBySkill(engine::Vector3 basePos, bool Retarget) {
    Creature* creature = mCreature.Get();
    if (!mAction || !creature) {
        return;
    }
    engine::Vector3 base = basePos;
    const Creature* target = EntityManager::FindInWorld(mTargetHandle).Get();
    switch (mAction->rangeCenter) {
        case eSkillRangeCenter::eTarget:
            if (Retarget) {
                if (mTargetHandle == 0) {
                    DoCollideSelf(base, Retarget);
                }
            } else {
                if (target) {
                    base = target->GetPosition3D();
                }
                DoCollideSelf(base, Retarget);
            }
            break;
        case eSkillRangeCenter::eSelf:
            if (mAction->centerOffset > 0) {
                base = basePos + Facing(*creature) * (static_cast<float>(mAction->centerOffset) * TOMETER);
            }
            mTargetPositionX = base.x;
            mTargetPositionZ = base.z;
            DoCollideSelf(base, Retarget);
            break;
        case eSkillRangeCenter::ePos:
            if (target) {
                base = target->GetPosition3D();
            }
            DoCollideSelf(base, Retarget);
            // Tested after DoCollideSelf, because a successful search sets mTargetHandle; the
            // point is stored only when there is still no target.
            if (mTargetHandle == 0) {
                mTargetPositionX = base.x;
                mTargetPositionZ = base.z;
            }
            break;
        case eSkillRangeCenter::eTargetPos:
            if (target) {
                const engine::Vector3 ground =
                    OnGround(*creature, target->GetPosition3D().x, target->GetPosition3D().z);
                mTargetPositionX = ground.x;
                mTargetPositionZ = ground.z;
            }
            break;
        default:
            break;
    }
    ShowSkillAlarm(base);
}

void CastSkillCommand::DoCollideSelf(engine::Vector3 base, bool retarget) {
    Creature& creature = *mCreature;
    std::uint32_t camps = 0;
    if (mConfig->IsHarmSkill) {
        // Harm skills look among enemy camps, others among friendly ones. An empty enemy mask is
        // only logged, and the test goes on with it.
        camps = ConfigData::EntityDefines::GetEntityEnemyCamp(creature.CampValue());
        if (camps == 0) {
            engine::LogWarning("{0} has not enemy", creature.Handle());
        }
    } else {
        camps = ConfigData::EntityDefines::GetEntityFriendlyCamp(creature.CampValue());
    }
    const engine::Handle<ActorEasyCollider2D> collider =
        creature.EasyCollider() ? creature.EasyCollider() : creature.InitActorEasyCollider2D();
    if (!collider) {
        return;
    }
    const auto mask = static_cast<std::int32_t>(camps);
    // Only harm skills ask the collider to leave the caster out, so a friendly skill can reach its
    // own caster.
    const bool ignore_self = mConfig->IsHarmSkill;
    const auto collide = [&](ColliderType what, std::int32_t sortType) {
        mTargets.clear();
        collider->DoCollide(what, mask, sortType, mTargets, true, ignore_self, mAction->targetMax);
    };
    constexpr std::int32_t kUnsorted = 0;
    const std::int32_t nearest = ActorEasyCollider2D::kSortByDistance;
    switch (mAction->rangeType) {
        case eSkillConfigRangeType::RANGE_TYPE_TARGET_SINGLE:
            if (retarget) {
                collider->SetCircleCollider(base, static_cast<float>(mAction->distance) * TOMETER);
                collide(ColliderType::eCircle, nearest);
            }
            break;
        case eSkillConfigRangeType::RANGE_TYPE_RECT:
            if (retarget) {
                collider->SetCircleCollider(base, RangeMetres(*mAction, 1));
                collide(ColliderType::eCircle, nearest);
            } else {
                // [length, width]: the data have always been written in this order.
                collider->SetRectangleForward(base, RangeMetres(*mAction, 1), RangeMetres(*mAction, 0));
                collide(ColliderType::eRect, kUnsorted);
            }
            break;
        case eSkillConfigRangeType::RANGE_TYPE_FAN:
            if (retarget) {
                // The search takes the full circle, since the creature is turned to its find
                // afterwards; the hit test uses the fan. Parameters of 500 and 90 mean 5 m and 90
                // degrees.
                collider->SetCircleCollider(base, RangeMetres(*mAction, 0));
                collide(ColliderType::eCircle, nearest);
            } else {
                collider->SetFanColliderForward(base, RangeMetres(*mAction, 0),
                                                static_cast<float>(RangeDegrees(*mAction, 1)));
                collide(ColliderType::eFan, kUnsorted);
            }
            break;
        case eSkillConfigRangeType::RANGE_TYPE_CIRCLE:
            collider->SetCircleCollider(base, RangeMetres(*mAction, 0));
            collide(ColliderType::eCircle, kUnsorted);
            break;
        case eSkillConfigRangeType::RANGE_TYPE_TARGET_POS:
            if (const Creature* target = EntityManager::FindInWorld(mTargetHandle).Get()) {
                const engine::Vector3 ground =
                    OnGround(creature, target->GetPosition3D().x, target->GetPosition3D().z);
                mTargetPositionX = ground.x;
                mTargetPositionZ = ground.z;
            }
            return;
        default:
            return;
    }
    if (!retarget || mTargets.empty()) {
        return;
    }
    // Copied before the list is emptied: the finds of a search are candidates, not hits, and must
    // not show up in Targets().
    const engine::Handle<Creature> picked = mTargets.front().entity;
    mTargets.clear();
    if (!picked) {
        return;
    }
    mTargetHandle = picked->Handle();
    creature.FaceToEntityNow(mTargetHandle);
    // An existing selection of the creature is respected; the found target becomes the current one
    // only when there is none.
    if (!creature.CurrentTarget()) {
        creature.SetCurrentTarget(picked, true);
    }
}

void CastSkillCommand::DOSKillAlarm() {
    const Creature* creature = mCreature.Get();
    if (!mConfig || !creature || mConfig->alarmRegion.empty()) {
        return;
    }
    engine::Vector3 base = creature->GetPosition3D();
    // Uses the same forward shift as the eSelf case of DoCollideBySkill: an offset of 150 puts the
    // centre 1.5 m ahead of the creature.
    if (mAction && mAction->rangeCenter == eSkillRangeCenter::eSelf && mAction->centerOffset > 0) {
        base += Facing(*creature) * (static_cast<float>(mAction->centerOffset) * TOMETER);
    }
    ShowSkillAlarm(base);
}

void CastSkillCommand::ShowSkillAlarm(engine::Vector3 base) const {
    const Creature* creature = mCreature.Get();
    if (!mConfig || !creature || mConfig->alarmRegion.empty()) {
        return;
    }
    const float direction = creature->Dir();
    // A single region is drawn with the action's data, where mAction may be null; several regions
    // go through the list overload, which gets no action.
    if (mConfig->alarmRegion.size() == 1) {
        GameState::SkillControl::CreateAlarmRegion(mAction, mConfig->alarmRegion.front(), base, direction,
                                                   kAlarmTargetTeam);
    } else {
        GameState::SkillControl::CreateAlarmRegion(mConfig->alarmRegion, base, direction, kAlarmTargetTeam);
    }
}

}  // namespace GameLogic

/*
 * Finds the actors around a creature with sphere overlaps and casts on the actor layer, and runs
 * its ground alarm and the punch shake of its model. Each query switches the creature's own
 * capsule off just for the physics calls. The forward casts answer false with x and z at 0 when
 * the way is blocked at once, and true otherwise. The alarm methods go through HideAlarm and then
 * KeepAlarm, so one region at most is held, and a new punch replaces the one still running.
 */
#include <cmath>
#include <optional>
#include <utility>

#include "actor/model/actor.h"
#include "effects/alarms/effect_alarm_region.h"
#include "effects/effect_object.h"
#include "effects/game_effect_mgr.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/math/shapes.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "entity/creature/creature.h"
#include "scene/loading/scene_default.h"
#include "script/facades/option_interface.h"

namespace GameLogic {

namespace {

/// The height from which, and twice the length over which, the cast from above looks down.
constexpr float kCastFromAboveHeight = 65535;
constexpr float kCastFromAboveLength = 2 * kCastFromAboveHeight;

int ActorLayers() {
    return engine::Bit(SceneMap::SceneDefault::LAYER_ACTOR);
}

/// Switches a creature's own capsule off for a query, so that the creature does not find itself, and gives
/// it back the state it had, which SetSelectable may have set to off.
class CapsuleOffForQuery {
public:
    explicit CapsuleOffForQuery(engine::Handle<engine::CapsuleCollider> capsule) : m_capsule(capsule) {
        // A creature without a capsule gives a null handle, and then neither end of the scope does
        // anything.
        if (m_capsule) {
            m_was_enabled = m_capsule->Enabled();
            m_capsule->SetEnabled(false);
        }
    }
    // A copy would restore the capsule a second time, perhaps in the middle of another query.
    CapsuleOffForQuery(const CapsuleOffForQuery&) = delete;
    CapsuleOffForQuery& operator=(const CapsuleOffForQuery&) = delete;
    // Runs on early returns and on exceptions too, so a query cannot leave the creature without
    // its capsule.
    ~CapsuleOffForQuery() {
        if (m_capsule) {
            m_capsule->SetEnabled(m_was_enabled);
        }
    }

private:
    engine::Handle<engine::CapsuleCollider> m_capsule;
    bool m_was_enabled = false;
};

// Null both for a hit without a collider and for a collider whose node carries no Creature, so
// callers must test the result.
Creature* CreatureOf(const engine::RaycastHit& hit) {
    if (!hit.collider) {
        return nullptr;
    }
    return hit.collider->GetNode().GetComponent<Creature>().Get();
}

}  // namespace

// The sphere the queries start from. The capsule's centre and radius win when there is a capsule;
// otherwise the sphere sits at the creature's position with its collision radius.
Creature::QueryOrigin Creature::QuerySphere() const {
    QueryOrigin origin{GetPosition3D(), CollisionRadius()};
    if (_mCharacterController) {
        origin.centre += _mCharacterController->Center();
        origin.radius = _mCharacterController->Radius();
    }
    return origin;
}

// Pulls the hit point back towards the creature by the configured offset. With a hit 10 away and
// an offset of 2 the factor is (10 - 2) / 10 = 0.8, so the stop lies 8 away. The distance is
// measured in three dimensions, though only x and z are handed out.
bool Creature::StopPointBefore(engine::Vector3 hit_point, float& x, float& z) const {
    const float offset = OptionInterface::Physics_CastForwardRadiusOffset;
    if (offset == 0) {
        x = hit_point.x;
        z = hit_point.z;
        return true;
    }
    const engine::Vector3 position = GetPosition3D();
    const float distance = glm::distance(position, hit_point);
    // No room is left to move. For a positive offset this also keeps a zero distance out of the
    // division below.
    if (distance <= offset) {
        x = 0;
        z = 0;
        return false;
    }
    const engine::Vector3 stop = position + (hit_point - position) * ((distance - offset) / distance);
    x = stop.x;
    z = stop.z;
    return true;
}

// EscapePos receives a horizontal displacement of length dest, not a place in the world. It is the
// summed direction away from each overlapping actor: with one neighbour along +x and one along +z
// the sum is (-1, 0, -1), which for a dest of 3 becomes about (-2.12, 0, -2.12). Without
// neighbours it is zero and the result is false.
bool Creature::GetEscapePos(engine::Vector3& EscapePos, float dest) {
    const QueryOrigin origin = QuerySphere();
    std::vector<engine::Handle<engine::Collider>> crowd;
    {
        const CapsuleOffForQuery off(_mCharacterController);
        crowd = engine::Physics::OverlapSphere(origin.centre, origin.radius, ActorLayers());
    }
    if (crowd.empty()) {
        EscapePos = engine::Vector3(0);
        return false;
    }
    engine::Vector3 away(0);
    for (const engine::Handle<engine::Collider>& collider : crowd) {
        // Each neighbour adds a unit vector, so a near one weighs no more than a far one.
        away += engine::Normalized(origin.centre - collider->GetTransform().Position());
    }
    away = engine::Normalized(away);
    // Neighbours on opposite sides cancel out, and one straight above or below gives no horizontal
    // direction; a random one then lets the creature leave anyway.
    if (away.x == 0 && away.z == 0) {
        away = {engine::Random::Range(-1.0f, 1.0f), 0, engine::Random::Range(-1.0f, 1.0f)};
    }
    // The height is dropped before the second normalisation, so that the horizontal length comes
    // out as dest.
    away.y = 0;
    EscapePos = engine::Normalized(away) * dest;
    return true;
}

// True with x and z untouched means that nothing is in the way, so the caller must give them a
// meaningful value beforehand. True after a hit means that they hold the stop point.
bool Creature::RayCastForward(engine::Vector3 forward, float maxDistance, float& x, float& z) {
    const QueryOrigin origin = QuerySphere();
    std::optional<engine::RaycastHit> hit;
    {
        const CapsuleOffForQuery off(_mCharacterController);
        // An actor already touching the start sphere blocks the move whatever the direction, so no
        // cast is made.
        if (!engine::Physics::OverlapSphere(origin.centre, origin.radius, ActorLayers()).empty()) {
            x = 0;
            z = 0;
            return false;
        }
        hit = engine::Physics::SphereCast({origin.centre, engine::Normalized(forward)}, origin.radius,
                                          maxDistance, ActorLayers());
    }
    if (!hit) {
        return true;
    }
    if (hit->distance <= origin.radius) {
        x = 0;
        z = 0;
        return false;
    }
    return StopPointBefore(hit->point, x, z);
}

// Looks for one creature and passes through all others, which is why it needs every hit and not
// just the first. Unlike RayCastForward it makes no overlap test beforehand. When the target is
// not among the hits, the result is true and x and z stay as they were.
bool Creature::RayCastForwardButTarget(std::int64_t targetHandle, engine::Vector3 forward, float maxDistance,
                                       float& x, float& z) {
    const QueryOrigin origin = QuerySphere();
    std::vector<engine::RaycastHit> hits;
    {
        const CapsuleOffForQuery off(_mCharacterController);
        hits = engine::Physics::SphereCastAll({origin.centre, engine::Normalized(forward)}, origin.radius,
                                              maxDistance, ActorLayers());
    }
    for (const engine::RaycastHit& hit : hits) {
        const Creature* creature = CreatureOf(hit);
        if (!creature || creature->Handle() != targetHandle) {
            continue;
        }
        if (hit.distance > origin.radius) {
            return StopPointBefore(hit.point, x, z);
        }
        x = 0;
        z = 0;
        return false;
    }
    return true;
}

// Uses only x and z of the target and drops a sphere of this creature's collision radius there, so
// an actor is found at whatever height it stands within the cast.
Creature* Creature::RayCastPosition(engine::Vector3 target) {
    std::optional<engine::RaycastHit> hit;
    {
        const CapsuleOffForQuery off(_mCharacterController);
        const engine::Ray down{{target.x, kCastFromAboveHeight, target.z}, -engine::kUp};
        hit = engine::Physics::SphereCast(down, CollisionRadius(), kCastFromAboveLength, ActorLayers());
    }
    return hit ? CreatureOf(*hit) : nullptr;
}

// Alarm regions on the ground.

namespace {

constexpr int kAlarmColour = 1;

GameEffects::GameEffectMgr* Effects() {
    return GameEffects::GameEffectMgr::Instance().Get();
}

}  // namespace

void Creature::ShowAlarmFan(engine::Vector3 basePos, float radius, float angle) {
    // The old region goes first, even when there is no effect manager to make a new one.
    HideAlarm();
    if (GameEffects::GameEffectMgr* effects = Effects()) {
        KeepAlarm(effects->CreateAlarmFan(basePos, radius, static_cast<int>(angle), kAlarmColour));
    }
}

void Creature::ShowAlarmRect(engine::Vector3 basePos, float width, float height) {
    HideAlarm();
    if (GameEffects::GameEffectMgr* effects = Effects()) {
        KeepAlarm(effects->CreateAlarmRect(basePos, width, height, kAlarmColour));
    }
}

void Creature::ShowAlarmCircle(engine::Vector3 basePos, float radius, int color) {
    HideAlarm();
    if (GameEffects::GameEffectMgr* effects = Effects()) {
        KeepAlarm(effects->CreateAlarmCircle(basePos, radius, color));
    }
}

// Takes the creature's rotation once; the region does not turn with the creature afterwards. A
// null region is stored as well and means that no alarm is shown.
void Creature::KeepAlarm(engine::Handle<GameEffects::EffectObjectBase> region) {
    mAlarmRegion = region;
    if (region) {
        region->GetTransform().SetRotation(ThisTransform().Rotation());
    }
}

void Creature::HideAlarm() {
    // The member is emptied before the region is put to sleep, so a second call finds nothing to
    // hide.
    if (const engine::Handle<GameEffects::EffectObjectBase> region = std::exchange(mAlarmRegion, nullptr)) {
        region->RequestSleep(true);
    }
}

// The punch shake of the model.

void Creature::TweenPunch(const Creature& src) {
    if (!mSupportTweenPunch || !m_hasActor || !m_actor) {
        return;
    }
    const engine::Handle<engine::Transform> root = m_actor->GetModelRoot();
    if (!root) {
        return;
    }
    const engine::Vector3 displaced = root->LocalPosition();
    const float limit = OptionInterface::SkillEffects_PunchMaxDistance;
    // A root already displaced this far takes no new punch, which limits how far quick hits can
    // add up.
    if (std::abs(displaced.x) > limit || std::abs(displaced.y) > limit) {
        return;
    }
    // The tween moves the local position, so the source's forward direction has to be turned into
    // the root's own space.
    const engine::Vector3 direction =
        engine::Normalized(root->InverseTransformDirection(src.ThisTransform().Forward()));
    engine::Vector3 punch = direction * OptionInterface::SkillEffects_PunchPower;
    punch.y = 0;
    // Two tweens running at once would both write the root's position.
    RootLocalMoveTweener.Kill();
    RootLocalMoveTweener =
        engine::Tweens::PunchPosition(*root, punch, OptionInterface::SkillEffects_PunchDuration,
                                      OptionInterface::SkillEffects_PunchVibrato,
                                      OptionInterface::SkillEffects_PunchElasticity)
            .OnComplete({this, &Creature::OnPunchComplete});
}

// Clears the finished tween and puts the root back to 0 in x and z. The height is kept, since the
// punch has no vertical part.
void Creature::OnPunchComplete() {
    RootLocalMoveTweener = {};
    if (m_hasActor && m_actor) {
        if (const engine::Handle<engine::Transform> root = m_actor->GetModelRoot()) {
            root->SetLocalPosition({0, root->LocalPosition().y, 0});
        }
    }
}

}  // namespace GameLogic

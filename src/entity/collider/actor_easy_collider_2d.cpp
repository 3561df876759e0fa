/*
 * Answers which registered creatures a circle, fan or rectangle on the ground plane hits, and
 * where a creature can walk to leave such a shape. A caller first places a shape, then queries it;
 * the shape, the mask and the caster stay in the component between calls. A query walks the entity
 * registry, drops entries by mask and shape, asks the remaining ones about the caster's relation
 * to them, and then sorts and cuts the list. The single-creature tests and the evade searches work
 * on the same stored shapes, and the tests also reuse the mask of the last query.
 */
#include "entity/collider/actor_easy_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "scene/helpers/map_helper.h"

namespace GameLogic {

namespace {

/// How far the navigation mesh may lie from an evade candidate.
constexpr float kEvadeMeshDistance = 0.25f;
/// Evade candidates keep this many collision radii clear of the shape.
constexpr float kEvadeClearance = 2.5f;

// An entity with a positive collision radius is tested as a circle, any other as a bare point. The
// overloads for the three shapes share this signature so that Collect can be one template.
bool Hits(const Circle& circle, engine::Vector3 position, float radius, float& distance) {
    return radius > 0 ? circle.IntersectCircle(position, radius, distance)
                      : circle.Intersect(position.x, position.z, distance);
}

bool Hits(const Rectangle& rectangle, engine::Vector3 position, float radius, float& distance) {
    return radius > 0 ? rectangle.IntersectCircle(position, radius, distance)
                      : rectangle.Intersect(position, distance);
}

bool Hits(const Fan& fan, engine::Vector3 position, float radius, float& distance) {
    // Out of reach of the whole circle: turned away before the square root and the angle test. The
    // margin leaves the borderline cases to the fan's own test.
    const engine::Vector2 d{position.x - fan.Center().x, position.z - fan.Center().y};
    // For a fan of radius 5 and an entity of radius 0.5 the reach is 5.5 * 1.001 + 0.001 = 5.5065.
    // An entity 6 away has a squared distance of 36 against about 30.32 and is dropped here. A
    // negative entity radius counts as 0.
    const float reach = std::abs(fan.Radius() + std::max(radius, 0.0f)) * 1.001f + 0.001f;
    if (d.x * d.x + d.y * d.y > reach * reach) {
        return false;
    }
    float angle = 0;
    return radius > 0 ? fan.IntersectCircle(position, radius, angle, distance)
                      : fan.Intersect(position, angle, distance);
}

engine::Vector2 Normalised(engine::Vector2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero vector stays zero instead of dividing by zero, so a move along it goes nowhere.
    return length > 0 ? engine::Vector2{v.x / length, v.y / length} : engine::Vector2{0, 0};
}

float Dot(engine::Vector2 a, engine::Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

/// `p` moved on the ground plane, keeping its height.
engine::Vector3 Moved(engine::Vector3 p, engine::Vector2 direction, float length) {
    return {p.x + direction.x * length, p.y, p.z + direction.y * length};
}

/// Writes the first walkable candidate; false when none is.
bool FirstWalkable(std::initializer_list<engine::Vector3> candidates, Evade& args) {
    // The order of the list is the order of preference, and later candidates are not checked once
    // one is walkable. When none is, args.Pos keeps its old value.
    for (const engine::Vector3& candidate : candidates) {
        if (Helpers::MapHelper::CanMove(candidate, kEvadeMeshDistance)) {
            args.Pos = candidate;
            return true;
        }
    }
    return false;
}

/// From the shape's centre to `p` on the ground plane, a random one when that is zero.
engine::Vector2 AwayFrom(engine::Vector2 centre, engine::Vector3 p, float& length) {
    engine::Vector2 v{p.x - centre.x, p.z - centre.y};
    length = std::sqrt(v.x * v.x + v.y * v.y);
    // On the very centre no direction leads away, so one is drawn at random. The length is still
    // reported as 0, because the callers subtract it from the way out and must then go the full
    // distance. The random vector has no unit length; the callers normalise it.
    if (v.x == 0 && v.y == 0) {
        v = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
        length = 0;
    }
    return v;
}

/// A stable sort that takes no memory for the handful of hits a query usually finds.
template <class Less>
void StableSort(std::vector<CollideInfo>& hits, Less&& less) {
    // Up to this many hits are sorted by insertion in place; longer lists go to std::stable_sort,
    // which may allocate a buffer.
    constexpr std::size_t kInPlace = 32;
    if (hits.size() > kInPlace) {
        std::stable_sort(hits.begin(), hits.end(), less);
        return;
    }
    // Starts at the second element; an empty list must not be stepped into, as begin() + 1 would
    // lie past its end.
    for (auto next = hits.begin() + (hits.empty() ? 0 : 1); next != hits.end(); ++next) {
        CollideInfo moving = std::move(*next);
        auto hole = next;
        // Shifts larger elements up until the moving one fits. An equal element stops the loop,
        // which keeps equal hits in their earlier order and makes the sort stable.
        for (; hole != hits.begin() && less(moving, *(hole - 1)); --hole) {
            *hole = std::move(*(hole - 1));
        }
        *hole = std::move(moving);
    }
}

}  // namespace

REGISTER_CLASS(ActorEasyCollider2D, engine::Component);

void ActorEasyCollider2D::Describe(engine::Type<ActorEasyCollider2D>& /*type*/) {}

void ActorEasyCollider2D::DidWake() {
    FindCaster();
}

void ActorEasyCollider2D::DidStart() {
    FindCaster();
}

void ActorEasyCollider2D::FindCaster() {
    // Looks the creature up only while none is held, so the repeated calls from waking, starting
    // and each query cost little.
    if (!_mSceneObject) {
        _mSceneObject = GetNode().GetComponent<Creature>();
    }
}

void ActorEasyCollider2D::SetCircleCollider(engine::Vector3 pos, float radius) {
    // Replaces an earlier circle. Each kind of shape has its own slot, so a fan or rectangle set
    // before stays usable.
    circle.emplace().Setup(pos, radius);
}

void ActorEasyCollider2D::SetFanColliderForward(engine::Vector3 pos, float radius, float angle) {
    // The facing comes from the node's transform at the time of this call, not from the creature's
    // Dir() as for the rectangle.
    fan.emplace().Setup(pos, GetTransform().Forward(), radius, angle);
}

void ActorEasyCollider2D::SetRectangle(engine::Vector3 pos, engine::Vector2 offset, float width,
                                       float height) {
    // Without a creature the yaw falls back to the transform's rotation about the vertical axis.
    const float yaw = _mSceneObject ? _mSceneObject->Dir() : GetTransform().EulerAngles().y;
    rectangle.emplace().Setup(pos, offset, width, height, yaw);
}

void ActorEasyCollider2D::SetRectangleForward(engine::Vector3 pos, float width, float height) {
    // The offset moves the middle forward by half the height: with a height of 6 it is 3 ahead, so
    // the rectangle covers 0 to 6 in front of `pos`.
    SetRectangle(pos, {0, height / 2}, width, height);
}

template <class Shape>
void ActorEasyCollider2D::Collect(const Shape& shape, std::vector<CollideInfo>& Hitted, bool ignoreDead,
                                  bool ignoreSelf) const {
    // Without a registry or a caster the query adds nothing, since the conditions below compare
    // each entity with the caster.
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager || !_mSceneObject) {
        return;
    }
    const Creature& caster = *_mSceneObject;
    // The caster's height and the allowed height band are read once for the whole walk. The shapes
    // are flat, so height plays a part only in the final condition.
    const float height = caster.GetPosition3D().y;
    const float band = ConfigData::EntityDefines::Values().SkillCollideHeight;
    const auto flag = static_cast<std::uint32_t>(_mFlag);
    // The mask and the shape turn most entities away cheaply, on the registry's probe where it has one and
    // in the registry's own array; the other conditions are asked of the few that remain, which gives the
    // same hits. The test is inlined into the walk by force: made as a call for every entry, the call costs
    // more than the test.
    const auto reaches = [&](const EntityRegistry::Probe& probe) __attribute__((always_inline)) {
        float distance = 0;
        return (probe.mask & flag) != 0 && Hits(shape, probe.position, probe.radius, distance);
    };
    manager->Entities().ForEachProbed(reaches, [&](std::int64_t, const engine::Handle<Creature>& creature,
                                                   const EntityRegistry::Probe* probe) {
        // The shape test fills this distance. The one computed in `reaches` is local to that
        // lambda and lost, which is why an entry with a probe is tested once more here.
        float distance = 0;
        if (probe && ((probe->mask & flag) == 0 || !Hits(shape, probe->position, probe->radius, distance))) {
            return;
        }
        const Creature* entity = creature.Get();
        if (!entity) {
            return;
        }
        // An entry without a probe gets the same mask and shape test, with the values read from
        // the creature itself.
        if (!probe && ((entity->Collider2DFlag() & flag) == 0 ||
                       !Hits(shape, entity->GetPosition3D(), entity->RadiusForSkillCollision(), distance))) {
            return;
        }
        if (ConfigData::EntityDefines::IsEnemyNotCollidable(caster, *entity, flag, ignoreDead, ignoreSelf,
                                                            height, band)) {
            return;
        }
        // The angle is recorded as 0 for every shape, also for the fan, whose test computes one
        // that Hits does not pass on.
        Hitted.push_back(CollideInfo{creature, 0, distance});
    });
}

void ActorEasyCollider2D::_DoCollide(ColliderType what, std::int32_t typo, std::vector<CollideInfo>& Hitted,
                                     bool ignoreDead, bool ignoreSelf) {
    // The mask must be stored before Collect runs, which reads it from the member. It stays
    // afterwards, so TestCollide judges single creatures by the same mask. A mask of 0 matches
    // nobody.
    _mFlag = typo;
    colliderType = what;
    FindCaster();
    switch (what) {
        case ColliderType::eCircle:
            if (circle) {
                Collect(*circle, Hitted, ignoreDead, ignoreSelf);
            }
            break;
        case ColliderType::eFan:
            if (fan) {
                Collect(*fan, Hitted, ignoreDead, ignoreSelf);
            }
            break;
        case ColliderType::eRect:
            if (rectangle) {
                Collect(*rectangle, Hitted, ignoreDead, ignoreSelf);
            }
            break;
        case ColliderType::eNone:
            break;
    }
}

bool ActorEasyCollider2D::SortCollideInfoCompareSwitchPriority(const CollideInfo& a, const CollideInfo& b) {
    // A hit without a living creature counts as priority 0. Between two living ones the higher
    // priority wins whatever the distance: priority 3 at 8 m comes before priority 1 at 2 m.
    const int pa = a.entity ? a.entity->GetSwitchPriority() : 0;
    const int pb = b.entity ? b.entity->GetSwitchPriority() : 0;
    if (pa != pb) {
        return pa > pb;
    }
    return a.distance < b.distance;
}

void ActorEasyCollider2D::DoCollide(ColliderType what, std::int32_t typo, std::int32_t sortType,
                                    std::vector<CollideInfo>& Hitted, bool ignoreDead, bool ignoreSelf,
                                    std::int32_t targetMax) {
    // Entries already in `Hitted` are kept by the query, and so they are sorted and cut together
    // with the new ones. A sort type other than the two known ones leaves the order alone, but the
    // cut still applies.
    _DoCollide(what, typo, Hitted, ignoreDead, ignoreSelf);
    if (Hitted.empty()) {
        return;
    }
    std::int32_t cap = targetMax;
    if (sortType == kSortBySwitchPriority) {
        StableSort(Hitted, &SortCollideInfoCompareSwitchPriority);
        const auto priority = [](const CollideInfo& hit) {
            return hit.entity ? hit.entity->GetSwitchPriority() : 0;
        };
        const int first = priority(Hitted.front());
        // Lowers the cap to the end of the leading priority group if that group ends before
        // targetMax. Priorities 5, 5, 2, 2 with targetMax 3 give a cap of 2; with targetMax 2 the
        // cap stays 2. For targetMax of 0 or less no index qualifies, so lower priorities are kept
        // too.
        for (std::size_t i = 1; i < Hitted.size(); ++i) {
            if (static_cast<std::int64_t>(i) < targetMax && priority(Hitted[i]) < first) {
                cap = static_cast<std::int32_t>(i);
                break;
            }
        }
    } else if (sortType == kSortByDistance) {
        // A handle of 0 means no target; `is_target` checks for it, so no hit is then favoured.
        const std::int64_t target = _mSceneObject ? _mSceneObject->CurrentTargetHandle() : 0;
        const auto is_target = [target](const CollideInfo& hit) {
            return target != 0 && hit.entity && hit.entity->Handle() == target;
        };
        // The distances are overwritten before the sort, since the comparison below reads them.
        for (CollideInfo& hit : Hitted) {
            if (is_target(hit)) {
                hit.distance = 0;
            }
        }
        // The target is reported at distance 0 and comes ahead of whatever is at 0 by chance.
        StableSort(Hitted, [&](const CollideInfo& a, const CollideInfo& b) {
            if (a.distance != b.distance) {
                return a.distance < b.distance;
            }
            return is_target(a) && !is_target(b);
        });
    }
    // A cap of 0 or less means no limit, and the size check makes sure that resize only ever
    // shrinks the list.
    if (cap >= 1 && static_cast<std::size_t>(cap) < Hitted.size()) {
        Hitted.resize(static_cast<std::size_t>(cap));
    }
}

bool ActorEasyCollider2D::TestCollide(ColliderType what, const Creature& obj) const {
    switch (what) {
        case ColliderType::eCircle:
            return TestCollideCircle(obj);
        case ColliderType::eFan:
            return TestCollideFan(obj);
        case ColliderType::eRect:
            return TestCollideRect(obj);
        case ColliderType::eNone:
            break;
    }
    return false;
}

bool ActorEasyCollider2D::TestCollideCircle(const Creature& obj) const {
    float distance = 0;
    // Needs a circle set up before and a mask left by a query or SetFlag; with the initial mask of
    // 0 the answer is false. Caster, death and height are not considered here.
    return circle && (obj.Collider2DFlag() & static_cast<std::uint32_t>(_mFlag)) != 0 &&
           circle->IntersectCircle(obj.GetPosition3D(), obj.RadiusForSkillCollision(), distance);
}

bool ActorEasyCollider2D::TestCollideFan(const Creature& obj) const {
    float angle = 0;
    float distance = 0;
    // The angle and distance are required by the fan's test but dropped, as only the yes or no
    // matters.
    return fan && (obj.Collider2DFlag() & static_cast<std::uint32_t>(_mFlag)) != 0 &&
           fan->IntersectCircle(obj.GetPosition3D(), obj.RadiusForSkillCollision(), angle, distance);
}

bool ActorEasyCollider2D::TestCollideRect(const Creature& obj) const {
    float distance = 0;
    return rectangle && (obj.Collider2DFlag() & static_cast<std::uint32_t>(_mFlag)) != 0 &&
           rectangle->IntersectCircle(obj.GetPosition3D(), obj.RadiusForSkillCollision(), distance);
}

bool ActorEasyCollider2D::GetOutOfCollide(ColliderType what, const Creature& obj, Evade& param) const {
    switch (what) {
        case ColliderType::eCircle:
            return GetOutOfCircle(obj, param);
        case ColliderType::eFan:
            return GetOutOfFan(obj, param);
        case ColliderType::eRect:
            return GetOutOfRect(obj, param);
        case ColliderType::eNone:
            break;
    }
    return false;
}

bool ActorEasyCollider2D::GetOutOfCircle(const Creature& obj, Evade& args) const {
    if (!circle) {
        return false;
    }
    const engine::Vector3 p = obj.GetPosition3D();
    float m = 0;
    const engine::Vector2 n = Normalised(AwayFrom(circle->Center(), p, m));
    // The wanted distance from the centre. For a circle of radius 5 and a creature of radius 0.5
    // it is 5 + 2.5 * 0.5 = 6.25; a creature 3 from the centre first tries a step of 3.25 straight
    // outwards.
    const float length = circle->Radius() + kEvadeClearance * obj.RadiusForSkillCollision();
    return FirstWalkable({Moved(p, n, length - m), Moved(p, n, -length)}, args);
}

bool ActorEasyCollider2D::GetOutOfFan(const Creature& obj, Evade& args) const {
    if (!fan) {
        return false;
    }
    const engine::Vector3 p = obj.GetPosition3D();
    const float clearance = kEvadeClearance * obj.RadiusForSkillCollision();
    const engine::Vector2 v{p.x - fan->Center().x, p.z - fan->Center().y};
    const float m = std::sqrt(v.x * v.x + v.y * v.y);
    // The zero check protects the division. At radius 6 a creature 2 from the apex takes this
    // branch (0.33), one at 4 does not (0.67).
    if (fan->Angle() < 180 && fan->Radius() != 0 && m / fan->Radius() < 0.5f) {
        // Close to the apex of a narrow fan: sideways is the short way out.
        engine::Vector2 s = fan->Right();
        // Picks the side of the fan's axis on which the creature already stands. Right on the
        // axis, or on the apex, the product is 0 and the right side is kept.
        if (Dot(s, Normalised(v)) < 0) {
            s = {-s.x, -s.y};
        }
        return FirstWalkable({Moved(p, s, clearance), Moved(p, s, -(m + clearance))}, args);
    }
    float length_from_centre = 0;
    const engine::Vector2 n = Normalised(AwayFrom(fan->Center(), p, length_from_centre));
    const float length = fan->Radius() + clearance;
    const engine::Vector2 right = fan->Right();
    // Outwards along the radius comes first, then right, left and finally backwards. With radius 6
    // and clearance 1 the length is 7, so a creature 4 from the centre first tries a step of 3.
    return FirstWalkable({Moved(p, n, length - length_from_centre), Moved(p, right, length),
                          Moved(p, right, -length), Moved(p, n, -length)},
                         args);
}

bool ActorEasyCollider2D::GetOutOfRect(const Creature& obj, Evade& args) const {
    if (!rectangle) {
        return false;
    }
    const engine::Vector3 p = obj.GetPosition3D();
    float m = 0;
    const engine::Vector2 n = Normalised(AwayFrom(rectangle->Center(), p, m));
    const engine::Vector2 s = rectangle->Right();
    // Evading goes along the rectangle's right axis, so its width sets the distance and its height
    // plays no part.
    const float h = rectangle->Width() / 2 + kEvadeClearance * obj.RadiusForSkillCollision();
    const bool left = Dot(s, n) < 0;
    const engine::Vector2 direction = left ? engine::Vector2{-s.x, -s.y} : s;
    const float first = left ? h : h - 0.75f * m;
    return FirstWalkable({Moved(p, direction, first), Moved(p, direction, -h)}, args);
}

}  // namespace GameLogic

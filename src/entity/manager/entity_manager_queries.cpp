/*
 * Answers read-only questions about the creatures registered in m_Entities: lookups by
 * configuration id or type, distances, nearest-creature searches and hit tests around a caster.
 * The lookups and searches walk the whole registry through ForEach, whose callback cannot stop the
 * walk, so "first match" logic lives in captured flags or running minima. Nearest searches share
 * FindClosest and differ in their filter, while hit tests share Detect and differ in the shape
 * they place. Hit queries without a list argument write into one shared vector, so each such call
 * replaces the hits of the one before.
 */
#include <algorithm>
#include <cmath>

#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "entity/shapes/hit_shapes.h"
#include "net/attributes/entity_attr.h"

namespace GameLogic {

namespace {

// Height counts too, as all three axes are summed. The square root is left out because comparing
// squares gives the same order: a delta of (3, 0, 4) yields 25, not 5.
float DistanceSq(const Creature& a, const Creature& b) {
    const engine::Vector3 delta = a.GetPosition3D() - b.GetPosition3D();
    return delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
}

/// The record's configuration id; none without a record.
std::optional<std::int32_t> RecordID(const Creature& creature) {
    const engine::Shared<NetWorkUnit::entity_attr>& record = creature.EntityAttr();
    if (!record) {
        return std::nullopt;
    }
    return record->id();
}

bool HasType(const Creature& creature, std::int32_t entity_type) {
    return static_cast<std::int32_t>(creature.EntityType()) == entity_type;
}

}  // namespace

// Lookups.

std::vector<engine::Handle<Creature>> EntityManager::GetEntitiesByID(std::uint32_t id,
                                                                     std::int32_t entity_type) const {
    std::vector<engine::Handle<Creature>> found;
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        // Empty handles can occur in the registry, so the null test has to come before HasType
        // dereferences the creature.
        if (!creature || !HasType(*creature, entity_type)) {
            return;
        }
        const std::optional<std::int32_t> record_id = RecordID(*creature);
        // The sign is tested before the cast, since a record id of -1 would become 4294967295 as
        // unsigned and match a caller asking for that id.
        if (record_id && *record_id >= 0 && static_cast<std::uint32_t>(*record_id) == id) {
            found.push_back(creature);
        }
    });
    return found;
}

bool EntityManager::FindEntityTypeID(std::uint32_t id, const std::vector<std::int32_t>& types,
                                     engine::Handle<Creature>& creature) const {
    // Cleared first because the out parameter doubles as the found flag: a handle left over from
    // the caller would make the walk skip every entry and report success.
    creature = nullptr;
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& each) {
        // Once a match is held, the remaining entries return at once, so the result is the first
        // match in the registry's walk order.
        if (creature || !each) {
            return;
        }
        const std::optional<std::int32_t> record_id = RecordID(*each);
        // The type may equal any entry of the list; with an empty list nothing matches and the
        // method returns false.
        if (record_id && *record_id >= 0 && static_cast<std::uint32_t>(*record_id) == id &&
            std::ranges::find(types, static_cast<std::int32_t>(each->EntityType())) != types.end()) {
            creature = each;
        }
    });
    return static_cast<bool>(creature);
}

bool EntityManager::HasEntityOFType(std::int32_t entity_type) {
    // Works on the current instance rather than on a given manager, and answers false when there
    // is none.
    const engine::Handle<EntityManager> manager = Instance();
    if (!manager) {
        return false;
    }
    bool found = false;
    manager->m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        // The found flag is tested first, so after one match the remaining entries are neither
        // dereferenced nor compared.
        found = found || (creature && HasType(*creature, entity_type));
    });
    return found;
}

bool EntityManager::FindEntityOFTypeAndID(std::int32_t entity_type, std::int32_t id, std::int64_t& handle) {
    // Set before any early return, so a caller that gets false reads 0 and not an old handle.
    handle = 0;
    const engine::Handle<EntityManager> manager = Instance();
    if (!manager) {
        return false;
    }
    bool found = false;
    manager->m_Entities.ForEach([&](std::int64_t each, const engine::Handle<Creature>& creature) {
        // The optional is compared directly with the signed id: a creature without a record never
        // equals a number, and a negative id matches a record holding that same negative id,
        // unlike in the unsigned lookups above.
        if (!found && creature && HasType(*creature, entity_type) && RecordID(*creature) == id) {
            handle = each;
            found = true;
        }
    });
    return found;
}

// Returns -1 when there is no manager or when either handle has no registered creature. A sum of
// squares cannot be negative, so callers can tell this apart from a real distance, including 0 for
// two creatures on one spot.
float EntityManager::GetDistanceSQ_Entities(std::int64_t source, std::int64_t target) {
    const engine::Handle<EntityManager> manager = Instance();
    if (!manager) {
        return -1;
    }
    const Creature* a = manager->Registered(source);
    const Creature* b = manager->Registered(target);
    return a && b ? DistanceSq(*a, *b) : -1;
}

float EntityManager::GetDistance_Entities(std::int64_t source, std::int64_t target) {
    const float squared = GetDistanceSQ_Entities(source, target);
    // The failure value is caught before the root, which would turn -1 into NaN. A squared
    // distance of 25 gives 5.
    return squared < 0 ? -1 : std::sqrt(squared);
}

// Nearest entities.

template <class Filter>
Creature* EntityManager::FindClosest(std::int64_t origin, float limit, float& distance,
                                     Filter&& filter) const {
    // Tells the failures apart: distance stays -1 when the origin is not registered, but holds the
    // limit when the origin exists and no candidate qualified.
    distance = -1;
    const Creature* from = Registered(origin);
    if (!from) {
        return nullptr;
    }
    // The limit seeds the running minimum and is compared with squared distances, so a limit of
    // 100 reaches just under 10 units. A negative limit finds nothing.
    distance = limit;
    Creature* best = nullptr;
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        Creature* candidate = creature.Get();
        // The origin never counts as its own nearest neighbour, and the filter runs last because
        // it needs a valid reference.
        if (!candidate || candidate == from || !filter(*candidate)) {
            return;
        }
        const float squared = DistanceSq(*from, *candidate);
        // Strictly less: a candidate exactly at the limit is left out, and of two equally near
        // ones the first in walk order stays.
        if (squared < distance) {
            distance = squared;
            best = candidate;
        }
    });
    return best;
}

Creature* EntityManager::FindClosestEntity(std::int64_t origin, std::int32_t mask, float limit,
                                           float& distance) const {
    return FindClosest(origin, limit, distance, [mask](const Creature& creature) {
        // One shared bit is enough: mask 6 accepts a flag of 4 or 2 but not 1, and mask 0 accepts
        // nothing.
        return (creature.Collider2DFlag() & static_cast<std::uint32_t>(mask)) != 0;
    });
}

Creature* EntityManager::FindClosestSelectableEntity(std::int64_t origin, std::int32_t mask, float limit,
                                                     float& distance) const {
    return FindClosest(origin, limit, distance, [mask](const Creature& creature) {
        // RemoveNow clears the selectable state before it raises the creature's removal event, so
        // handlers that search from there no longer get the departing creature from this query.
        return (creature.Collider2DFlag() & static_cast<std::uint32_t>(mask)) != 0 && creature.IsSelectable();
    });
}

Creature* EntityManager::FindClosestEntityByID(std::int64_t origin, std::int32_t id, float limit,
                                               float& distance) const {
    return FindClosest(origin, limit, distance,
                       [id](const Creature& creature) { return creature.EntityID() == id; });
}

Creature* EntityManager::FindClosestEntityByType(std::int64_t origin, std::int32_t entity_type, float limit,
                                                 float& distance) const {
    return FindClosest(origin, limit, distance,
                       [entity_type](const Creature& creature) { return HasType(creature, entity_type); });
}

// Adds to the caller's list without clearing it, and leaves it untouched when the origin is
// unknown. New entries go to the front.
void EntityManager::FindClosestEntitiesByType_All(std::int64_t origin, std::int32_t entity_type,
                                                  std::vector<engine::Handle<Creature>>& list,
                                                  float limit) const {
    const Creature* from = Registered(origin);
    if (!from) {
        return;
    }
    float running = limit;
    m_Entities.ForEach([&](std::int64_t, const engine::Handle<Creature>& creature) {
        const Creature* candidate = creature.Get();
        if (!candidate || candidate == from || !HasType(*candidate, entity_type)) {
            return;
        }
        // A limit of -1 switches the distance test off: every other creature of the type is added,
        // in reverse walk order. It must be handled first, because no squared distance is below
        // -1.
        if (limit == -1) {
            list.insert(list.begin(), creature);
            return;
        }
        const float squared = DistanceSq(*from, *candidate);
        // Each accepted creature tightens the bound, so a later one enters only if it is nearer
        // still. With limit 100 and squared distances 50, 80, 20 in walk order, the front of the
        // list becomes 20, 50, and 80 is passed over.
        if (squared < running) {
            list.insert(list.begin(), creature);
            running = squared;
        }
    });
}

// Hit shapes.

namespace {

/// The one list that the queries returning their hits share: emptied, then filled by `fill`.
template <class Fill>
const std::vector<CollideInfo>& SharedHits(std::vector<CollideInfo>& shared, Fill fill) {
    // Emptying comes first because Detect returns without touching the list for an unknown source;
    // the caller then sees no hits instead of those of an earlier query.
    shared.clear();
    fill(shared);
    return shared;
}

}  // namespace

// Common path of the three shapes: `place` sets the geometry on the caster's collider at its
// current position and returns the collider type. Both must name the same shape, since DoCollide
// is told only the type.
template <class Place>
void EntityManager::Detect(std::int64_t source, std::int32_t mask, bool ignoreDead, bool ignoreSelf,
                           std::vector<CollideInfo>& list, Place&& place) const {
    Creature* caster = Registered(source);
    if (!caster) {
        return;
    }
    const engine::Handle<ActorEasyCollider2D> collider = caster->InitActorEasyCollider2D();
    const ColliderType what = place(*collider, caster->GetPosition3D());
    collider->DoCollide(what, mask, ActorEasyCollider2D::kSortByDistance, list, ignoreDead, ignoreSelf, -1);
}

void EntityManager::DetectEntityInCircle(std::int64_t source, std::int32_t mask, float range, bool ignoreDead,
                                         bool ignoreSelf, std::vector<CollideInfo>& list) const {
    Detect(source, mask, ignoreDead, ignoreSelf, list,
           [range](ActorEasyCollider2D& collider, engine::Vector3 at) {
               collider.SetCircleCollider(at, range);
               return ColliderType::eCircle;
           });
}

void EntityManager::DetectEntityInRect(std::int64_t source, std::int32_t mask, float width, float height,
                                       bool ignoreDead, bool ignoreSelf,
                                       std::vector<CollideInfo>& list) const {
    Detect(source, mask, ignoreDead, ignoreSelf, list,
           [width, height](ActorEasyCollider2D& collider, engine::Vector3 at) {
               collider.SetRectangleForward(at, width, height);
               return ColliderType::eRect;
           });
}

void EntityManager::DetectEntityInFan(std::int64_t source, std::int32_t mask, float radius, float angle,
                                      bool ignoreDead, bool ignoreSelf,
                                      std::vector<CollideInfo>& list) const {
    Detect(source, mask, ignoreDead, ignoreSelf, list,
           [radius, angle](ActorEasyCollider2D& collider, engine::Vector3 at) {
               collider.SetFanColliderForward(at, radius, angle);
               return ColliderType::eFan;
           });
}

// The lambda passes a list and so picks the overload above, not this one. The returned reference
// points at the shared vector: copy the hits before making another query of any shape.
const std::vector<CollideInfo>& EntityManager::DetectEntityInCircle(std::int64_t source, std::int32_t mask,
                                                                    float range, bool ignoreDead,
                                                                    bool ignoreSelf) const {
    return SharedHits(s_sharedCollideInfoResult, [&](std::vector<CollideInfo>& list) {
        DetectEntityInCircle(source, mask, range, ignoreDead, ignoreSelf, list);
    });
}

const std::vector<CollideInfo>& EntityManager::DetectEntityInRect(std::int64_t source, std::int32_t mask,
                                                                  float width, float height, bool ignoreDead,
                                                                  bool ignoreSelf) const {
    return SharedHits(s_sharedCollideInfoResult, [&](std::vector<CollideInfo>& list) {
        DetectEntityInRect(source, mask, width, height, ignoreDead, ignoreSelf, list);
    });
}

const std::vector<CollideInfo>& EntityManager::DetectEntityInFan(std::int64_t source, std::int32_t mask,
                                                                 float radius, float angle, bool ignoreDead,
                                                                 bool ignoreSelf) const {
    return SharedHits(s_sharedCollideInfoResult, [&](std::vector<CollideInfo>& list) {
        DetectEntityInFan(source, mask, radius, angle, ignoreDead, ignoreSelf, list);
    });
}

}  // namespace GameLogic

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "entity/shapes/hit_shapes.h"

namespace GameLogic {

class Creature;

/// The shape kind of a hit query.
enum class ColliderType : std::int32_t {
    eNone = 0,
    eCircle = 1,
    eFan = 2,
    eRect = 3,
};

/// One entity that a hit shape found: the creature, the angle of the test, the distance to sort by.
struct CollideInfo {
    engine::Handle<Creature> entity;
    float angle = 0;
    float distance = 0;
};

/// The answer of an evade-position search.
struct Evade {
    engine::Vector3 Pos{0, 0, 0};
};

/// A creature's hit tests on the ground plane: the caller places one of its three shapes around the
/// creature, and the query collects the registered entities that the shape hits, ordered and cut.
class ActorEasyCollider2D : public engine::Component {
public:
    /// Hits nearest first, the caster's current target first with distance 0.
    static constexpr std::int32_t kSortByDistance = 1;
    /// Hits by the creatures' switch priority, then nearest first; the cut keeps the highest priority.
    static constexpr std::int32_t kSortBySwitchPriority = 2;

    static void Describe(engine::Type<ActorEasyCollider2D>& type);

    // Shape set-up; positions are world positions, of which only x and z count.
    void SetCircleCollider(engine::Vector3 pos, float radius);
    void SetCircleColliderEx(engine::Vector3 position, float radius) { SetCircleCollider(position, radius); }
    /// Opens along the creature's facing; degrees.
    void SetFanColliderForward(engine::Vector3 pos, float radius, float angle);
    /// Turned by the creature's yaw.
    void SetRectangle(engine::Vector3 pos, engine::Vector2 offset, float width, float height);
    /// Starts at `pos` and reaches `height` ahead of the creature.
    void SetRectangleForward(engine::Vector3 pos, float width, float height);

    /// Appends the hits of the shape to `Hitted`; a shape never set up hits nothing.
    void _DoCollide(ColliderType what, std::int32_t typo, std::vector<CollideInfo>& Hitted, bool ignoreDead,
                    bool ignoreSelf);
    /// Appends, then orders by `sortType` and keeps at most `targetMax` entries (all for 0 or less).
    void DoCollide(ColliderType what, std::int32_t typo, std::int32_t sortType,
                   std::vector<CollideInfo>& Hitted, bool ignoreDead, bool ignoreSelf,
                   std::int32_t targetMax);
    void DoCollideMapCircle() {}

    /// One entity against the current shape, by mask and shape only.
    bool TestCollide(ColliderType what, const Creature& obj) const;
    bool TestCollideCircle(const Creature& obj) const;
    bool TestCollideFan(const Creature& obj) const;
    bool TestCollideRect(const Creature& obj) const;

    /// A walkable position that takes `obj` out of the current shape, into `param.Pos`; false when none is.
    bool GetOutOfCollide(ColliderType what, const Creature& obj, Evade& param) const;
    bool GetOutOfCircle(const Creature& obj, Evade& args) const;
    bool GetOutOfFan(const Creature& obj, Evade& args) const;
    bool GetOutOfRect(const Creature& obj, Evade& args) const;

    static bool SortCollideInfoCompareDist(const CollideInfo& a, const CollideInfo& b) {
        return a.distance < b.distance;
    }
    static bool SortCollideInfoCompareSwitchPriority(const CollideInfo& a, const CollideInfo& b);

    std::int32_t Flag() const { return _mFlag; }
    void SetFlag(std::int32_t value) { _mFlag = value; }
    ColliderType LastColliderType() const { return colliderType; }
    engine::Handle<Creature> Caster() const { return _mSceneObject; }

protected:
    /// The creature is found here already, so that a query in the frame the collider was added has a caster.
    void DidWake() override;
    void DidStart() override;

private:
    void FindCaster();
    template <class Shape>
    void Collect(const Shape& shape, std::vector<CollideInfo>& Hitted, bool ignoreDead,
                 bool ignoreSelf) const;

    engine::Handle<Creature> _mSceneObject;
    std::int32_t _mFlag = 0;
    std::optional<Rectangle> rectangle;
    std::optional<Circle> circle;
    std::optional<Fan> fan;
    ColliderType colliderType = ColliderType::eNone;
};

/// One point of a formation.
struct FormationUnit {
    FormationUnit(engine::Vector3 p, std::int32_t t) : mPosition(p), mType(t) {}

    engine::Vector3 mPosition;
    std::int32_t mType = 0;
    std::int32_t mIndex = 0;
    std::int32_t mOwner = 0;
};

}  // namespace GameLogic

/*
 * Adapts a weak creature handle to the target interface that effect movements read. Position and
 * rotation go through the handle, while hit data comes from the creature itself. MoveTargetOf puts
 * a copy of the handle in a shared const object, so a movement may hold it past the creature's
 * life, provided it tests IsTargetValid before the other reads.
 */
#include "entity/creature/creature_move_target.h"

#include "engine/physics/collider.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"

namespace GameLogic {
namespace {

class CreatureMoveTarget final : public GameEffects::IEffectMoveTarget {
public:
    explicit CreatureMoveTarget(CreaturePtr creature) : m_creature(std::move(creature)) {}

    bool IsTargetValid() const override { return m_creature.IsVaildSafe(); }
    engine::Vector3 TargetPosition() const override { return m_creature.ThisTransform().Position(); }
    engine::Quaternion TargetRotation() const override { return m_creature.ThisTransform().Rotation(); }
    bool HasHitCollider() const override {
        return static_cast<bool>(Creature().GetComponent<engine::CapsuleCollider>());
    }
    engine::Vector3 HitMassCenter() const override { return Creature().GetHitMassCenter(); }
    bool InHitMassRadius(float distance) const override { return Creature().InHitMassRadius(distance); }
    GameEffects::LineEnd AsLineEnd() const override {
        // Only the height of the local hit centre is passed, beside the transform it is measured
        // in.
        return {m_creature, m_creature.ThisTransform(), Creature().GetLocalHitMassCenter().y};
    }

private:
    /// Raises NullError once the life is over: movements ask IsTargetValid first.
    GameLogic::Creature& Creature() const { return *m_creature.Object(); }

    CreaturePtr m_creature;
};

}  // namespace

GameEffects::EffectMoveTarget MoveTargetOf(const CreaturePtr& creature) {
    return std::make_shared<const CreatureMoveTarget>(creature);
}

}  // namespace GameLogic

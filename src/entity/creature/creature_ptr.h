#pragma once

#include <cstddef>
#include <functional>

#include "core/lifetime/weak_ptr.h"
#include "entity/defines/entity_type.h"

/// The creature handle's three reads live in creature_ptr.cpp, which comes with the creature's life cycle: a
/// read of a Creature member links only once every virtual of Creature is defined.

namespace engine {
class Transform;
}

namespace GameLogic {
class Creature;
}

/// The weak handle of one life of a pooled creature. A creature makes a new one each time it wakes and each
/// time it respawns from its pool, and cleans it when it is destroyed or recycled; so a handle taken in one
/// life tests invalid in the next, although the object, its address and its engine handle are the same.
///
/// Whatever outlives the call that made it (targets, delayed plays, hit lists, team lists, walker sets,
/// queued visibility changes) holds a creature by this handle and tests `IsVaild` or `IsVaildSafe` first.
/// Two handles are equal when they are copies from one life; they hash by that life.
class CreaturePtr : public GameCore::WeakPtr<GameLogic::Creature> {
public:
    /// No creature, never valid.
    CreaturePtr() = default;
    /// A new life of `creature`. Only the creature makes these.
    explicit CreaturePtr(GameLogic::Creature& creature);

    /// Stands for no creature, for example as the target of a creature that has none.
    static const CreaturePtr emptyptr;

    /// The creature's cached transform. Raises NullError when the handle is not valid.
    engine::Transform& ThisTransform() const;
    /// Raises NullError when the handle is not valid.
    ConfigData::eEntityType EntityType() const;
    /// False when the handle is not valid.
    bool IsEnableCollideEffect() const;
};

inline const CreaturePtr CreaturePtr::emptyptr{};

template <>
struct std::hash<CreaturePtr> : std::hash<GameCore::WeakPtr<GameLogic::Creature>> {};

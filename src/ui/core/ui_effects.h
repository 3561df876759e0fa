#pragma once

#include "engine/base/handle.h"

namespace engine {
class Transform;
}

namespace CSGUI {

/// What the widgets need of the effect manager, which lies above them: the manager sets itself as the one
/// player while it lives.
class IEffectPlayer {
public:
    virtual ~IEffectPlayer() = default;

    /// Null while there is no effect manager.
    static IEffectPlayer* Current() { return s_instance; }
    static void SetCurrent(IEffectPlayer* player) { s_instance = player; }

    /// Plays the effect `id` of the effect table as a pooled effect that ends with its life, at level of
    /// detail 0 on layer 0; the transform of its object, or none when nothing plays.
    virtual engine::Handle<engine::Transform> PlayWithDefaults(int id) = 0;

private:
    static inline IEffectPlayer* s_instance = nullptr;
};

/// Carried by the root component of every effect object, so that a widget can tell an effect's node.
class IUIEffectObject {
public:
    virtual ~IUIEffectObject() = default;
};

}  // namespace CSGUI

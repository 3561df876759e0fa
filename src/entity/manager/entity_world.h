#pragma once

#include <cstdint>

#include "engine/base/handle.h"

namespace engine {
class Transform;
}

namespace GameLogic {

class Creature;

/// The world a creature belongs to: the entity manager, or a staged world of a cut-scene or a display stand.
/// A creature keeps its world by handle and reaches it through this.
class IEntityWorld {
public:
    virtual ~IEntityWorld() = default;

    /// The transform under which the world's creatures hang.
    virtual engine::Handle<engine::Transform> entityRoot() const = 0;
    virtual bool recordingObjects() const = 0;
    virtual void SetRecordingObjects(bool value) = 0;
    /// Destroys the world's creatures and stops the effects recorded for it.
    virtual void ClearResoure() = 0;
    /// Remembers an effect started for the world while recording is on.
    virtual void SaveEffectResoure(std::int32_t effect_handle) = 0;
    virtual void AddEntity(std::int64_t handle, engine::Handle<Creature> creature) = 0;
    /// Scaled seconds before the creature goes; a world may not use it.
    virtual void RemoveEntity(std::int64_t handle, float delay) = 0;
};

}  // namespace GameLogic

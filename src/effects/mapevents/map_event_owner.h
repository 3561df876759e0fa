#pragma once

#include <optional>

#include "engine/math/vector.h"

namespace GameEffects {

/// The main player as the ground controllers on its scene object see it. The main-player component fills it
/// in; on any other scene object there is none, and the controllers do nothing.
class IMapEventOwner {
public:
    virtual ~IMapEventOwner() = default;

    /// The world position of the model's foot hang point, none when the model lacks it.
    virtual std::optional<engine::Vector3> FootPosition() const = 0;
    /// The model whose footsteps sound: the mount's when mounted, else the attachment of the body part.
    virtual int FootstepModelId() const = 0;
    /// Whether it is the player that the player control steers.
    virtual bool IsMainPlayer() const = 0;
};

}  // namespace GameEffects

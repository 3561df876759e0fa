#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace ActorAnimator {

/// Restarts the effects under a node when a clip's event names it.
class ActorParticleControl : public engine::Component {
public:
    static void Describe(engine::Type<ActorParticleControl>& type);

    /// Raises IndexError for an entry that the list does not have.
    void ResetActiveObjcet(int index);

    std::vector<engine::Handle<engine::Node>> ActiveControllers;
};

}  // namespace ActorAnimator

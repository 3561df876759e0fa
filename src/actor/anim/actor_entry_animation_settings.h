#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
template <class T>
class Type;
}  // namespace engine

namespace GameLogic {
class MapCameraRootBase;
}

namespace ActorAnimator {

/// What a model shows when its creature enters the world: a camera rig of its own, kept off until the
/// entry switches to it, and the name display.
class ActorEntryAnimationSettings : public engine::Component {
public:
    static void Describe(engine::Type<ActorEntryAnimationSettings>& type);

    /// Turns the rig and its camera on or off. False when there is no spawn camera.
    bool EnableSpawnCamera(bool flag);

    engine::Handle<GameLogic::MapCameraRootBase> SpawnCamera;
    /// The entry-name display: the tree task that shows the name puts a copy of it on the first UI canvas.
    engine::Handle<engine::Node> SpawnNameUI;

private:
    void DidWake() override;
};

}  // namespace ActorAnimator

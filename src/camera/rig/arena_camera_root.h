#pragma once

#include "core/loop/game_frame.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
template <class T>
class Type;
}  // namespace engine

namespace GameLogic {

/// The camera that a special map (an arena) brings along. While it lives it is the registered map camera
/// root; when it goes, the root that it replaced comes back.
class ArenaCameraRoot final : public engine::Component, public GameCore::IMapCameraRoot {
public:
    static void Describe(engine::Type<ArenaCameraRoot>& type);

    engine::Handle<engine::Camera> mapCamera() const override { return arenaCamera; }

    /// Authored with the arena.
    engine::Handle<engine::Camera> arenaCamera;

private:
    void DidStart() override;
    void WillDestroy() override;

    engine::Handle<GameCore::IMapCameraRoot> lastMapCameraRoot;
};

}  // namespace GameLogic

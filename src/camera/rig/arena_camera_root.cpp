#include "camera/rig/arena_camera_root.h"

#include "engine/render/view/camera.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

using GameCore::GameFrame;

REGISTER_CLASS(ArenaCameraRoot, engine::Component);

void ArenaCameraRoot::Describe(engine::Type<ArenaCameraRoot>& type) {
    type.Field("arenaCamera", &ArenaCameraRoot::arenaCamera);
}

void ArenaCameraRoot::DidStart() {
    lastMapCameraRoot = GameFrame::mainMapCameraRoot();
    GameFrame::SetMainMapCameraRoot(engine::Handle<GameCore::IMapCameraRoot>(this));
}

void ArenaCameraRoot::WillDestroy() {
    // Only the root that stands gives way. One that never started, or that another has stood in for since,
    // would otherwise take the registration from a root that still lives.
    if (GameFrame::mainMapCameraRoot() != engine::Handle<GameCore::IMapCameraRoot>(this)) {
        return;
    }
    GameFrame::SetMainMapCameraRoot(nullptr);
    if (lastMapCameraRoot) {
        GameFrame::SetMainMapCameraRoot(lastMapCameraRoot);
    }
}

}  // namespace GameLogic

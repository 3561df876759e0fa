/*
 * Makes the arena camera the main map camera root while it exists, then puts the earlier one back.
 */
#include "script/facades/arena_camera_root.h"

#include "engine/render/view/camera.h"
#include "engine/scene/types/type.h"

namespace GameLogic {

using GameCore::GameFrame;

REGISTER_CLASS(ArenaCameraRoot, engine::Component);

void ArenaCameraRoot::Describe(engine::Type<ArenaCameraRoot>& type) {
    type.Field("arenaCamera", &ArenaCameraRoot::arenaCamera);
}

void ArenaCameraRoot::DidStart() {
    // Must be read before the next line, or this component would save itself.
    lastMapCameraRoot = GameFrame::mainMapCameraRoot();
    GameFrame::SetMainMapCameraRoot(engine::Handle<GameCore::IMapCameraRoot>(this));
}

void ArenaCameraRoot::WillDestroy() {
    // Cleared first, so that no reference to this component remains when the earlier root is gone
    // too.
    GameFrame::SetMainMapCameraRoot(nullptr);
    if (lastMapCameraRoot) {
        GameFrame::SetMainMapCameraRoot(lastMapCameraRoot);
    }
}

}  // namespace GameLogic

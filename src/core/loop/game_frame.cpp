/*
 * Stores the quit flags and the map and UI cameras as process-wide values behind static accessors.
 * The map camera is asked of the registered root at each call, while the UI camera is stored
 * itself, with a separate flag for its presence.
 */
#include "core/loop/game_frame.h"

#include <atomic>

#include "engine/render/view/camera.h"
#include "engine/scene/component.h"

namespace GameCore {
namespace {

std::atomic<bool> g_app_quitted;
std::atomic<bool> g_lua_quitted;
engine::Handle<IMapCameraRoot> g_map_camera_root;
engine::Handle<engine::Camera> g_ui_camera;
// Kept apart from the handle: SetHasUICamera changes it alone, and it does not follow when the
// camera is destroyed later.
bool g_has_ui_camera = false;

}  // namespace

bool GameFrame::IsAppQuitted() {
    return g_app_quitted;
}

void GameFrame::SetIsAppQuitted(bool quitted) {
    g_app_quitted = quitted;
}

bool GameFrame::IsLuaQuitted() {
    return g_lua_quitted;
}

void GameFrame::SetIsLuaQuitted(bool quitted) {
    g_lua_quitted = quitted;
}

engine::Handle<IMapCameraRoot> GameFrame::mainMapCameraRoot() {
    return g_map_camera_root;
}

void GameFrame::SetMainMapCameraRoot(engine::Handle<IMapCameraRoot> root) {
    g_map_camera_root = root;
}

engine::Handle<engine::Camera> GameFrame::mainMapCamera() {
    return g_map_camera_root ? g_map_camera_root->mapCamera() : nullptr;
}

bool GameFrame::hasMapCamera() {
    const auto camera = mainMapCamera();
    return camera && camera->Enabled();
}

void GameFrame::SetEnableMapCamera(bool enabled) {
    // Asks mainMapCamera and not hasMapCamera, which is false for a disabled camera, so that one
    // can be enabled again.
    if (const auto camera = mainMapCamera()) {
        camera->SetEnabled(enabled);
    }
}

engine::Handle<engine::Camera> GameFrame::UICamera() {
    return g_ui_camera;
}

void GameFrame::SetUICamera(engine::Handle<engine::Camera> camera) {
    g_ui_camera = camera;
    g_has_ui_camera = static_cast<bool>(camera);
}

bool GameFrame::hasUICamera() {
    return g_has_ui_camera;
}

void GameFrame::SetHasUICamera(bool has_camera) {
    g_has_ui_camera = has_camera;
}

}  // namespace GameCore

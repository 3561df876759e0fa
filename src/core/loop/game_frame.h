#pragma once

#include "engine/base/handle.h"

namespace engine {
class Camera;
}

namespace GameCore {

/// A component that holds the camera which shows the map.
class IMapCameraRoot {
public:
    virtual ~IMapCameraRoot() = default;
    virtual engine::Handle<engine::Camera> mapCamera() const = 0;
};

/// What holds for the whole frame: whether the game is quitting, and which cameras it looks through.
class GameFrame {
public:
    // The quit flags may be read from any thread.
    static bool IsAppQuitted();
    static void SetIsAppQuitted(bool quitted);
    static bool IsLuaQuitted();
    static void SetIsLuaQuitted(bool quitted);
    static bool IsQuitted() { return IsAppQuitted() || IsLuaQuitted(); }

    static engine::Handle<IMapCameraRoot> mainMapCameraRoot();
    static void SetMainMapCameraRoot(engine::Handle<IMapCameraRoot> root);
    /// Empty while no root is registered.
    static engine::Handle<engine::Camera> mainMapCamera();
    static engine::Handle<engine::Camera> mainCamera() { return mainMapCamera(); }
    /// There is one, and it is enabled.
    static bool hasMapCamera();
    static bool enableMapCamera() { return hasMapCamera(); }
    /// Does nothing while there is none.
    static void SetEnableMapCamera(bool enabled);

    static engine::Handle<engine::Camera> UICamera();
    /// Also sets hasUICamera, to whether the camera is alive.
    static void SetUICamera(engine::Handle<engine::Camera> camera);
    static bool hasUICamera();
    static void SetHasUICamera(bool has_camera);
};

}  // namespace GameCore

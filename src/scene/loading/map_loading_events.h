#pragma once

namespace SceneMap {

/// What the map and level loading tell the game's modes: the game-mode manager, which lies above the world,
/// hears it through this, and app/ installs it. Without it the loading tells nobody.
class IMapLoadingEvents {
public:
    virtual ~IMapLoadingEvents() = default;

    /// A map's scene is about to load.
    virtual void OnSceneLoadStart() = 0;
    /// The map's scene has loaded and its camera is active.
    virtual void OnSceneReadyToPlay() = 0;
    /// A level (an additive scene) is about to load.
    virtual void OnLevelLoadStart() = 0;
    /// A map has loaded well; `flag` goes on to the scene-map listeners as it is.
    virtual void EnterSceneMap(bool flag) = 0;
    /// The current map is being left; `flag` when a new one is to load.
    virtual void LeaveSceneMap(bool flag) = 0;

    /// None until it is installed.
    static IMapLoadingEvents* Get() { return s_events; }
    /// Keeps the pointer, which must live for the process.
    static void Install(IMapLoadingEvents* events) { s_events = events; }

private:
    static inline IMapLoadingEvents* s_events = nullptr;
};

}  // namespace SceneMap

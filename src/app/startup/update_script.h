#pragma once

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/value.h"

namespace GameDLL {

/// The update driver: brings up the loaders, the updater, the bundle cache, the script host and the game-mode
/// objects, and hands over to the scripts, which run the content update. When they report that it has
/// finished, it switches itself off and lets the loading driver start.
/// Its instance is the running driver: set when it starts, not on waking.
class UpdateScript : public GameCore::SharedSingletonBehaviour<UpdateScript> {
public:
    void OnLuaUpdateFinish(const engine::Values& args);

private:
    void DidWake() override {}
    void DidStart() override;

    engine::Routine DOStart();
    static void AssetBundleIntialize();
    static void LoaderIntialize();

    engine::Handle<engine::Component> LoadingScriptComponent;
};

}  // namespace GameDLL

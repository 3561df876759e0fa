#pragma once

#include "engine/base/value.h"
#include "engine/scene/component.h"

namespace GameDLL {

/// The update driver: brings up the loaders, the updater, the bundle cache, the script host and the game-mode
/// objects, and hands over to the scripts, which run the content update. When they report that it has
/// finished, it switches itself off and lets the loading driver start.
class UpdateScript : public engine::Component {
public:
    /// The running driver; null after it is destroyed.
    static engine::Handle<UpdateScript> Instance();

    void OnLuaUpdateFinish(const engine::Values& args);

private:
    void DidStart() override;
    void WillDestroy() override;

    engine::Routine DOStart();
    static void AssetBundleIntialize();
    static void LoaderIntialize();

    engine::Handle<engine::Component> LoadingScriptComponent;
};

}  // namespace GameDLL

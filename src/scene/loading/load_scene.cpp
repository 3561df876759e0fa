/*
 * Connects the loading scene to the map loader and reports how the load goes. When the component
 * starts, it claims the singleton, lowers the ready flag and passes the static scene name to
 * MapManager, so that name must be set before the loading scene opens. The loader answers through
 * the static methods, which post to the event bus.
 */
#include "scene/loading/load_scene.h"

#include "core/loop/msg_dispatcher.h"
#include "engine/base/log.h"
#include "engine/scene/types/type.h"
#include "resources/pools/pool_keeper.h"
#include "scene/loading/map_loading_events.h"
#include "scene/loading/map_manager.h"

namespace SceneMap {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;

void LoadScene::DidStart() {
    if (mSingleton) {
        engine::LogError("duplicated LoadScene");
        return;
    }
    mSingleton = this;
    mIsSceneReady = false;
    PoolSystem::PoolKeeper::ClearDespawned(-1);
    LoadNextScene();
}

void LoadScene::WillDestroy() {
    // A rejected duplicate must not clear the handle of the instance that holds it.
    if (mSingleton.Get() == this) {
        mSingleton = nullptr;
    }
}

void LoadScene::LoadNextScene() {
    MapManager::Instance()->RealLoadLevel(nextSceneName, this);
}

void LoadScene::UpdateLoadInfo(int iState, int iMax, const std::string& info) {
    MsgDispatcher::SendMessage(GlobalEventType::UILOADING_PROGRESS,
                               {static_cast<float>(iState) / static_cast<float>(iMax), info});
}

void LoadScene::LoadFinish(bool ret, const std::string& info) {
    if (ret) {
        if (IMapLoadingEvents* events = IMapLoadingEvents::Get()) {
            events->EnterSceneMap(true);
        }
    }
    mIsSceneReady = true;
    // The ready flag is already up here, after a failed load too. The value -1 lies outside the 0
    // to 1 range of real progress.
    MsgDispatcher::SendMessage(GlobalEventType::UILOADING_PROGRESS, {-1.0f, info});
    MsgDispatcher::SendMessage(GlobalEventType::ARPG_MAPLOAD_FINISH, {sceneID, ret, info});
}

REGISTER_CLASS(LoadScene, engine::Component);

}  // namespace SceneMap

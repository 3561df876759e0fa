/*
 * Forwards spawn requests to AssetPoolLoader under m_poolname and hands each delivered instance to
 * the owner's callback. The two delegates are the only shared state: Destroy empties them, and a
 * delivery that then arrives is despawned.
 */
#include "resources/spawning/game_object_spawner.h"

namespace Loaders {

void GameObjectSpawner::Destroy() {
    m_callback = nullptr;
    m_needDownloadCallback = nullptr;
}

void GameObjectSpawner::SpawnGameObject(std::string bundle_name, std::string asset_name, engine::Values args,
                                        bool sync_load, eABLoadPriority priority) {
    const auto receive = [self = engine::Handle(this)](const engine::Values& own_args,
                                                       engine::Handle<PoolSystem::PooledAsset> asset) {
        // Asked again after the download callback, since that call may itself run Destroy or end
        // the spawner.
        const auto is_wanted = [&] { return self && self->m_callback.IsAlive(); };
        if (is_wanted()) {
            self->m_needDownloadCallback.CallIfSet(false);
        }
        if (is_wanted()) {
            self->m_callback(own_args, asset->GetNode());
        } else {
            asset->Despawn();
        }
    };
    AssetPoolLoader::SpawnGameObject(std::move(args), m_poolname, std::move(bundle_name),
                                     std::move(asset_name), sync_load, receive,
                                     {this, &GameObjectSpawner::OnNeedDownload}, priority);
}

void GameObjectSpawner::OnNeedDownload() {
    // After Destroy nobody waits for the instance, so no download is announced.
    if (m_callback) {
        m_needDownloadCallback.CallIfSet(true);
    }
}

}  // namespace Loaders

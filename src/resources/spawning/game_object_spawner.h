#pragma once

#include <string>

#include "resources/spawning/asset_pool_loader.h"

namespace Loaders {

/// One owner's way to the pool loader. An instance that arrives when the spawner or the receiver of its
/// callback is gone goes straight back to its pool.
class GameObjectSpawner : public engine::Object {
public:
    using Callback =
        engine::Delegate<void(const engine::Values& args, engine::Handle<engine::Node> instance)>;
    /// True when a download has to come first, and false just before every delivery.
    using OnNeedDownloadDelegate = engine::Delegate<void(bool downloading)>;

    std::string m_poolname;

    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    void SetNeedDownloadCallback(OnNeedDownloadDelegate handler) {
        m_needDownloadCallback = std::move(handler);
    }
    /// Drops both callbacks.
    void Destroy();

    void SpawnGameObject(std::string bundle_name, std::string asset_name, engine::Values args, bool sync_load,
                         eABLoadPriority priority);

private:
    void OnNeedDownload();

    Callback m_callback;
    OnNeedDownloadDelegate m_needDownloadCallback;
};

}  // namespace Loaders

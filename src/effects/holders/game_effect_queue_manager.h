#pragma once

#include <deque>
#include <string>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "effects/effect_defines.h"
#include "engine/base/value.h"
#include "resources/bundles/load_priority.h"

namespace PoolSystem {
class PooledAsset;
}

namespace GameEffects {

class EffectObjectBase;

/// A template request for an effect object.
struct LoadEffectInfo {
    engine::Handle<EffectObjectBase> effectObject;
    bool delaySpawn = false;
    std::string poolname;
    EffectInfo effectInfo;
    bool syncLoad = false;
    AssetBundleBuilder::eABLoadPriority prioriy = AssetBundleBuilder::eABLoadPriority::eMid;
};

/// Requests effect templates at most `loadCountForFrame` a frame while it is limited, from the next frame on.
class GameEffectQueueManager : public GameCore::SharedSingletonBehaviour<GameEffectQueueManager> {
public:
    /// On a node of its own that outlives scenes, made on first use.
    static engine::Handle<GameEffectQueueManager> Create();

    void LoadEffect(engine::Handle<EffectObjectBase> effectObject, bool delaySpawn, std::string poolname,
                    const EffectInfo& effectInfo, bool syncLoad, AssetBundleBuilder::eABLoadPriority prioriy);
    void LoadEffect(LoadEffectInfo info);
    void StartQueueLoad();
    /// A request to spawn later becomes the effect object's start handler, which sends it when called.
    void DoLoadEffectAction(const LoadEffectInfo& info);

    bool isLimit = true;
    int loadCountForFrame = 2;

    std::size_t Queued() const { return mQueue.size(); }
    bool IsDraining() const { return isQueueLoad; }

private:
    engine::Routine DrainQueue();
    void OnSpawnAssetFinish(const engine::Values& args, engine::Handle<PoolSystem::PooledAsset> asset);

    bool isQueueLoad = false;
    std::deque<LoadEffectInfo> mQueue;
};

}  // namespace GameEffects

/*
 * Spreads the template requests of effect objects over frames and hands them to the asset pool
 * loader. While the limit is on, a request enters through LoadEffect, waits in mQueue and is sent
 * by the DrainQueue routine through DoLoadEffectAction. The loader's answer arrives in
 * OnSpawnAssetFinish with the effect's handle number, which is looked up again because the effect
 * may have ended meanwhile. The isQueueLoad flag keeps a second drain from starting beside a
 * running one.
 */
#include "effects/holders/game_effect_queue_manager.h"

#include "effects/game_effect_mgr.h"
#include "engine/scene/frame/routine.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "resources/pools/pooled_asset.h"
#include "resources/spawning/asset_pool_loader.h"

namespace GameEffects {

REGISTER_CLASS(GameEffectQueueManager, engine::Component);

engine::Handle<GameEffectQueueManager> GameEffectQueueManager::Create() {
    if (!Instance()) {
        const auto node = engine::Node::Create("GameEffectQueueManager");
        node->KeepAcrossScenes();
        node->AddComponent<GameEffectQueueManager>();
    }
    return Instance();
}

void GameEffectQueueManager::LoadEffect(engine::Handle<EffectObjectBase> effectObject, bool delaySpawn,
                                        std::string poolname, const EffectInfo& effectInfo, bool syncLoad,
                                        AssetBundleBuilder::eABLoadPriority prioriy) {
    LoadEffect({std::move(effectObject), delaySpawn, std::move(poolname), effectInfo, syncLoad, prioriy});
}

void GameEffectQueueManager::LoadEffect(LoadEffectInfo info) {
    // With the limit off the request goes out at once, ahead of whatever is still queued.
    if (!isLimit) {
        DoLoadEffectAction(info);
        return;
    }
    mQueue.push_back(std::move(info));
    StartQueueLoad();
}

void GameEffectQueueManager::StartQueueLoad() {
    if (isQueueLoad) {
        return;
    }
    isQueueLoad = true;
    StartRoutine(DrainQueue());
}

engine::Routine GameEffectQueueManager::DrainQueue() {
    co_await engine::NextFrame();
    while (!mQueue.empty()) {
        // With loadCountForFrame at 2, five waiting requests go out as 2, 2 and 1 over three
        // frames. The count must be at least 1, or the queue never shrinks. Requests added
        // meanwhile are taken by the same routine.
        for (int i = 0; i < loadCountForFrame && !mQueue.empty(); ++i) {
            const LoadEffectInfo info = std::move(mQueue.front());
            mQueue.pop_front();
            DoLoadEffectAction(info);
        }
        co_await engine::NextFrame();
    }
    // The flag falls in the same resumption that found the queue empty, so the next request starts
    // a new drain.
    isQueueLoad = false;
}

void GameEffectQueueManager::DoLoadEffectAction(const LoadEffectInfo& info) {
    const engine::Handle<EffectObjectBase> effect = info.effectObject;
    if (!effect) {
        return;
    }
    if (info.delaySpawn) {
        // Whoever starts the effect later sends the request then.
        LoadEffectInfo later = info;
        // The copy must lose the flag, or the handler would install another handler instead of
        // sending the request.
        later.delaySpawn = false;
        // When called, this sends the request directly, outside the queue and its limit per frame.
        effect->SetSpawnAssetHandler([loader = engine::Handle<GameEffectQueueManager>(this), later] {
            if (loader) {
                loader->DoLoadEffectAction(later);
            }
        });
        return;
    }
    const auto manager = GameEffectMgr::Instance();
    Loaders::AssetPoolLoader::SpawnGameObject(
        {effect->Handle()}, info.poolname, info.effectInfo.assetbundleName, "", info.syncLoad,
        {this, &GameEffectQueueManager::OnSpawnAssetFinish}, {}, info.prioriy,
        manager ? manager->SpawnFailed(effect->Handle(), info.poolname, info.effectInfo.assetbundleName)
                : engine::Action());
}

void GameEffectQueueManager::OnSpawnAssetFinish(const engine::Values& args,
                                                engine::Handle<PoolSystem::PooledAsset> asset) {
    const int handle = args.empty() ? 0 : static_cast<int>(args.front().ToDouble());
    engine::Handle<EffectObjectBase> effect;
    const auto manager = GameEffectMgr::Instance();
    if (!manager || !manager->FindEffect(handle, effect)) {
        // The effect ended before its template came: the template goes straight back.
        if (asset) {
            asset->Despawn();
        }
        return;
    }
    // The effect still lives but got no template, so it is ended here.
    if (!asset) {
        effect->DestroyEffect();
        return;
    }
    effect->SpawnAssetFinish(handle, asset);
}

}  // namespace GameEffects

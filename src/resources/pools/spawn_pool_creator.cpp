#include "resources/pools/spawn_pool_creator.h"

#include "resources/pools/attachment_pooled_asset.h"
#include "resources/pools/prefab_pool_variants.h"

namespace PoolSystem {

engine::Shared<PrefabPool> SpawnPoolCreator::CreatePrefabPool(PrefabPoolType type, Instance prefab) {
    switch (type) {
        case PrefabPoolType::SetActive:
            return engine::MakeShared<PrefabPool>(prefab);
        case PrefabPoolType::NoneOperation:
            return CreateNOOPPrefabPool(prefab);
        case PrefabPoolType::CreateByCode:
            break;
    }
    throw engine::Error("the users of this spawn pool make its template pools themselves");
}

engine::Shared<PrefabPool> SpawnPoolCreator::CreateNOOPPrefabPool(Instance prefab) {
    return engine::MakeShared<NOOPPrefabPool>(prefab);
}

engine::Handle<PooledAsset> SpawnPoolCreator::CreatePooledAsset(SpawnPool& pool, engine::Node& instance) {
    switch (pool.pooledAssetType) {
        case PooledAssetType::GameObject:
            return PooledAsset::Create<PooledAsset>(pool, instance);
        case PooledAssetType::Effect:
            return PooledAsset::Create<EffectPooledAsset>(pool, instance);
        case PooledAssetType::Attachment:
            return PooledAsset::Create<AttachmentPooledAsset>(pool, instance);
        case PooledAssetType::CreateByCode:
            break;
    }
    throw engine::Error("the users of the spawn pool {0} make its pooled assets themselves", pool.poolName);
}

}  // namespace PoolSystem

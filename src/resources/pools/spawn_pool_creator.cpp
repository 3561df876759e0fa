/*
 * Maps the two type settings of a spawn pool to creators, each a function-local static made on
 * first use. They are returned by reference, so pools with the same setting draw on the same
 * creator, which keeps no state of its own.
 */
#include "resources/pools/spawn_pool_creator.h"

#include "resources/pools/attachment_pooled_asset.h"
#include "resources/pools/prefab_pool_variants.h"

namespace PoolSystem {
namespace {

// Each class P gets an instantiation of its own, and with it a separate static creator.
template <class P>
const PrefabPoolCreator& PrefabPoolsOf() {
    static const PrefabPoolCreator creator = [](Instance prefab) -> engine::Shared<PrefabPool> {
        return engine::MakeShared<P>(prefab);
    };
    return creator;
}

template <class T>
const PooledAssetCreator& PooledAssetsOf() {
    static const PooledAssetCreator creator = [](SpawnPool& pool, engine::Node& instance) {
        return engine::Handle<PooledAsset>(PooledAsset::Create<T>(pool, instance));
    };
    return creator;
}

}  // namespace

const PrefabPoolCreator& SpawnPoolCreator::GetPrefabPoolCreator(PrefabPoolType type) {
    // Static because the function returns a reference, which a local object would leave dangling.
    static const PrefabPoolCreator none;
    switch (type) {
        case PrefabPoolType::SetActive:
            return PrefabPoolsOf<PrefabPool>();
        case PrefabPoolType::NoneOperation:
            return PrefabPoolsOf<NOOPPrefabPool>();
        case PrefabPoolType::CreateByCode:
            break;
    }
    // Reached for CreateByCode, and for a number outside the enum, since the switch has no
    // default.
    return none;
}

const PooledAssetCreator& SpawnPoolCreator::GetPooledAssetCreator(PooledAssetType type) {
    static const PooledAssetCreator none;
    switch (type) {
        case PooledAssetType::GameObject:
            return PooledAssetsOf<PooledAsset>();
        case PooledAssetType::Effect:
            return PooledAssetsOf<EffectPooledAsset>();
        case PooledAssetType::Attachment:
            return PooledAssetsOf<AttachmentPooledAsset>();
        case PooledAssetType::CreateByCode:
            break;
    }
    return none;
}

}  // namespace PoolSystem

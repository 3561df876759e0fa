#include "app/startup/preload_loader.h"

#include "engine/assets/trees/template.h"
#include "engine/base/numbers.h"
#include "resources/assets/asset_loader.h"

namespace GameDLL {
namespace {

using AssetBundleBuilder::AssetbundleProp;
using Loaders::AssetLoader;
using Loaders::AssetRef;

/// Boot assets stay loaded for the whole run: their handles keep a count that is never given back.
void KeepLoaded(const AssetRef& handle) {
    if (handle) {
        handle->Retain();
    }
}

}  // namespace

void PreloadLoader::DoPreloadAction(const Rows& toLoadList) {
    if (toLoadList.empty()) {
        isDone = true;
        return;
    }
    toLoadedCount = engine::Narrow<int>(toLoadList.size());
    const engine::Shared<PreloadLoader> self = engine::ShareOf(*this);
    const engine::Action failed = [self] { self->CountOne(); };
    for (std::size_t i = 0; i < toLoadList.size(); ++i) {
        const AssetbundleProp& row = toLoadList[i];
        const engine::Values args{engine::Narrow<int>(i)};
        switch (row.type) {
            case AssetbundleProp::eType::GameObject:
                AssetLoader::LoadAssetAsGameObject(
                    args, row.abname, row.assetName, true,
                    [self, row](const engine::Values&, const engine::Shared<engine::Template>& asset,
                                const AssetRef& handle) {
                        KeepLoaded(handle);
                        self->OnAssetGameObject(row, asset);
                    },
                    {}, Loaders::eABLoadPriority::eMid, failed);
                break;
            case AssetbundleProp::eType::ObjectArray:
                AssetLoader::LoadAssetList<engine::Asset>(
                    args, row.abname, true,
                    [self](const engine::Values&, const std::vector<engine::Shared<engine::Asset>>&,
                           const AssetRef& handle) {
                        KeepLoaded(handle);
                        self->CountOne();
                    },
                    failed);
                break;
            case AssetbundleProp::eType::Object:
                AssetLoader::LoadAsset<engine::Asset>(
                    args, row.abname, row.assetName, true,
                    [self](const engine::Values&, const engine::Shared<engine::Asset>&,
                           const AssetRef& handle) {
                        KeepLoaded(handle);
                        self->CountOne();
                    },
                    {}, Loaders::eABLoadPriority::eMid, failed);
                break;
        }
    }
}

void PreloadLoader::OnAssetGameObject(const AssetbundleProp& row,
                                      const engine::Shared<engine::Template>& asset) {
    if (asset) {
        const engine::Handle<engine::Node> instance = engine::Clone(asset->Root());
        // Shown only when the whole list is in, so that a window never appears without what it uses.
        instance->SetActive(false);
        if (!row.bootRoot.empty()) {
            if (const auto root = engine::Node::Find(row.bootRoot)) {
                instance->SetParent(root, engine::Placement::KeepLocal);
                instance->SetSiblingIndex(0);
            }
        }
        loadedGameObject.push_back(instance);
    }
    CountOne();
}

void PreloadLoader::CountOne() {
    if (--toLoadedCount > 0) {
        return;
    }
    for (const engine::Handle<engine::Node>& instance : loadedGameObject) {
        if (instance) {
            instance->SetActive(true);
        }
    }
    isDone = true;
}

}  // namespace GameDLL

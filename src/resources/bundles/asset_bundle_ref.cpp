/*
 * Wraps an open bundle in a count and ties the life of its dependencies to it. Each entry in
 * m_dependencies stands for one count, which AddDependency takes anew and LoadDependency takes
 * over from its caller. DeleteSelf closes the bundle, leaves the cache and gives those counts
 * back, which can delete the dependencies in turn.
 */
#include "resources/bundles/asset_bundle_ref.h"

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/render/sprites/sprite.h"
#include "resources/bundles/asset_bundle_cache_manager.h"

namespace AssetBundleBuilder {

AssetBundleRef::AssetBundleRef(std::string name, engine::Shared<engine::Bundle> bundle)
    : m_name(std::move(name)), m_bundle(std::move(bundle)) {
    if (!m_bundle) {
        engine::LogError("AssetBundleRef() m_AssetBundle == null {0}", m_name);
    }
}

engine::Shared<AssetBundleRef> AssetBundleRef::Create(std::string name,
                                                      engine::Shared<engine::Bundle> bundle) {
    return engine::MakeShared<AssetBundleRef>(std::move(name), std::move(bundle));
}

const std::vector<std::string>& AssetBundleRef::GetAllAssetNames() {
    if (!m_asset_names) {
        m_asset_names = m_bundle->AssetNames();
    }
    return *m_asset_names;
}

engine::Shared<engine::Sprite> AssetBundleRef::LoadSpriteFromAssets(const std::string& name) {
    if (!m_sprites) {
        CreateSpriteMap(LoadAllAssets<engine::Sprite>());
    }
    return GetSpriteFromMap(name);
}

void AssetBundleRef::CreateSpriteMap(const Sprites& sprites) {
    // Makes the map exist even for a bundle without sprites, so LoadSpriteFromAssets does not load
    // them all again at each call.
    m_sprites.emplace();
    for (const engine::Shared<engine::Sprite>& sprite : sprites) {
        if (!m_sprites->emplace(sprite->Name(), sprite).second) {
            throw engine::KeyError("{0} has two sprites named '{1}'", m_name, sprite->Name());
        }
    }
}

engine::Shared<engine::Sprite> AssetBundleRef::GetSpriteFromMap(const std::string& name) const {
    if (!m_sprites) {
        return nullptr;
    }
    const auto found = m_sprites->find(name);
    return found == m_sprites->end() ? nullptr : found->second;
}

void AssetBundleRef::AddDependency(engine::Shared<AssetBundleRef> dependency) {
    if (m_complete) {
        engine::LogError("AddDependency fuck up");
    }
    dependency->Retain();
    m_dependencies.push_back(std::move(dependency));
}

void AssetBundleRef::LoadDependency(engine::Shared<AssetBundleRef> dependency) {
    if (m_complete) {
        engine::LogError("LoadDependency fuck up");
    }
    if (dependency) {
        m_dependencies.push_back(std::move(dependency));
    }
}

void AssetBundleRef::DeleteSelf() {
    // The count is still 0 after a deletion, so TryDeleteSelf could lead here a second time.
    if (std::exchange(m_deleted, true)) {
        return;
    }
    // RemoveFromLoaded drops the cache's share, which may be the last one, while the dependencies
    // below are still to be released.
    const engine::Shared<AssetBundleRef> alive = engine::ShareOf(*this);
    m_sprites.reset();
    if (!AssetBundleCacheManager::IsTornDown()) {
        if (const engine::Shared<engine::Bundle> bundle = std::exchange(m_bundle, nullptr)) {
            bundle->Close();
        }
        AssetBundleCacheManager::RemoveFromLoaded(*this);
    }
    // Runs after the tear-down too, when closing is skipped. A dependency that stands here twice
    // gets two Releases, one for each count.
    for (const engine::Shared<AssetBundleRef>& dependency : std::exchange(m_dependencies, {})) {
        dependency->Release();
    }
}

// Create starts at a count of 0, and without a Retain there is no last Release to bring about the
// deletion. A bundle that somebody has retained is left alone.
void AssetBundleRef::TryDeleteSelf() {
    if (ReferencedCount() == 0) {
        DeleteSelf();
    }
}

}  // namespace AssetBundleBuilder

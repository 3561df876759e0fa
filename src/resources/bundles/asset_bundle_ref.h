#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/lifetime/ref_object.h"
#include "engine/assets/bundles/bundle.h"

namespace engine {
class Sprite;
}

namespace AssetBundleBuilder {

/// One open bundle, counted. With the last count it closes, for good, and releases the bundles that it
/// depends on. The assets taken from it stay usable.
class AssetBundleRef final : public GameCore::RefObject {
public:
    using Sprites = std::vector<engine::Shared<engine::Sprite>>;

    AssetBundleRef(std::string name, engine::Shared<engine::Bundle> bundle);
    /// With a count of 0, and not yet known to the cache.
    static engine::Shared<AssetBundleRef> Create(std::string name, engine::Shared<engine::Bundle> bundle);

    /// The bundle's name.
    const std::string& id() const { return m_name; }
    /// Raises NullError after the deletion.
    engine::Bundle& GetBundle() const { return *m_bundle; }
    /// The first is the main asset's.
    const std::vector<std::string>& GetAllAssetNames();

    template <class T = engine::Asset>
    engine::Shared<T> LoadAsset(std::string_view name) const {
        return m_bundle->Load<T>(name);
    }
    template <class T = engine::Asset>
    engine::Shared<engine::AssetRequest<T>> LoadAssetAsync(std::string name) const {
        return m_bundle->LoadAsync<T>(std::move(name));
    }
    template <class T = engine::Asset>
    std::vector<engine::Shared<T>> LoadAllAssets() const {
        return m_bundle->LoadAll<T>();
    }
    template <class T = engine::Asset>
    engine::Shared<engine::AssetListRequest<T>> LoadAllAssetsAsync() const {
        return m_bundle->LoadAllAsync<T>();
    }

    /// Loads all of the bundle's sprites the first time. None for an unknown name.
    engine::Shared<engine::Sprite> LoadSpriteFromAssets(const std::string& name);
    bool HasSpriteMap() const { return m_sprites.has_value(); }
    /// Raises KeyError for two sprites of one name.
    void CreateSpriteMap(const Sprites& sprites);
    engine::Shared<engine::Sprite> GetSpriteFromMap(const std::string& name) const;

    /// Takes a count of its own on the dependency.
    void AddDependency(engine::Shared<AssetBundleRef> dependency);
    /// Takes over one of the caller's counts on the dependency.
    void LoadDependency(engine::Shared<AssetBundleRef> dependency);
    /// The cache has seen to it that every dependency is attached.
    bool IsComplete() const { return m_complete; }
    void SetComplete() { m_complete = true; }

    void DeleteSelf() override;
    /// For a bundle that nobody came to retain.
    void TryDeleteSelf();

private:
    using SpriteMap = std::unordered_map<std::string, engine::Shared<engine::Sprite>>;

    std::string m_name;
    engine::Shared<engine::Bundle> m_bundle;
    std::optional<std::vector<std::string>> m_asset_names;
    std::optional<SpriteMap> m_sprites;
    /// One count for each entry. A bundle may stand here twice.
    std::vector<engine::Shared<AssetBundleRef>> m_dependencies;
    bool m_complete = false;
    bool m_deleted = false;
};

}  // namespace AssetBundleBuilder

/*
 * Fills a map of curve sets from one asset bundle and hands them out by name. Init only starts the
 * load; OnLoadFinish receives the assets, parses them one by one and raises the finished flag
 * after the last. Find looks only at the map, so sets stored before a failed asset can still be
 * found while the flag stays false.
 */
#include "effects/movement/effect_ballistics_manager.h"

#include "engine/assets/kinds/text_asset.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "resources/assets/asset_loader.h"

namespace GameEffects {

void EffectBallisticsManager::Init() {
    Loaders::AssetLoader::LoadAssetList<engine::TextAsset>({}, kBundleName, true,
                                                           {this, &EffectBallisticsManager::OnLoadFinish});
}

void EffectBallisticsManager::OnLoadFinish(const engine::Values& /*args*/,
                                           const std::vector<engine::Shared<engine::TextAsset>>& assets,
                                           const Loaders::AssetRef& /*handle*/) {
    for (const engine::Shared<engine::TextAsset>& asset : assets) {
        const std::string& name = asset->Name();
        if (m_ballistics.contains(name)) {
            engine::LogError("the ballistics {0} comes twice; it and the rest of {1} are left out", name,
                             kBundleName);
            return;
        }
        // The set is built apart from the map, so one whose reading throws half way is never
        // stored.
        auto config = std::make_shared<EffectBallisticsConfig>();
        if (!engine::Guarded([&] { config->Load(asset->GetBytes()); })) {
            engine::LogError("the ballistics {0} cannot be read; it and the rest of {1} are left out", name,
                             kBundleName);
            return;
        }
        m_ballistics.emplace(name, std::move(config));
    }
    s_isLoadFinish = true;
}

// The map's transparent comparison lets the view be looked up without building a string.
std::shared_ptr<const EffectBallisticsConfig> EffectBallisticsManager::Find(std::string_view name) const {
    const auto found = m_ballistics.find(name);
    return found == m_ballistics.end() ? nullptr : found->second;
}

}  // namespace GameEffects

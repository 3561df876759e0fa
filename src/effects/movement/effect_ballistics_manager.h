#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/lifetime/singleton.h"
#include "effects/movement/effect_ballistics_config.h"
#include "engine/assets/asset.h"
#include "engine/base/value.h"
#include "resources/assets/asset_ref.h"

namespace engine {
class TextAsset;
}

namespace GameEffects {

/// The curve sets of the bundle "ballistics.ab", by asset name. They are read once, at start-up, and shared
/// read-only by every movement.
class EffectBallisticsManager : public GameCore::Singleton<EffectBallisticsManager> {
public:
    using Dict = std::map<std::string, std::shared_ptr<const EffectBallisticsConfig>, std::less<>>;

    static constexpr const char* kBundleName = "ballistics.ab";

    /// Starts reading every asset of the bundle. Nothing waits for it: a set asked for before it is read is
    /// not found.
    void Init();
    /// Reads the assets in their order. The first that is damaged, or that repeats a name, ends the pass:
    /// it and the ones after it are left out, and the load never counts as finished.
    void OnLoadFinish(const engine::Values& args,
                      const std::vector<engine::Shared<engine::TextAsset>>& assets,
                      const Loaders::AssetRef& handle);
    static bool IsLoadedFinish() { return Instance().s_isLoadFinish; }

    /// None when there is no set of that name.
    std::shared_ptr<const EffectBallisticsConfig> Find(std::string_view name) const;
    const Dict& BallisticsDict() const { return m_ballistics; }

private:
    Dict m_ballistics;
    /// False until the load has finished.
    bool s_isLoadFinish = false;
};

}  // namespace GameEffects

#pragma once

#include <vector>

#include "engine/base/delegate.h"

namespace Loaders {

/// Preloads models and effects by id, and releases them together.
class AssetPreloadGroup {
public:
    /// Starts a preload, and gives what releases it. Logs an id that it does not know.
    using Preloader = engine::Delegate<engine::Action(int id, int renderer_layer)>;

    /// The actor models install the one that fills the pool with a model's body and components.
    static inline Preloader s_model_preloader;
    /// The effect manager installs the one that keeps an effect's template cached in its spawn pool.
    static inline Preloader s_effect_preloader;

    int m_RendererLayer = 0;

    // Both add to what the group holds.
    void PreloadModel(const std::vector<int>& model_ids) { Preload(s_model_preloader, model_ids); }
    void PreloadEffect(const std::vector<int>& effect_ids) { Preload(s_effect_preloader, effect_ids); }
    /// Leaves the group empty.
    void ReleasePreload();

private:
    void Preload(const Preloader& preloader, const std::vector<int>& ids);

    std::vector<engine::Action> m_releases;
};

}  // namespace Loaders

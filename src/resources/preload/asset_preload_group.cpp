/*
 * Collects one release action for each id, repeats included, and empties the list before calling
 * them, so a second release does nothing.
 */
#include "resources/preload/asset_preload_group.h"

namespace Loaders {

void AssetPreloadGroup::Preload(const Preloader& preloader, const std::vector<int>& ids) {
    for (const int id : ids) {
        m_releases.push_back(preloader(id, m_RendererLayer));
    }
}

void AssetPreloadGroup::ReleasePreload() {
    for (const engine::Action& release : std::exchange(m_releases, {})) {
        release.CallIfSet();
    }
}

}  // namespace Loaders

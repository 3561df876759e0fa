#pragma once

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/kinds/asset_kind.h"
#include "engine/assets/names.h"

namespace engine {

/// One file of a bundle, and the assets that were made of it.
struct Bundle::Entry {
    struct Slot {
        /// As it was when loaded.
        std::string name;
        /// Empty once released.
        Shared<Asset> owner;
        std::weak_ptr<Asset> watcher;

        /// None when it is freed or discarded.
        Shared<Asset> Lock() const {
            const Shared<Asset> asset = watcher.lock();
            return asset && !asset->IsDiscarded() ? asset : nullptr;
        }
    };

    std::string_view Name() const { return EntryPath::Parse(path).name; }
    bool IsScene() const { return kind == AssetKind::Find(".scene"); }

    std::string path;
    std::size_t file = 0;
    const AssetKind* kind = nullptr;
    /// The next entry with the same name, or 0.
    std::size_t next_namesake = 0;
    std::vector<Slot> slots;
    bool loading = false;
};

}  // namespace engine

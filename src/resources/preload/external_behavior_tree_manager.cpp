/*
 * Loads behavior trees from one bundle into a process-wide cache, where they are looked up by
 * asset name. Init starts the load, Request waits until it is no longer running, and only then do
 * lookups give the new trees. Read and Write work apart from the cache, on files that hold just
 * tree names.
 */
#include "resources/preload/external_behavior_tree_manager.h"

#include "core/io/serializer.h"
#include "engine/base/immortal.h"
#include "engine/io/files.h"
#include "resources/assets/asset_loader.h"

namespace Loaders {
namespace {

constexpr const char* kBundleName = "behavior.ab";

struct TreeCache {
    ExternalBehaviorTreeManager::Trees trees;
    bool loaded = false;
    bool loading = false;
};

TreeCache& Cache() {
    return engine::Immortal<TreeCache>();
}

// Clears the old trees first, so a repeated load replaces them. Assets of other kinds in the
// bundle are skipped.
void OnLoadFinish(const engine::Values& /*args*/, const engine::Assets& assets, const AssetRef& /*handle*/) {
    Cache().loading = false;
    Cache().trees.Clear();
    for (const engine::Shared<engine::Asset>& asset : assets) {
        if (const engine::Shared<engine::BehaviorTreeAsset> tree = asset.As<engine::BehaviorTreeAsset>()) {
            Cache().trees.Add(tree->Name(),
                              engine::MakeShared<ExternalBehaviorTreeInfo>(ExternalBehaviorTreeInfo{tree}));
        }
    }
    Cache().loaded = true;
}

}  // namespace

void ExternalBehaviorTreeManager::Init() {
    // Set before the load starts: a callback that ran within the call would otherwise have its
    // reset overwritten, and Request would wait forever.
    Cache().loading = true;
    AssetLoader::LoadAssetList<engine::Asset>({}, kBundleName, true, &OnLoadFinish,
                                              [] { Cache().loading = false; });
}

bool ExternalBehaviorTreeManager::IsLoadedFinish() {
    return Cache().loaded;
}

// Also ends after a failed load, and at once if Init was never called, so success has to be
// checked with IsLoadedFinish.
engine::Wait ExternalBehaviorTreeManager::Request() {
    return engine::Until([] { return !Cache().loading; });
}

engine::Shared<ExternalBehaviorTreeInfo> ExternalBehaviorTreeManager::GetExternalBehaviorTree(
    const std::string& name) {
    const auto* tree = Cache().trees.Find(name);
    return tree ? *tree : nullptr;
}

std::optional<ExternalBehaviorTreeManager::Trees> ExternalBehaviorTreeManager::Read(const std::string& path) {
    engine::Bytes content = engine::ReadFile(path);
    if (content.empty()) {
        return std::nullopt;
    }
    GameCore::DeSerialzer file;
    file.SetData(std::move(content));
    Trees trees;
    // The count comes first, then that many names, as Write lays them out. The infos are made
    // without a tree, and a count of zero gives an empty list, unlike an empty file, which gives
    // no list.
    for (int left = file.ReadInt(); left > 0; --left) {
        trees.Add(file.ReadString(), engine::MakeShared<ExternalBehaviorTreeInfo>());
    }
    return trees;
}

void ExternalBehaviorTreeManager::Write(const Trees& trees, const std::string& path) {
    GameCore::Serialzer file(0);
    file.WriteInt(static_cast<int>(trees.Size()));
    for (const auto& [name, tree] : trees) {
        file.WriteString(name);
    }
    engine::ReplaceFile(path, file.GetBuffer());
}

}  // namespace Loaders

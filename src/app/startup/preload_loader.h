#pragma once

#include <vector>

#include "engine/assets/trees/template.h"
#include "engine/base/object.h"
#include "engine/scene/node.h"
#include "resources/bundles/assetbundle_property.h"

namespace GameDLL {

/// Loads the boot rows of the bundle property file. Template instances stay inactive until every row has
/// come back, and a row whose load fails counts as done. Made with MakeShared.
class PreloadLoader : public engine::Object {
public:
    using Rows = AssetBundleBuilder::AssetbundleProperty::Rows;

    /// Done at once for an empty list.
    void DoPreloadAction(const Rows& toLoadList);
    bool IsDone() const { return isDone; }
    const std::vector<engine::Handle<engine::Node>>& LoadedObjects() const { return loadedGameObject; }

private:
    void OnAssetGameObject(const AssetBundleBuilder::AssetbundleProp& row,
                           const engine::Shared<engine::Template>& asset);
    void CountOne();

    bool isDone = false;
    int toLoadedCount = 0;
    std::vector<engine::Handle<engine::Node>> loadedGameObject;
};

}  // namespace GameDLL

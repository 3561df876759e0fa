/*
 * Clones through the base class, then gives the copy a holder component, whose count on the
 * template's handle lasts until the copy's node is destroyed.
 */
#include "resources/holders/clone_utility.h"

#include "resources/holders/asset_ref_holder.h"

namespace Loaders {
namespace {

/// The copy may have destroyed itself on waking.
CloneUtility::NodeRef WithHandle(CloneUtility::NodeRef copy, AssetRef handle) {
    if (copy) {
        CloneUtility::Attach(*copy, std::move(handle));
    }
    return copy;
}

}  // namespace

void CloneUtility::Attach(engine::Node& node, AssetRef handle) {
    // The holder takes a count of its own; one that the caller has is not released here.
    node.AddComponent<AssetRefHolderMono>()->SetAssetRef(std::move(handle));
}

CloneUtility::NodeRef CloneUtility::CloneGameObject(const engine::Node& original, AssetRef handle) {
    return WithHandle(CloneGameObject(original), std::move(handle));
}

CloneUtility::NodeRef CloneUtility::CloneGameObject(const engine::Node& original, AssetRef handle,
                                                    engine::Vector3 position, engine::Quaternion rotation,
                                                    NodeRef parent) {
    // The copy has already been placed and may have woken by the time the holder is added.
    return WithHandle(CloneGameObject(original, position, rotation, parent), std::move(handle));
}

}  // namespace Loaders

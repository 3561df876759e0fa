#pragma once

#include "core/nodes/clone_utility.h"
#include "resources/assets/asset_ref.h"

namespace Loaders {

/// Adds the copies that keep their template's handle until they are destroyed.
class CloneUtility : public GameCore::CloneUtility {
public:
    using GameCore::CloneUtility::CloneGameObject;

    /// Gives the node an AssetRefHolderMono with this handle.
    static void Attach(engine::Node& node, AssetRef handle);

    static NodeRef CloneGameObject(const engine::Node& original, AssetRef handle);
    /// At a position and rotation in the world.
    static NodeRef CloneGameObject(const engine::Node& original, AssetRef handle, engine::Vector3 position,
                                   engine::Quaternion rotation, NodeRef parent = {});
};

}  // namespace Loaders

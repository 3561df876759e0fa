#pragma once

#include "engine/scene/node.h"

namespace GameCore {

/// Copies of node trees, which wake inside the call. Loaders::CloneUtility adds those that hold an asset
/// handle.
class CloneUtility {
public:
    using NodeRef = engine::Handle<engine::Node>;

    static NodeRef CloneGameObject(const engine::Node& original) { return engine::Clone(original); }
    /// In world space the copy stands where the original does; otherwise it has the same local placement.
    static NodeRef CloneGameObject(const engine::Node& original, NodeRef parent, bool in_world_space);
    /// At a position and rotation in the world.
    static NodeRef CloneGameObject(const engine::Node& original, engine::Vector3 position,
                                   engine::Quaternion rotation, NodeRef parent = {}) {
        return engine::Clone(original, position, rotation, parent);
    }

    static void DestoryGameObject(NodeRef node) { engine::Destroy(node); }
};

}  // namespace GameCore

/*
 * Copies a node tree under a parent, keeping either the local placement or the place, rotation and
 * size it has in the world.
 */
#include "core/nodes/clone_utility.h"

namespace GameCore {

CloneUtility::NodeRef CloneUtility::CloneGameObject(const engine::Node& original, NodeRef parent,
                                                    bool in_world_space) {
    if (!in_world_space) {
        return engine::Clone(original, parent);
    }
    const engine::Transform& place = original.GetTransform();
    const engine::Vector3 parent_scale = parent ? parent->GetTransform().WorldScale() : engine::Vector3(1);
    // Dividing cancels the parent's scale: world scale 6 under a parent of scale 2 needs local
    // scale 3.
    const engine::Vector3 scale = engine::SafeDivide(place.WorldScale(), parent_scale);
    const NodeRef copy = engine::Clone(original, place.Position(), place.Rotation(), parent);
    if (copy) {
        copy->GetTransform().SetLocalScale(scale);
    }
    return copy;
}

}  // namespace GameCore

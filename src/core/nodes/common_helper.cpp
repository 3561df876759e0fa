/*
 * Searches a transform tree by asking each level's FindChild and recursing only while nothing is
 * found.
 */
#include "core/nodes/common_helper.h"

#include "engine/scene/node.h"

namespace GameCore {

engine::Handle<engine::Transform> CommonHelper::FindTransform(const engine::Transform& root,
                                                              std::string_view path) {
    engine::Handle<engine::Transform> found = root.FindChild(path);
    for (const engine::Node* child = root.GetNode().FirstChild(); child && !found;
         child = child->NextSibling()) {
        // The whole path is tried afresh below each child, and the first hit ends the loop.
        found = FindTransform(child->GetTransform(), path);
    }
    return found;
}

}  // namespace GameCore

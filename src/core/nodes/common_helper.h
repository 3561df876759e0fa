#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/transform.h"

namespace GameCore {

class CommonHelper {
public:
    /// By a name or a path of names, tried directly under the root and then under each child, depth first.
    static engine::Handle<engine::Transform> FindTransform(const engine::Transform& root,
                                                           std::string_view path);

    /// Also the handles of what has been destroyed.
    template <class Pointer>
    static void RemoveNull(std::vector<Pointer>& list) {
        std::erase_if(list, [](const Pointer& entry) { return !entry; });
    }
};

}  // namespace GameCore

namespace Helpers::UIHelper {

/// On the child that a name or a path of names leads to. Empty when the child or the component is missing.
template <class T>
engine::Handle<T> FindComponent(const engine::Transform& root, std::string_view path) {
    const engine::Handle<engine::Transform> child = root.FindChild(path);
    return child ? child->GetComponent<T>() : nullptr;
}

}  // namespace Helpers::UIHelper

#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace engine {

// The look-ups of Node::GetComponentInChildren and GetComponentsInChildren for a class known by its
// description, as scripts name it: the walk keeps only that class's components, and the first one found ends
// the search for one.

Handle<Component> FindInChildren(const Node& node, const TypeInfo& type, Inactive inactive);
std::vector<Handle<Component>> CollectInChildren(const Node& node, const TypeInfo& type, Inactive inactive);

}  // namespace engine

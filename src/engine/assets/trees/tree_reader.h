#pragma once

#include "engine/assets/kinds/load_context.h"

// Turns the JSON of templates and scenes (docs/asset-formats.md) into dormant nodes. A mistake raises
// FormatError and leaves no node behind.

namespace engine {

class Node;

/// A root of Scene::Dormant(), which the caller must destroy or give away.
Node& ReadTemplateTree(LoadContext& context);
/// The same; its children are the scene's roots.
Node& ReadSceneTree(LoadContext& context);

/// What a reference that leads to this node means: the component that it names, else the node itself or
/// its first component of the wanted class.
Object& SelectOnNode(Node& node, const Authored& reference, const WantedClass& wanted);

}  // namespace engine

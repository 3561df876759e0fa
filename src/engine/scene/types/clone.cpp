/*
 * Copies a node with everything below it and puts the copy into a running scene. The three entry
 * points share one path: TreeCloner::Copy builds the tree in the dormant scene, then Place moves
 * it under a parent or into the active scene. Whatever must be settled before the copy wakes
 * therefore has to happen ahead of Place, or with the copy held inactive.
 */
#include <algorithm>

#include "engine/base/error.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

/// Copies a tree into the dormant scene, where nothing wakes: first every node and component, so that each
/// reference has its counterpart, and then the fields.
class TreeCloner {
public:
    static Node& Copy(const Node& original) {
        if (original.m_destroyed) {
            throw NullError("{0} cannot be cloned, because it is destroyed", &original);
        }
        TreeCloner cloner;
        // Found by way of the root, since the original may sit deep in its tree. When there is no
        // such asset, each copied node takes over the origin of its own original instead.
        cloner.m_origin = const_cast<Node&>(original).Root().m_owning_asset.lock();
        Node& copy = cloner.CopyStructure(original, nullptr);
        // Only the top node is renamed; those below keep their names.
        copy.m_name += "(Clone)";
        try {
            for (const auto& [from, to] : cloner.m_components) {
                to->Description().CopyFields(static_cast<Object*>(to), static_cast<Object*>(from),
                                             cloner.m_map);
            }
        } catch (const std::exception&) {
            // A field copy that throws would otherwise leave a half-filled tree behind in the
            // dormant scene.
            DestroyNow(copy);
            throw;
        }
        return copy;
    }

private:
    Node& CopyStructure(const Node& original, Node* parent) {
        Node& copy = *new Node(original.m_name, parent, Scene::Dormant());
        copy.m_tag = original.m_tag;
        copy.m_layer = original.m_layer;
        copy.m_active_self = original.m_active_self;
        copy.m_origin = m_origin ? m_origin : original.m_origin;
        m_map.Add(original, copy);

        copy.m_components.reserve(original.m_components.size());
        for (const auto& component : original.m_components) {
            // The twins are made in the order of the originals, which CloneComponent relies on to
            // find its counterpart by index.
            Component& twin = *copy.m_components.emplace_back(copy.MakeComponent(component->Description()));
            m_map.Add(*component, twin);
            m_components.emplace_back(component.get(), &twin);
        }
        copy.TieTransform();
        for (const Node* child = original.FirstChild(); child; child = child->NextSibling()) {
            // A destroyed child is left out with its whole subtree, so the map has no counterpart
            // for anything in it.
            if (!child->m_destroyed) {
                CopyStructure(*child, &copy);
            }
        }
        return copy;
    }

    CloneMap m_map;
    // Each original with its twin, in the order they were made; the second pass walks this list.
    std::vector<std::pair<Component*, Component*>> m_components;
    std::shared_ptr<Object> m_origin;
};

namespace {

// KeepLocal gives the copy the same local pose under the new parent as the original has under its
// own.
Handle<Node> Place(Handle<Node> copy, Handle<Node> parent) {
    if (parent) {
        copy->SetParent(parent, Placement::KeepLocal);
    } else {
        Scene::Active().Adopt({&copy, 1});
    }
    return copy;
}

}  // namespace

Handle<Node> Clone(const Node& original, Handle<Node> parent) {
    return Place(TreeCloner::Copy(original), parent);
}

Handle<Node> Clone(const Node& original, Vector3 position, Quaternion rotation, Handle<Node> parent) {
    Node& copy = TreeCloner::Copy(original);
    // Held inactive until it is in place, so that it wakes there.
    const bool active = copy.ActiveSelf();
    copy.SetActive(false);
    const Handle<Node> placed = Place(copy, parent);
    // These are world values, so they are set after the parent is. Under an unrotated, unscaled
    // parent at (10, 0, 0), the position (1, 0, 0) is stored as local (-9, 0, 0); set before
    // Place, it would have ended up at (11, 0, 0).
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    copy.SetActive(active);
    return placed;
}

// The whole node is cloned, not the component alone, and the twin at the same index is returned.
Handle<Component> CloneComponent(const Component& original, Handle<Node> parent) {
    const auto components = original.GetNode().Components();
    const auto index =
        std::ranges::find(components, &original, &std::unique_ptr<Component>::get) - components.begin();
    if (original.IsDestroyed()) {
        throw NullError("{0} cannot be cloned, because it is destroyed", &original);
    }
    Node& copy = TreeCloner::Copy(original.GetNode());
    // Taken before Place, while the copy's component list still matches the original's.
    const Handle<Component> counterpart = *copy.Components()[index];
    Place(copy, parent);
    return counterpart;
}

}  // namespace engine

#pragma once

#include <string_view>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"

namespace engine {
enum class Primitive;
}

namespace GameCore {

/// Everyday operations on nodes, most of which put up with an empty handle.
class GameObjectHelper {
public:
    using NodeRef = engine::Handle<engine::Node>;

    /// A copy of a node or of a template's tree; empty for any other object.
    static NodeRef CreateGameObject(const engine::Object& original);
    static NodeRef CreatePrimitiveGameObject(engine::Primitive type);

    /// Both go through the main camera, and raise when there is none.
    static engine::Vector3 ScreenToWorldPoint(engine::Vector3 screen_point);
    static engine::Vector3 WorldToScreenPoint(engine::Vector3 world_point);

    static NodeRef FindChild(NodeRef node, std::string_view path);
    /// The first active node of that name in any scene.
    static NodeRef FindGameObjectNode(std::string_view name) { return engine::Node::Find(name); }

    /// On the node or its nearest ancestor that has one.
    template <class T>
    static engine::Handle<T> FindInParents(NodeRef node) {
        return node ? node->GetComponentInParents<T>() : nullptr;
    }

    /// Keeps the child's local placement.
    static void AddChild(NodeRef parent, NodeRef child);
    /// Makes it a root, where it stands.
    static void RemoveChild(NodeRef child);
    /// A copy under the parent, with an identity placement and, for its root alone, the parent's layer.
    static NodeRef AddChildByGUI(NodeRef parent, const engine::Node& original);
    static void DestoryObj(engine::Handle<engine::Object> object) { engine::Destroy(object); }

    /// Null when the name is not a component's.
    static const engine::TypeInfo* FindComponentClass(std::string_view class_name);
    /// The one that the node has, or else a new one. Empty for an unknown class.
    static engine::Handle<engine::Component> AddComponentByCustom(std::string_view class_name, NodeRef node);
    static engine::Handle<engine::Component> GetComponentByCustom(std::string_view class_name, NodeRef node);

    /// Empty when the component's node has a plain transform.
    static engine::Handle<engine::RectTransform> rectTransform(const engine::Component& component) {
        return engine::RectTransform::Of(component.GetNode());
    }
    /// (0, 0) when the point misses the rectangle's plane.
    static engine::Vector2 ScreenPointToLocalPoint(const engine::RectTransform& rect, engine::Vector2 point,
                                                   engine::Handle<engine::Camera> camera) {
        return rect.ScreenToLocalPoint(point, camera).value_or(engine::Vector2(0));
    }

    /// The length in UTF-8.
    static int GetByte(std::string_view text) { return static_cast<int>(text.size()); }
};

}  // namespace GameCore

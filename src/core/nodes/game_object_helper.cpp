/*
 * Wraps the engine's cloning, camera, parenting and component calls, mostly turning an empty
 * handle into an empty result or no action. Class names are resolved through the engine's type
 * registry, and AddComponentByCustom relies on FindComponentClass to reject types that are not
 * components. AddChildByGUI reuses AddChild and then overwrites the placement that it preserved.
 */
#include "core/nodes/game_object_helper.h"

#include "engine/assets/trees/template.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"

namespace GameCore {

using NodeRef = GameObjectHelper::NodeRef;

NodeRef GameObjectHelper::CreateGameObject(const engine::Object& original) {
    // A template is not cloned itself; its root node is. An object that fails both casts gives an
    // empty handle.
    if (const auto* asset = dynamic_cast<const engine::Template*>(&original)) {
        return engine::Clone(asset->Root());
    }
    const auto* node = dynamic_cast<const engine::Node*>(&original);
    return node ? engine::Clone(*node) : nullptr;
}

NodeRef GameObjectHelper::CreatePrimitiveGameObject(engine::Primitive type) {
    return engine::CreatePrimitive(type);
}

engine::Vector3 GameObjectHelper::ScreenToWorldPoint(engine::Vector3 screen_point) {
    return engine::Camera::Main()->ScreenToWorldPoint(screen_point);
}

engine::Vector3 GameObjectHelper::WorldToScreenPoint(engine::Vector3 world_point) {
    return engine::Camera::Main()->WorldToScreenPoint(world_point);
}

NodeRef GameObjectHelper::FindChild(NodeRef node, std::string_view path) {
    return node ? node->FindChild(path) : nullptr;
}

void GameObjectHelper::AddChild(NodeRef parent, NodeRef child) {
    if (parent && child) {
        child->SetParent(parent, engine::Placement::KeepLocal);
    }
}

void GameObjectHelper::RemoveChild(NodeRef child) {
    if (child) {
        child->SetParent(nullptr);
    }
}

NodeRef GameObjectHelper::AddChildByGUI(NodeRef parent, const engine::Node& original) {
    const NodeRef copy = engine::Clone(original);
    // Without a parent the copy is still returned, with the placement and layer that cloning gave
    // it.
    if (copy && parent) {
        AddChild(parent, copy);
        // AddChild leaves the original's local values on the copy, so they are replaced here by
        // zero position, no rotation and scale 1.
        copy->GetTransform().SetLocalPose({}, {}, engine::Vector3(1));
        copy->SetLayer(parent->Layer());
    }
    return copy;
}

const engine::TypeInfo* GameObjectHelper::FindComponentClass(std::string_view class_name) {
    const engine::TypeInfo* type = engine::TypeInfo::Find(class_name);
    // A known type that does not derive from Component counts as not found.
    return type && type->DerivesFrom(typeid(engine::Component)) ? type : nullptr;
}

engine::Handle<engine::Component> GameObjectHelper::AddComponentByCustom(std::string_view class_name,
                                                                         NodeRef node) {
    const engine::TypeInfo* type = FindComponentClass(class_name);
    if (!type || !node) {
        return nullptr;
    }
    // Looking first means that a repeated call returns the same component instead of adding
    // another.
    const engine::Handle<engine::Component> present = node->GetComponent(*type);
    return present ? present : node->AddComponent(*type);
}

engine::Handle<engine::Component> GameObjectHelper::GetComponentByCustom(std::string_view class_name,
                                                                         NodeRef node) {
    return node ? node->GetComponent(class_name) : nullptr;
}

}  // namespace GameCore

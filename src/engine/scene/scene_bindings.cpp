/*
 * Gives Lua scripts the classes GameObject, Component and Transform and the tables Time and
 * Application. Most entries bind a C++ member directly. The small functions in front serve the
 * rest: they turn class names into types and optional arguments into the enums that the engine
 * takes. Where a script names an unknown component class, the look-ups answer with nothing, while
 * adding one raises an error.
 */
#include "engine/base/time.h"
#include "engine/lua/bindings.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/graph/node_search.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

using Components = std::vector<Handle<Component>>;

// A class that exists but is no component gets the same KeyError as a name that is unknown, so
// only types derived from Component reach the node.
Handle<Component> AddComponent(Node& node, std::string_view class_name) {
    const TypeInfo* type = TypeInfo::Find(class_name);
    if (!type || !type->DerivesFrom(typeid(Component))) {
        throw KeyError("there is no component class '{0}'", class_name);
    }
    return node.AddComponent(*type);
}

// A free function because Node::GetComponent is overloaded, and so that the Component binding can
// use it on its own node.
Handle<Component> GetComponent(const Node& node, std::string_view class_name) {
    return node.GetComponent(class_name);
}

// An absent argument compares unequal to true, so leaving it out means the same as passing false:
// inactive nodes are skipped.
Inactive InactiveOf(std::optional<bool> include_inactive) {
    return include_inactive == true ? Inactive::Include : Inactive::Skip;
}

// Scripts ask these of whole crowds every frame.
Components GetComponentsInChildren(const Node& node, std::string_view class_name,
                                   std::optional<bool> include_inactive) {
    // The name is resolved once, before the walk, and the search then compares types. An unknown
    // class gives an empty list.
    const TypeInfo* type = TypeInfo::Find(class_name);
    return type ? CollectInChildren(node, *type, InactiveOf(include_inactive)) : Components();
}

// Resolves the name and the flag as the list form does, but answers with a single component, or
// with an empty handle when the class is unknown.
Handle<Component> GetComponentInChildren(const Node& node, std::string_view class_name,
                                         std::optional<bool> include_inactive) {
    const TypeInfo* type = TypeInfo::Find(class_name);
    return type ? FindInChildren(node, *type, InactiveOf(include_inactive)) : nullptr;
}

// Begins at the node itself and goes up until a node has the component, whether the nodes are
// active or not. With the component on both the node and its grandparent, the node's own is
// returned. Raw parent pointers will do here, as the walk reaches no callback.
Handle<Component> GetComponentInParents(const Node& node, std::string_view class_name) {
    for (const Node* ancestor = &node; ancestor; ancestor = ancestor->RawParent()) {
        if (const Handle<Component> found = ancestor->GetComponent(class_name)) {
            return found;
        }
    }
    return nullptr;
}

// Here an absent argument counts as true, the opposite of InactiveOf: SetParent(p) and
// SetParent(p, true) keep the world placement, and only SetParent(p, false) keeps the local one.
Placement PlacementOf(std::optional<bool> keep_world) {
    return keep_world.value_or(true) ? Placement::KeepWorld : Placement::KeepLocal;
}

// An empty parent makes the node a root of its scene.
void SetNodeParent(Node& node, Handle<Node> parent, std::optional<bool> keep_world) {
    node.SetParent(parent, PlacementOf(keep_world));
}

void SetTransformParent(Transform& transform, Handle<Transform> parent, std::optional<bool> keep_world) {
    transform.SetParent(parent, PlacementOf(keep_world));
}

}  // namespace

// The strings are the names that scripts use, so changing one breaks the scripts that call it. A
// property given only a getter has no setter for scripts to reach. Destroy is bound twice, without
// and with a delay, and the scripts' AddComponent and GetComponent methods go through the
// functions above, by class name.
LUA_BINDINGS(lua) {
    using OptionalNode = std::optional<Handle<Node>>;
    // A node and its transform stand in for each other, as scripts hold either.
    lua.Class<Node>("GameObject")
        .ConvertsTo<Transform>([](Node& self) { return &self.GetTransform(); })
        .Static("New",
                [](std::string name, OptionalNode parent) {
                    // A parent left out becomes an empty handle, which makes the new node a root
                    // of the active scene.
                    return Node::Create(std::move(name), parent.value_or(nullptr));
                })
        .Static("Clone", [](const Node& original,
                            OptionalNode parent) { return Clone(original, parent.value_or(nullptr)); })
        .Static("Find", &Node::Find)
        .Static("FindWithTag", &Node::FindWithTag)
        .Property("Name", &Node::Name, &Node::SetName)
        .Property("Tag", &Node::Tag, &Node::SetTag)
        .Property("Layer", &Node::Layer, &Node::SetLayer)
        .Property("InstanceId", &Node::InstanceId)
        .Property("ActiveSelf", &Node::ActiveSelf)
        .Property("ActiveInHierarchy", &Node::ActiveInHierarchy)
        .Property("Transform", &Node::GetTransform)
        .Property("Parent", &Node::Parent)
        .Property("ChildCount", &Node::ChildCount)
        .Property("SiblingIndex", &Node::SiblingIndex, &Node::SetSiblingIndex)
        .Method("SetActive", &Node::SetActive)
        .Method("SetLayerOfTree", &Node::SetLayerOfTree)
        .Method("SetParent", &SetNodeParent)
        .Method("Child", &Node::Child)
        .Method("Children", &Node::Children)
        .Method("FindChild", &Node::FindChild)
        .Method("KeepAcrossScenes", &Node::KeepAcrossScenes)
        .Method("AddComponent", &AddComponent)
        .Method("GetComponent", &GetComponent)
        .Method("GetComponentInChildren", &GetComponentInChildren)
        .Method("GetComponentsInChildren", &GetComponentsInChildren)
        .Method("GetComponentInParents", &GetComponentInParents)
        .Method("Destroy", [](Node& node) { Destroy(node); })
        .Method("Destroy", [](Node& node, float delay) { DestroyAfter(node, delay); })
        .Method("DestroyNow", [](Node& node) { DestroyNow(node); });

    // DestroyComponent takes away this component alone and leaves its node, whereas Destroy on a
    // GameObject takes the whole tree.
    lua.Class<Component>("Component")
        .DescribedFields()
        .Property("GameObject", &Component::GetNode)
        .Property("Transform", &Component::GetTransform)
        .Property("IsActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Method("GetComponent",
                [](Component& self, std::string_view name) { return GetComponent(self.GetNode(), name); })
        .Method("DestroyComponent", [](Component& self) { Destroy(self); });

    // The local position, rotation and scale are not listed because Transform::Describe declares
    // them with their script names. LookAt is bound twice because a pointer to a member function
    // carries no default arguments: the lambda with the point alone lets C++ fill in the up
    // direction, and the other form takes it from the script.
    lua.Class<Transform, Component>("Transform")
        .DescribedFields()
        .ConvertsTo<Node>([](Transform& self) { return &self.GetNode(); })
        .Property("Position", &Transform::Position, &Transform::SetPosition)
        .Property("Rotation", &Transform::Rotation, &Transform::SetRotation)
        .Property("EulerAngles", &Transform::EulerAngles, &Transform::SetEulerAngles)
        .Property("WorldScale", &Transform::WorldScale)
        .Property("LocalEulerAngles", &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Property("Forward", &Transform::Forward)
        .Property("Right", &Transform::Right)
        .Property("Up", &Transform::Up)
        .Property("Parent", &Transform::Parent)
        .Property("ChildCount", &Transform::ChildCount)
        .Method("SetParent", &SetTransformParent)
        .Method("Child", &Transform::Child)
        .Method("FindChild", &Transform::FindChild)
        .Method("LookAt", [](Transform& self, Vector3 point) { self.LookAt(point); })
        .Method("LookAt", &Transform::LookAt)
        .Method("RotateAround", &Transform::RotateAround)
        .Method("TransformPoint", &Transform::TransformPoint)
        .Method("TransformDirection", &Transform::TransformDirection)
        .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
        .Method("InverseTransformDirection", &Transform::InverseTransformDirection);

    // Scale is the one entry here with a setter. FixedDelta is bound as a constant, by its value,
    // while the others go through functions.
    lua.Statics("Time")
        .StaticProperty("Now", &Time::Now)
        .StaticProperty("Delta", &Time::Delta)
        .StaticProperty("Unscaled", &Time::Unscaled)
        .StaticProperty("UnscaledDelta", &Time::UnscaledDelta)
        .StaticProperty("Real", &Time::Real)
        .StaticProperty("FrameCount", &Time::FrameCount)
        .StaticProperty("Scale", &Time::Scale, &Time::SetScale)
        .Constant("FixedDelta", Time::kFixedDelta);

    // Scripts can set the target frame rate and whether the application runs in the background,
    // but can only read whether it is paused.
    lua.Statics("Application")
        .Static("Quit", &Application::Quit)
        .Static("Fail", &Application::Fail)
        .StaticProperty("IsPaused", &Application::IsPaused)
        .StaticProperty("TargetFrameRate", &Application::TargetFrameRate, &Application::SetTargetFrameRate)
        .StaticProperty("RunsInBackground", &Application::RunsInBackground,
                        &Application::SetRunsInBackground);
}

}  // namespace engine

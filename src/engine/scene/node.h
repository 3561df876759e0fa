#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/graph/node_list.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

enum class Inactive { Skip, Include };

/// An object in a scene: a name, a place in the tree and a list of components. The scene owns it; everybody
/// else holds a Handle<Node>.
class Node final : public Object {
public:
    static void Describe(Type<Node>& type);

    /// Under `parent` with an identity placement, or else as a root of the active scene.
    static Handle<Node> Create(std::string name, Handle<Node> parent = {});
    /// A root of Scene::Dormant(): nothing on it wakes until it is given a parent or a scene.
    static Handle<Node> CreateDormant(std::string name);

    /// The first active node of that name in any scene. "a/b" is a child b of such an a; "/a" must be a root.
    static Handle<Node> Find(std::string_view path);
    static Handle<Node> FindWithTag(std::string_view tag);
    /// Every active node of that tag in any scene, in the order that FindWithTag searches.
    static std::vector<Handle<Node>> FindAllWithTag(std::string_view tag);

    ~Node() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    int Layer() const { return m_layer; }
    /// Raises an error outside 0 to 31.
    void SetLayer(int layer);
    void SetLayerOfTree(int layer);
    std::string ToString() const override;

    bool ActiveSelf() const { return m_active_self; }
    bool ActiveInHierarchy() const { return m_active; }
    /// Wakes, enables or disables the components of the tree inside the call.
    void SetActive(bool active);
    /// True from the beginning of its destruction.
    bool IsDestroyed() const { return m_destroyed; }

    Scene& GetScene() const;
    /// Moves the tree that this node is in to the scene that no load replaces.
    void KeepAcrossScenes();

    Handle<Node> Parent() const { return m_parent; }
    Node& Root();
    /// The node becomes the last child; with an empty parent, a root of its scene. Raises when the parent
    /// is the node itself or lies below it.
    void SetParent(Handle<Node> parent, Placement placement = Placement::KeepWorld);
    /// True for the node itself too.
    bool IsWithin(const Node& ancestor) const;

    int ChildCount() const { return m_children.Size(); }
    /// Raises IndexError.
    Handle<Node> Child(int index) const { return m_children.At(index); }
    /// A snapshot, safe to walk while the tree changes.
    std::vector<Handle<Node>> Children() const { return m_children.Snapshot(); }
    /// By a path of names such as "panel/title", active or not. The empty path is the node itself.
    Handle<Node> FindChild(std::string_view path) const;
    int SiblingIndex() const;
    /// An index that is negative or past the end makes it the last.
    void SetSiblingIndex(int index);

    // For walks that reach no callback.
    Node* RawParent() const { return m_parent; }
    Node* FirstChild() const { return m_children.First(); }
    Node* NextSibling() const { return m_next; }
    std::span<const std::unique_ptr<Component>> Components() const { return m_components; }
    /// Whether a component besides the transform overrides Component::DidMove, which a move must tell.
    bool HearsMoves() const { return m_move_listeners > 0; }

    Transform& GetTransform() const { return *m_transform; }

    /// On an active node the component wakes inside the call. A class derived from Transform takes the place
    /// of the node's transform, whose handles die, unless that is of this class already.
    Handle<Component> AddComponent(const TypeInfo& type);

    template <std::derived_from<Component> T>
    Handle<T> AddComponent() {
        return static_cast<T*>(AddComponent(TypeInfo::Of(typeid(T))).Get());
    }

    template <std::derived_from<Component> T>
    Handle<T> GetOrAddComponent() {
        const Handle<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    // Look-ups go by base class or interface, in the order added; in children depth first, self first.

    Handle<Component> GetComponent(const TypeInfo& type) const;
    /// Empty for an unknown class.
    Handle<Component> GetComponent(std::string_view class_name) const;

    template <class T>
    Handle<T> GetComponent() const {
        return dynamic_cast<T*>(FindComponent(&Component::IsA<T>));
    }

    /// Skipping the inactive ones, it still looks at this node, and below an inactive node at nothing.
    template <class T>
    Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return dynamic_cast<T*>(FindInTree(&Component::IsA<T>, inactive));
    }

    /// On this node or the nearest ancestor, active or not.
    template <class T>
    Handle<T> GetComponentInParents() const {
        return dynamic_cast<T*>(FindInParents(&Component::IsA<T>));
    }

    template <class T>
    std::vector<Handle<T>> GetComponents() const {
        return HandlesOf<T>(Collect(&Component::IsA<T>));
    }

    template <class T>
    std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return HandlesOf<T>(CollectInTree(&Component::IsA<T>, inactive));
    }

    /// Every T on an active node of any scene. It walks them all: not for every frame.
    template <class T>
    static std::vector<Handle<T>> FindAllComponents() {
        return HandlesOf<T>(CollectInScenes(&Component::IsA<T>));
    }

    /// Marks the root of a template's tree. Clones keep that asset alive, and with it all that it refers to.
    void SetOwningAsset(std::weak_ptr<Object> asset) { m_owning_asset = std::move(asset); }
    /// For the root of a tree that is no clone: keeps the assets that it was read from alive in the same way.
    void SetOrigin(std::shared_ptr<Object> origin) { m_origin = std::move(origin); }
    /// Empty for any node but the root of a template.
    std::shared_ptr<Object> OwningAsset() const { return m_owning_asset.lock(); }

private:
    friend class Component;
    friend class Destroyer;
    friend class NodeList;
    friend class Scene;
    friend class Transform;
    friend class TreeCloner;

    using Matcher = Component::Matcher;

    template <class T>
    static std::vector<Handle<T>> HandlesOf(const std::vector<Component*>& components) {
        std::vector<Handle<T>> handles;
        handles.reserve(components.size());
        for (Component* component : components) {
            handles.emplace_back(dynamic_cast<T*>(component));
        }
        return handles;
    }

    /// Makes a node without any component, and gives it to its parent or else to the scene.
    Node(std::string name, Node* parent, Scene& scene);

    NodeList& Siblings() const;
    void MoveTo(Node* parent, Scene& scene);
    void NotifyOwnComponents(void (Component::*notice)());
    void NotifyTree(void (Component::*notice)());
    void NotifyParentOfChildren();
    /// Tells the components that hear moves, in their order, that the node moved.
    void TellMoveToAll();
    void TellTurnToAll();
    /// Gives the notice to the components that hear moves.
    void TellAll(void (Component::*notice)());
    /// Finds the components after the transform whose class hears moves, after the list changed, and gives
    /// the transform its copy.
    void CountMovers();
    /// Keeps the transforms' copy of the links after a list of nodes changed: `previous`'s transform gets
    /// `node`'s as its next sibling or, with no previous, `parent`'s as its first child. With no node, none.
    static void LinkTransform(Node* previous, Node* parent, Node* node);

    void RefreshActivity();
    /// Updates the flags of the tree, and lists the components on nodes that changed.
    void PropagateActivity(std::vector<Component*>& changed);
    static void CatchUpAll(std::vector<Component*>& changed);

    std::unique_ptr<Component> MakeComponent(const TypeInfo& type);
    /// Ties the first component, which is the transform, to the parent's, the siblings' and the children's
    /// transforms, and tells it the listeners of moves.
    void TieTransform();
    /// Dissolves the blocks of bones that this node's transform or its parent's belongs to, before the tree
    /// around them changes.
    void LeaveBlocks();
    Handle<Component> ReplaceTransform(const TypeInfo& type);
    void DestroyAtOnce();
    void DestroyAtOnce(Component& component);

    Component* FindComponent(Matcher matches) const;
    Component* FindInTree(Matcher matches, Inactive inactive) const;
    Component* FindInParents(Matcher matches) const;
    std::vector<Component*> Collect(Matcher matches) const;
    std::vector<Component*> CollectInTree(Matcher matches, Inactive inactive) const;
    static std::vector<Component*> CollectInScenes(Matcher matches);

    /// The first component, kept at hand.
    Transform* m_transform = nullptr;
    Node* m_parent = nullptr;
    Node* m_next = nullptr;
    NodeList m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    /// The first of the components after the transform whose class hears moves, and how many there are. The
    /// transform keeps a copy for the walk that marks a moved tree. Kept here as well, where they always
    /// were: a node 16 bytes smaller moves where later objects fall on the heap, and the stops and attribute
    /// changes of many creatures were found to cost a quarter more for it.
    Component* m_mover = nullptr;
    int m_move_listeners = 0;
    Node* m_previous = nullptr;
    std::string m_name;
    std::string m_tag = "Untagged";
    /// Kept up to date on roots only.
    Scene* m_scene = nullptr;
    std::weak_ptr<Object> m_owning_asset;
    std::shared_ptr<Object> m_origin;
    int m_sibling_index = 0;
    int m_layer = 0;
    bool m_active_self = true;
    bool m_active = false;
    bool m_destroyed = false;
    bool m_listed = false;
};

// Destruction takes a node with its tree, or one component, and ignores a dead or empty handle. In all three
// forms the hooks run and the handles die first, and the memory is freed when the frame is over.

/// At the end of the frame.
void Destroy(Handle<Object> target);
/// At the end of the first frame after that many scaled seconds.
void DestroyAfter(Handle<Object> target, float delay);
void DestroyNow(Handle<Object> target);

/// A deep copy with "(Clone)" added to its name and the original's local placement, under `parent` or as a
/// root of the active scene. References into the tree lead into the copy; assets are shared. The copy wakes
/// inside the call, in its final place.
Handle<Node> Clone(const Node& original, Handle<Node> parent = {});
/// The same at a world position and rotation.
Handle<Node> Clone(const Node& original, Vector3 position, Quaternion rotation, Handle<Node> parent = {});

/// Clones the component's node, and returns the component's counterpart.
Handle<Component> CloneComponent(const Component& original, Handle<Node> parent);

template <std::derived_from<Component> T>
Handle<T> Clone(const T& original, Handle<Node> parent = {}) {
    return static_cast<T*>(CloneComponent(original, parent).Get());
}

}  // namespace engine

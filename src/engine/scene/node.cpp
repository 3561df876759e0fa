/*
 * Carries a node through its life in the tree: creation, moves between parents and scenes,
 * switching on and off, and new components. A node starts in the dormant scene with its transform
 * as first component, and then joins a parent or the active scene. Each change sets links and
 * flags first and tells components afterwards, so hooks meet a finished state. Activity works
 * likewise: PropagateActivity marks the tree and lists the components affected, then CatchUpAll
 * runs their hooks. Transforms hold copies of the node's links and listener counts, which
 * TieTransform, LinkTransform and CountMovers keep in step.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/base/error.h"
#include "engine/scene/graph/changed_components.h"
#include "engine/scene/graph/layer_changes.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/graph/live_counts.h"
#include "engine/scene/scene.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

std::atomic<int> g_live_count = 0;

std::uint64_t& LayerChangeCount() {
    static std::uint64_t count = 0;
    return count;
}

int OrderOf(const Component* component) {
    return component->Description().Order();
}

/// Stable by order, as the steps are; with `scratch` as room, where the standard sort would allocate its own.
void SortByOrder(std::vector<Component*>& list, std::vector<Component*>& scratch) {
    const std::size_t size = list.size();
    scratch.resize(size);
    // Merges runs from the bottom up, doubling their width each pass: five entries become runs of
    // 2, 2 and 1, then 4 and 1, then 5. The clamps to `size` allow for a short or absent last run.
    for (std::size_t width = 1; width < size; width *= 2) {
        for (std::size_t start = 0; start < size; start += 2 * width) {
            const auto first = list.begin() + static_cast<std::ptrdiff_t>(start);
            const auto middle = list.begin() + static_cast<std::ptrdiff_t>(std::min(start + width, size));
            const auto last = list.begin() + static_cast<std::ptrdiff_t>(std::min(start + 2 * width, size));
            // On equal orders the merge takes from the first run, which keeps the sort stable.
            std::ranges::merge(first, middle, middle, last,
                               scratch.begin() + static_cast<std::ptrdiff_t>(start), {}, OrderOf, OrderOf);
        }
        // After each pass `list` holds the merged result, and `scratch` the old one to be
        // overwritten.
        list.swap(scratch);
    }
}

}  // namespace

REGISTER_CLASS(Node, Object);

void Node::Describe(Type<Node>& type) {
    type.Method("SetActive", &Node::SetActive);
}

Node::Node(std::string name, Node* parent, Scene& scene)
    : m_parent(parent), m_name(std::move(name)), m_scene(&scene) {
    // Siblings reads `m_parent` and `m_scene`, so both must be set by now.
    Siblings().InsertBefore(*this, nullptr);
    ++g_live_count;
}

Node::~Node() {
    --g_live_count;
}

int LiveNodeCount() {
    return g_live_count;
}

Handle<Node> Node::Create(std::string name, Handle<Node> parent) {
    const Handle<Node> node = CreateDormant(std::move(name));
    if (parent) {
        node->SetParent(parent, Placement::KeepLocal);
    } else {
        Scene::Active().Adopt({&node, 1});
    }
    return node;
}

Handle<Node> Node::CreateDormant(std::string name) {
    auto* node = new Node(std::move(name), nullptr, Scene::Dormant());
    // The transform must be the first component: TieTransform casts the front one, and the loops
    // over move listeners skip it.
    node->m_components.push_back(node->MakeComponent(TypeInfo::Of(typeid(Transform))));
    node->TieTransform();
    return node;
}

std::string Node::ToString() const {
    return m_name;
}

void Node::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        throw IndexError("there is no layer {0}", layer);
    }
    // Setting the same layer again does not raise the count, so those who watch it need not look
    // again.
    if (std::exchange(m_layer, layer) != layer) {
        ++LayerChangeCount();
    }
}

std::uint64_t LayerChanges() {
    return LayerChangeCount();
}

void Node::SetLayerOfTree(int layer) {
    SetLayer(layer);
    for (Node* child = FirstChild(); child; child = child->m_next) {
        child->SetLayerOfTree(layer);
    }
}

void Node::SetActive(bool active) {
    if (std::exchange(m_active_self, active) != active) {
        NotifyParentOfChildren();
        RefreshActivity();
    }
}

void Node::RefreshActivity() {
    ChangedComponents changed;
    PropagateActivity(changed.List());
    CatchUpAll(changed.List());
}

void Node::PropagateActivity(std::vector<Component*>& changed) {
    // A root has no parent to ask, so it counts as being in an active place unless its scene is
    // the dormant one.
    const bool place_is_active = m_parent ? m_parent->m_active : m_scene != &Scene::Dormant();
    const bool active = place_is_active && m_active_self && !m_destroyed;
    // If this node's state stays the same, so does that of everything below, and the walk ends.
    // Switching on a child of an inactive parent stops here, for instance.
    if (std::exchange(m_active, active) == active) {
        return;
    }
    for (const auto& component : m_components) {
        changed.push_back(component.get());
    }
    for (Node* child = FirstChild(); child; child = child->m_next) {
        child->PropagateActivity(changed);
    }
}

void Node::CatchUpAll(std::vector<Component*>& changed) {
    // The pointers stay valid whatever the hooks destroy, because nothing is freed within a frame.
    if (!std::ranges::is_sorted(changed, {}, OrderOf)) {
        // Lists are lent out like a stack, so this one must go back before `changed` does; the
        // block's end sees to that, before any hook runs.
        ChangedComponents scratch;
        SortByOrder(changed, scratch.List());
    }
    // Routines stop throughout the switched-off nodes before the first CatchUp, as its hooks may
    // run code that reaches any of them.
    for (Component* component : changed) {
        if (!component->m_node->m_active) {
            component->StopAllRoutines();
        }
    }
    for (Component* component : changed) {
        component->CatchUp();
    }
}

Scene& Node::GetScene() const {
    // Only the root's `m_scene` counts. MoveTo sets it on the moved node alone, so those below may
    // still hold an earlier scene.
    return m_parent ? m_parent->GetScene() : *m_scene;
}

void Node::KeepAcrossScenes() {
    const Handle<Node> root = Root();
    // A dormant tree stays where it is, and one that is already persistent needs no move.
    // Otherwise the whole tree moves, by its root.
    if (&GetScene() != &Scene::Persistent() && &GetScene() != &Scene::Dormant()) {
        Scene::Persistent().Adopt({&root, 1});
    }
}

Node& Node::Root() {
    return m_parent ? m_parent->Root() : *this;
}

// A node lies within itself, so SetParent also refuses to make a node its own parent.
bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

void Node::SetParent(Handle<Node> parent, Placement placement) {
    if (m_destroyed || parent.Get() == m_parent) {
        return;
    }
    if (parent && parent->IsWithin(*this)) {
        throw Error("{0} cannot become a child of {1}, which lies within it", this, parent);
    }
    Transform& transform = GetTransform();
    // The world pose must be read before MoveTo, since afterwards it would follow from the new
    // parent.
    const auto pose = placement == Placement::KeepWorld ? transform.GetWorldPose() : Transform::WorldPose();
    // With a null parent the node becomes a root of the scene it was already in.
    MoveTo(parent.Get(), GetScene());
    if (placement == Placement::KeepWorld) {
        transform.SetWorldPose(pose);
    }
    transform.DidReparent(placement);
    NotifyTree(&Component::DidChangeParent);
    RefreshActivity();
}

NodeList& Node::Siblings() const {
    return m_parent ? m_parent->m_children : m_scene->m_roots;
}

void Node::MoveTo(Node* parent, Scene& scene) {
    LeaveBlocks();
    if (parent) {
        parent->m_transform->LeaveBlock();
    }
    // Siblings gives the old list here and the new one after `m_parent` and `m_scene` are set, so
    // this order matters. The old and the new parent are each told in turn.
    Siblings().Remove(*this);
    NotifyParentOfChildren();
    m_parent = parent;
    m_transform->m_parent = parent ? parent->m_transform : nullptr;
    m_scene = &scene;
    Siblings().InsertBefore(*this, nullptr);
    GetTransform().MarkMoved();
    NotifyParentOfChildren();
}

int Node::SiblingIndex() const {
    return m_listed ? Siblings().IndexOf(*this) : 0;
}

void Node::SetSiblingIndex(int index) {
    if (m_destroyed) {
        return;
    }
    NodeList& siblings = Siblings();
    siblings.Remove(*this);
    // The index counts places without this node. Of A, B, C, moving A to 1 inserts it before C and
    // gives B, A, C. A negative index, or one past the others, puts it at the end.
    siblings.InsertBefore(*this, index >= 0 && index < siblings.Size() ? &siblings.At(index) : nullptr);
    NotifyParentOfChildren();
}

void Node::NotifyOwnComponents(void (Component::*notice)()) {
    for (const auto& component : m_components) {
        (*component.*notice)();
    }
}

void Node::NotifyTree(void (Component::*notice)()) {
    NotifyOwnComponents(notice);
    for (Node* child = FirstChild(); child; child = child->m_next) {
        child->NotifyTree(notice);
    }
}

void Node::NotifyParentOfChildren() {
    // A parent that is being destroyed is not told of the children it loses.
    if (m_parent && !m_parent->m_destroyed) {
        m_parent->NotifyOwnComponents(&Component::DidChangeChildren);
    }
}

void Node::TellMoveToAll() {
    TellAll(&Component::DidMove);
}

void Node::TellTurnToAll() {
    TellAll(&Component::DidTurn);
}

void Node::TellAll(void (Component::*notice)()) {
    // A listener may add or destroy components: those that listened when the move came hear it, in their
    // order, unless they left the node before their turn. Their memory lasts until the frame is over.
    std::array<Component*, 8> few{};
    std::vector<Component*> many;
    // Must equal the number of listeners the loop below finds, or it would write past `movers`.
    // CountMovers therefore has to run after each change to the components.
    const auto count = static_cast<std::size_t>(m_move_listeners);
    if (count > few.size()) {
        many.resize(count);
    }
    // Up to eight listeners fit in the array on the stack; only a larger number allocates.
    const std::span<Component*> movers = count > few.size() ? std::span(many) : std::span(few).first(count);
    std::size_t next = 0;
    for (const auto& component : Components().subspan(1)) {
        if (component->Description().HearsMoves()) {
            movers[next++] = component.get();
        }
    }
    for (Component* mover : movers) {
        if (std::ranges::find(m_components, mover, &std::unique_ptr<Component>::get) != m_components.end()) {
            (mover->*notice)();
        }
    }
}

void Node::CountMovers() {
    Component* first = nullptr;
    int count = 0;
    for (const auto& component : Components().subspan(1)) {
        if (component->Description().HearsMoves()) {
            first = first ? first : component.get();
            ++count;
        }
    }
    m_mover = first;
    m_move_listeners = count;
    m_transform->m_mover = first;
    m_transform->m_move_listeners = count;
}

void Node::LinkTransform(Node* previous, Node* parent, Node* node) {
    // A node is listed before it has a transform, and tied in once it has one.
    Transform* transform = node ? node->m_transform : nullptr;
    // The link to `node` is kept by the previous sibling's transform, or by the parent's for a
    // first child. A first root has neither, so nothing is written.
    if (previous) {
        if (previous->m_transform) {
            previous->m_transform->m_next_sibling = transform;
        }
    } else if (parent && parent->m_transform) {
        parent->m_transform->m_first_child = transform;
    }
}

void Node::LeaveBlocks() {
    m_transform->LeaveBlock();
    if (m_parent) {
        m_parent->m_transform->LeaveBlock();
    }
}

void Node::TieTransform() {
    m_transform = &static_cast<Transform&>(*m_components.front());
    for (const auto& component : m_components) {
        component->m_transform = m_transform;
    }
    m_transform->m_parent = m_parent ? m_parent->m_transform : nullptr;
    // The children's transforms point at their parent's, so they must follow when ReplaceTransform
    // puts in a new one.
    for (Node* child = FirstChild(); child; child = child->m_next) {
        child->m_transform->m_parent = m_transform;
    }
    m_transform->m_first_child = FirstChild() ? FirstChild()->m_transform : nullptr;
    m_transform->m_next_sibling = m_next ? m_next->m_transform : nullptr;
    // For an unlisted node `m_previous` is null, and the parent's transform would wrongly take it
    // for the first child.
    if (m_listed) {
        LinkTransform(m_previous, m_parent, this);
    }
    CountMovers();
}

std::unique_ptr<Component> Node::MakeComponent(const TypeInfo& type) {
    // The cast is unchecked, so `type` must describe a component class; AddComponent checks that
    // before it calls.
    std::unique_ptr<Component> component(static_cast<Component*>(type.Create().release()));
    component->m_node = this;
    // A new transform gets the former one here, until TieTransform points it at itself.
    component->m_transform = m_transform;
    component->m_type = &type;
    return component;
}

Handle<Component> Node::AddComponent(const TypeInfo& type) {
    if (!type.DerivesFrom(typeid(Component))) {
        throw CastError("{0} is not a component class", type.Name());
    }
    if (m_destroyed) {
        throw NullError("{0} cannot be added to {1}, which is destroyed", type.Name(), this);
    }
    if (type.DerivesFrom(typeid(Transform))) {
        return ReplaceTransform(type);
    }
    for (const std::type_info* required : type.RequiredComponents()) {
        const TypeInfo& required_type = TypeInfo::Of(*required);
        // A component derived from the required class will do. Those added here go through the
        // same steps, so they have caught up before the one that needs them is made.
        if (!GetComponent(required_type)) {
            AddComponent(required_type);
        }
    }
    // A bone's components are told when its block moves; the block learns of a new one by gathering again.
    m_transform->LeaveBlock();
    Component& component = *m_components.emplace_back(MakeComponent(type));
    CountMovers();
    // Comes last, when the component is in the list and counted, because its hooks may use the
    // node. Should they destroy it, its memory still lasts for the return.
    component.CatchUp();
    return component;
}

}  // namespace engine

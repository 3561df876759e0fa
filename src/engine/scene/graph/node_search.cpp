/*
 * Finds nodes by path or tag and components by matcher or class, all by walks that go depth first.
 * SearchTree walks one tree and SearchActiveNodes the active roots of the scenes; both stop as
 * soon as the visitor returns something other than null. Searches for one object return it from
 * the visitor, while those that collect always return null and so see the whole range. Paths are
 * followed by FollowPath, which pays no heed to activity.
 */
#include "engine/scene/graph/node_search.h"

#include <array>
#include <cstddef>
#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// Depth first, self first, until `visit` gives something.
template <class Visit>
auto SearchTree(const Node& node, Inactive inactive, const Visit& visit) -> decltype(visit(node)) {
    if (auto* found = visit(node)) {
        return found;
    }
    // The starting node has been visited even if it is switched off; under Skip its children are
    // then passed over. Further down, each node's own switch was already checked by its parent's
    // loop.
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        // A template is never active in the hierarchy, yet its parts are looked up like those of its clones.
        if (inactive == Inactive::Skip && !(node.ActiveSelf() && child->ActiveSelf())) {
            continue;
        }
        if (auto* found = SearchTree(*child, inactive, visit)) {
            return found;
        }
    }
    return nullptr;
}

template <class Visit>
auto SearchActiveNodes(const Visit& visit) -> decltype(visit(std::declval<const Node&>())) {
    std::vector<Handle<Scene>> scenes = Scene::All();
    // Comes last, so a match in an earlier scene of the list wins.
    scenes.emplace_back(Scene::Persistent());
    for (const Handle<Scene>& scene : scenes) {
        for (const Node* root = scene->FirstRoot(); root; root = root->NextSibling()) {
            // Once the root is active in the hierarchy, the own switches that SearchTree checks
            // are enough to tell that a node below is active.
            if (auto* found =
                    root->ActiveInHierarchy() ? SearchTree(*root, Inactive::Skip, visit) : nullptr) {
                return found;
            }
        }
    }
    return nullptr;
}

// Both views point into the caller's path and hold no copy.
struct PathStep {
    std::string_view name;
    std::string_view rest;
};

PathStep FirstStepOf(std::string_view path) {
    // "Arm/Hand/Finger" gives "Arm" and "Hand/Finger"; "Arm" gives "Arm" and an empty rest, which
    // ends FollowPath.
    const auto slash = path.find('/');
    return {path.substr(0, slash), slash == std::string_view::npos ? "" : path.substr(slash + 1)};
}

/// Siblings can share a name, so a dead end tries the next of them.
const Node* FollowPath(const Node& node, std::string_view path) {
    if (path.empty()) {
        return &node;
    }
    const PathStep step = FirstStepOf(path);
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (const Node* found = child->Name() == step.name ? FollowPath(*child, step.rest) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Handle<Node> Node::Find(std::string_view path) {
    // With a leading slash the first name must be that of a root: "/World/Door" starts at roots
    // named World, "World/Door" at any active node of that name.
    const bool from_root = path.starts_with('/');
    const PathStep step = FirstStepOf(path.substr(from_root ? 1 : 0));
    return const_cast<Node*>(SearchActiveNodes([&](const Node& node) -> const Node* {
        if (node.m_name != step.name || (from_root && node.m_parent)) {
            return nullptr;
        }
        const Node* found = FollowPath(node, step.rest);
        // FollowPath may end at an inactive node. Null then lets the search go on from the next
        // node that fits the first name.
        return found && found->m_active ? found : nullptr;
    }));
}

Handle<Node> Node::FindWithTag(std::string_view tag) {
    return const_cast<Node*>(
        SearchActiveNodes([&](const Node& node) { return node.m_tag == tag ? &node : nullptr; }));
}

std::vector<Handle<Node>> Node::FindAllWithTag(std::string_view tag) {
    std::vector<Handle<Node>> found;
    // The visitor returns null even on a match, so that the walk goes on to the remaining nodes.
    SearchActiveNodes([&](const Node& node) -> const Node* {
        if (node.m_tag == tag) {
            found.emplace_back(const_cast<Node*>(&node));
        }
        return nullptr;
    });
    return found;
}

Handle<Node> Node::FindChild(std::string_view path) const {
    // An empty path gives this node itself, and inactive children are found as well.
    return const_cast<Node*>(FollowPath(*this, path));
}

Handle<Component> Node::GetComponent(const TypeInfo& type) const {
    for (const auto& component : m_components) {
        // A component of a derived class counts too, and the first in the node's order wins.
        if (component->m_type->DerivesFrom(type)) {
            return *component;
        }
    }
    return {};
}

Handle<Component> Node::GetComponent(std::string_view class_name) const {
    const TypeInfo* type = TypeInfo::Find(class_name);
    // An unknown class name gives null, as does a node without such a component.
    return type ? GetComponent(*type) : nullptr;
}

Component* Node::FindComponent(Matcher matches) const {
    for (const auto& component : m_components) {
        if (matches(*component)) {
            return component.get();
        }
    }
    return nullptr;
}

Component* Node::FindInTree(Matcher matches, Inactive inactive) const {
    return SearchTree(*this, inactive, [matches](const Node& node) { return node.FindComponent(matches); });
}

Component* Node::FindInParents(Matcher matches) const {
    Component* found = FindComponent(matches);
    // Climbs until a match or the root, whether or not the nodes are active.
    return found || !m_parent ? found : m_parent->FindInParents(matches);
}

namespace {

/// A visitor that never ends a search.
auto Collector(bool (*matches)(const Component&), std::vector<Component*>& found) {
    // `found` is held by reference and must outlive the visitor.
    return [matches, &found](const Node& node) -> Component* {
        for (const auto& component : node.Components()) {
            if (matches(*component)) {
                found.push_back(component.get());
            }
        }
        return nullptr;
    };
}

}  // namespace

std::vector<Component*> Node::Collect(Matcher matches) const {
    std::vector<Component*> found;
    // Calls the visitor on this node alone, without a walk. The result is a copy, so callers can
    // run hooks over it while the node's own list changes.
    Collector(matches, found)(*this);
    return found;
}

std::vector<Component*> Node::CollectInTree(Matcher matches, Inactive inactive) const {
    std::vector<Component*> found;
    SearchTree(*this, inactive, Collector(matches, found));
    return found;
}

std::vector<Component*> Node::CollectInScenes(Matcher matches) {
    std::vector<Component*> found;
    SearchActiveNodes(Collector(matches, found));
    return found;
}

namespace {

/// Whether a class derives from one, remembered for the few classes that a walk of a tree meets: asking the
/// descriptions compares class names.
class DerivesFromKnown {
public:
    explicit DerivesFromKnown(const TypeInfo& base) : m_base(base) {}

    // Classes are told apart by the address of their description, with a short scan instead of
    // comparing names.
    bool operator()(const TypeInfo& type) {
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_known[i].first == &type) {
                return m_known[i].second;
            }
        }
        const bool derives = type.DerivesFrom(m_base);
        // With the table full, further classes still get the right answer, but it is worked out
        // each time.
        if (m_count < m_known.size()) {
            m_known[m_count++] = {&type, derives};
        }
        return derives;
    }

private:
    static constexpr std::size_t kKnown = 32;

    const TypeInfo& m_base;
    std::array<std::pair<const TypeInfo*, bool>, kKnown> m_known{};
    std::size_t m_count = 0;
};

}  // namespace

Handle<Component> FindInChildren(const Node& node, const TypeInfo& type, Inactive inactive) {
    DerivesFromKnown derives(type);
    // `derives` is captured by reference because SearchTree takes the visitor as const, while each
    // question may add to the remembered answers.
    return SearchTree(node, inactive, [&derives](const Node& each) -> Component* {
        for (const auto& component : each.Components()) {
            if (derives(component->Description())) {
                return component.get();
            }
        }
        return nullptr;
    });
}

std::vector<Handle<Component>> CollectInChildren(const Node& node, const TypeInfo& type, Inactive inactive) {
    std::vector<Handle<Component>> found;
    DerivesFromKnown derives(type);
    SearchTree(node, inactive, [&derives, &found](const Node& each) -> Component* {
        for (const auto& component : each.Components()) {
            if (derives(component->Description())) {
                // Components are gathered parent before child, and in each node's own order.
                found.emplace_back(component.get());
            }
        }
        return nullptr;
    });
    return found;
}

}  // namespace engine

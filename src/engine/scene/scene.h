#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/graph/node_list.h"

namespace engine {

enum class SceneLoadMode { Replace, Additive };

/// A set of node trees that come and go together. Several are loaded at once, and new roots go to the
/// active one. Loading them from assets is the scene loader's work.
class Scene final : public Object {
public:
    /// An empty scene, listed last and not made active.
    static Handle<Scene> Create(std::string name, int build_index = -1);
    /// The loaded scenes in the order of their creation, without the two special ones.
    static std::vector<Handle<Scene>> All();
    static Handle<Scene> Find(std::string_view name);

    /// With no scene loaded, this makes an unnamed one.
    static Scene& Active();
    /// Outlives every load.
    static Scene& Persistent();
    /// Holds templates and trees under construction. Nothing in it is ever active or found.
    static Scene& Dormant();

    /// Raised by the loader once the scene's components have woken. Listeners' errors are logged.
    static Event<Scene&, SceneLoadMode>& Loaded();
    /// With the scene's name.
    static Event<const std::string&>& Unloaded();
    /// With the names of the previous and the new one.
    static Event<const std::string&, const std::string&>& ActiveChanged();

    const std::string& Name() const { return m_name; }
    /// The place among the built-in scenes, or -1.
    int BuildIndex() const { return m_build_index; }
    std::vector<Handle<Node>> Roots() const { return m_roots.Snapshot(); }
    Node* FirstRoot() const { return m_roots.First(); }

    void MakeActive();
    /// Makes the nodes roots of this scene, keeping their local placement. All of them have moved before
    /// the first wakes, so that they can find each other.
    void Adopt(std::span<const Handle<Node>> nodes);
    /// Destroys the nodes at once, then the scene. The last of the other scenes becomes active in its place.
    void Unload();
    /// Destroys the nodes at once.
    void Clear();

private:
    friend class Node;

    Scene(std::string name, int build_index) : m_name(std::move(name)), m_build_index(build_index) {}

    std::string m_name;
    int m_build_index;
    NodeList m_roots;
    bool m_unloading = false;
};

}  // namespace engine

/*
 * Keeps the loaded scenes and the active one in one shared state, and moves node trees between
 * scenes or destroys them with their scene. Create adds to the list and Unload takes away from it,
 * while Active falls back on an unnamed scene when there is none. Changes of the active scene that
 * go through SwitchActive are told to listeners, each call guarded on its own.
 */
#include "engine/scene/scene.h"

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/scene/graph/changed_components.h"
#include "engine/scene/graph/destroyer.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

struct Scenes {
    std::vector<Handle<Scene>> loaded;
    Handle<Scene> active;
    Event<Scene&, SceneLoadMode> on_loaded;
    Event<const std::string&> on_unloaded;
    Event<const std::string&, const std::string&> on_active_changed;
};

Scenes& State() {
    return Immortal<Scenes>();
}

// Both names are copied before the handle changes, since listeners get the old and the new one.
// Switching to no scene tells nobody.
void SwitchActive(Handle<Scene> scene) {
    const std::string previous = State().active ? State().active->Name() : "";
    const std::string next = scene ? scene->Name() : "";
    State().active = scene;
    if (scene) {
        Scene::ActiveChanged().ForEach(
            [&](const auto& listener) { Guarded([&] { listener(previous, next); }); });
    }
}

}  // namespace

Handle<Scene> Scene::Create(std::string name, int build_index) {
    return State().loaded.emplace_back(new Scene(std::move(name), build_index));
}

std::vector<Handle<Scene>> Scene::All() {
    return State().loaded;
}

Handle<Scene> Scene::Find(std::string_view name) {
    for (const Handle<Scene>& scene : State().loaded) {
        if (scene->m_name == name) {
            return scene;
        }
    }
    return {};
}

Scene& Scene::Active() {
    if (!State().active) {
        State().active = Create("");
    }
    return *State().active;
}

// Built without Create, as Dormant is, so the list that All and Find read does not hold it.
Scene& Scene::Persistent() {
    static Scene* const scene = new Scene("Persistent", -1);
    return *scene;
}

Scene& Scene::Dormant() {
    static Scene* const scene = new Scene("Dormant", -1);
    return *scene;
}

Event<Scene&, SceneLoadMode>& Scene::Loaded() {
    return State().on_loaded;
}

Event<const std::string&>& Scene::Unloaded() {
    return State().on_unloaded;
}

Event<const std::string&, const std::string&>& Scene::ActiveChanged() {
    return State().on_active_changed;
}

void Scene::MakeActive() {
    if (State().active.Get() != this && !m_unloading) {
        SwitchActive(this);
    }
}

void Scene::Adopt(std::span<const Handle<Node>> nodes) {
    ChangedComponents changed;
    for (const Handle<Node>& node : nodes) {
        if (!node || node->m_destroyed) {
            continue;
        }
        // Detaches the node within its present scene first, because MoveTo with a null parent then
        // carries a root across.
        node->SetParent({}, Placement::KeepLocal);
        node->MoveTo(nullptr, *this);
        node->PropagateActivity(changed.List());
    }
    Node::CatchUpAll(changed.List());
}

void Scene::Clear() {
    // Asks for the first root anew each round, as destruction hooks can change the list.
    while (Node* root = FirstRoot()) {
        if (root->m_destroyed) {
            // Its own destruction is under way further up the stack.
            root->MoveTo(nullptr, Dormant());
        } else {
            DestroyNow(root);
        }
    }
}

void Scene::Unload() {
    if (this == &Persistent() || this == &Dormant() || std::exchange(m_unloading, true)) {
        return;
    }
    Clear();
    // Off the list before a successor is picked: with A, B and C loaded and A active, unloading A
    // makes C active.
    std::erase(State().loaded, Handle<Scene>(this));
    if (State().active.Get() == this) {
        SwitchActive(State().loaded.empty() ? nullptr : State().loaded.back());
    }
    Retire();
    Destroyer::Instance().FreeLater(std::unique_ptr<Object>(this));
    Unloaded().ForEach([&](const auto& listener) { Guarded([&] { listener(m_name); }); });
}

}  // namespace engine

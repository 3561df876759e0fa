/*
 * Ends nodes and components in two steps: the object is first shut down and unlinked, and its
 * memory then waits in a list until Free. Destroy and DestroyAfter only make appointments;
 * DestroyDue keeps those that are due, and DestroyNow skips the wait. Both ways lead to the Node
 * methods here, which run the hooks, cut the links and hand the remains to FreeLater. Code further
 * up the stack can therefore go on reading a destroyed object until Free runs. ReplaceTransform
 * retires the old transform the same way.
 */
#include "engine/scene/graph/destroyer.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace engine {

Destroyer& Destroyer::Instance() {
    return Immortal<Destroyer>();
}

void Destroyer::DestroyNow(Object& target) {
    if (auto* node = dynamic_cast<Node*>(&target)) {
        node->DestroyAtOnce();
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        component->GetNode().DestroyAtOnce(*component);
    } else {
        throw CastError("{0} is neither a node nor a component, so it cannot be destroyed", &target);
    }
}

void Destroyer::Schedule(Handle<Object> target, float due_time) {
    m_appointments.push_back({target, due_time});
}

void Destroyer::FreeLater(std::unique_ptr<Object> remains) {
    m_remains.push_back(std::move(remains));
}

void Destroyer::DestroyDue() {
    // By index: destroy hooks make appointments of their own, and those are kept in this frame too.
    for (std::size_t i = 0; i < m_appointments.size(); ++i) {
        if (m_appointments[i].target && !(Time::Now() < m_appointments[i].due_time)) {
            // The handle is copied out and cleared before the hooks run, because a new appointment
            // may move the vector's storage. The cleared entry is erased after the loop.
            Object& target = *std::exchange(m_appointments[i].target, nullptr);
            Guarded([&] { DestroyNow(target); });
        }
    }
    std::erase_if(m_appointments, [](const Appointment& appointment) { return !appointment.target; });
}

void Destroyer::Free() {
    // By index: a destructor can release a template, whose nodes then join the list.
    for (std::size_t i = 0; i < m_remains.size(); ++i) {
        // Moved into a local first: the destructor may grow `m_remains` and move its elements
        // while it runs.
        const std::unique_ptr<Object> remains = std::move(m_remains[i]);
    }
    m_remains.clear();
}

void Destroy(Handle<Object> target) {
    DestroyAfter(target, 0);
}

void DestroyAfter(Handle<Object> target, float delay) {
    if (target) {
        // A due time of 0 means the next DestroyDue. A delay of 2 asked for at time 10 falls due
        // at 12.
        Destroyer::Instance().Schedule(target, delay > 0 ? Time::Now() + delay : 0);
    }
}

void DestroyNow(Handle<Object> target) {
    if (target) {
        Destroyer::DestroyNow(*target);
    }
}

void Node::DestroyAtOnce() {
    // Set before anything else, so that a hook that destroys this node again returns here, and so
    // that RefreshActivity finds the node inactive.
    if (std::exchange(m_destroyed, true)) {
        return;
    }
    LeaveBlocks();
    RefreshActivity();
    for (Component* component : Collect(&Component::IsA<Component>)) {
        component->RunDestroyHooks();
    }
    // The first child is asked for afresh each round, since both branches take it out of the list
    // and hooks may change what remains.
    while (Node* child = FirstChild()) {
        if (child->m_destroyed) {
            // Its own destruction is under way further up the stack, and led to this one.
            child->MoveTo(nullptr, Scene::Dormant());
        } else {
            child->DestroyAtOnce();
        }
    }

    // Siblings finds the list through `m_parent` and `m_scene`, so the node must leave it before
    // either is changed.
    Siblings().Remove(*this);
    NotifyParentOfChildren();
    m_parent = nullptr;
    m_transform->m_parent = nullptr;
    m_scene = &Scene::Dormant();
    for (const auto& component : m_components) {
        component->EndLife();
    }
    Retire();
    Destroyer::Instance().FreeLater(std::unique_ptr<Object>(this));
}

void Node::DestroyAtOnce(Component& component) {
    if (&component == &GetTransform()) {
        throw Error("the transform of {0} cannot be destroyed without its node", this);
    }
    if (component.IsDestroyed()) {
        return;
    }
    m_transform->LeaveBlock();
    component.RunDestroyHooks();
    component.EndLife();
    // Looked up only after the hooks, which may have added or removed other components and so
    // shifted the entries.
    const auto entry = std::ranges::find(m_components, &component, &std::unique_ptr<Component>::get);
    Destroyer::Instance().FreeLater(std::move(*entry));
    m_components.erase(entry);
    CountMovers();
}

Handle<Component> Node::ReplaceTransform(const TypeInfo& type) {
    Transform& old = GetTransform();
    if (old.Description().DerivesFrom(type)) {
        return old;
    }
    LeaveBlocks();
    // The blocks of bones right below hang from the old transform.
    for (Node* child = FirstChild(); child; child = child->m_next) {
        child->m_transform->LeaveBlock();
    }
    old.MarkMoved();
    old.RunDestroyHooks();
    old.EndLife();
    // The new transform takes the front place, where TieTransform looks for it.
    Destroyer::Instance().FreeLater(std::exchange(m_components.front(), MakeComponent(type)));
    TieTransform();
    old.m_transform = m_transform;

    Transform& transform = GetTransform();
    // The old transform has ended, but its memory is still held, so its pose can be read.
    transform.SetLocalPose(old.LocalPosition(), old.LocalRotation(), old.LocalScale());
    NotifyTree(&Component::DidChangeParent);
    transform.CatchUp();
    return transform;
}

}  // namespace engine

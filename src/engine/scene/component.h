#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/delegate.h"
#include "engine/scene/frame/routine.h"
#include "engine/scene/types/type_info.h"

namespace engine {

class Node;
class Transform;
template <class T>
class Type;

/// A piece of behaviour or data on a node. Every class is registered with REGISTER_CLASS (type.h) and made by
/// Node::AddComponent, a template or a clone. The constructor only sets defaults: there is no node yet.
///
/// A destroyed component's memory, and its node's, lasts until the frame is over, so a method may destroy
/// its own object and carry on.
class Component : public Object {
public:
    /// Its node owns it, and its memory lasts to the end of the frame: a delegate calls it without a hold.
    static constexpr bool kNeverShared = true;

    static void Describe(Type<Component>& type);

    Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node& GetNode() const { return *m_node; }
    /// Its node's transform, kept at hand: readers reach it without the node's line.
    Transform& GetTransform() const { return *m_transform; }
    const TypeInfo& Description() const { return *m_type; }
    std::string ToString() const override;

    /// The first T on the same node.
    template <class T>
    Handle<T> GetComponent() const {
        return dynamic_cast<T*>(FindOnNode(&IsA<T>));
    }

    /// Gates the three steps and the start, nothing else. The hooks run inside the setter.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    /// True from just before DidEnable to just before DidDisable.
    bool IsActiveAndEnabled() const { return m_running; }
    bool HasWoken() const { return m_life >= Life::Waking; }
    /// True from the beginning of its destruction.
    bool IsDestroyed() const { return m_destroyed; }

    /// Runs the routine up to its first wait inside this call. It goes on while the component is disabled,
    /// and ends when that is destroyed or the node deactivated. On an inactive node it logs an error instead.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// After scaled seconds. Unlike a routine, a delayed call also comes while the node is inactive.
    RoutineHandle CallAfter(float delay, Action action);
    RoutineHandle CallRepeating(float delay, float interval, Action action);
    void CancelDelayedCalls();

    // The hooks. The engine calls them and logs their errors; an override may be protected or private.

    /// Once, when the node is first active, even if the component is disabled. All authored fields are set.
    virtual void DidWake() {}
    virtual void DidEnable() {}
    /// Once, before the first step.
    virtual void DidStart() {}
    virtual void FixedStep() {}
    virtual void FrameStep() {}
    virtual void LateStep() {}
    virtual void DidDisable() {}
    /// Only for a component that woke. Its handles and its node's children are still alive.
    virtual void WillDestroy() {}

    // Notices for woken components on active nodes, enabled or not.
    virtual void DidPause(bool /*paused*/) {}
    virtual void DidChangeFocus(bool /*focused*/) {}
    virtual void WillQuit() {}

    // Notices for every component, awake or not, meant for marking caches. They must not change the tree.

    /// The node or one of its ancestors has a new parent.
    virtual void DidChangeParent() {}
    /// A direct child was added, removed, reordered, activated or deactivated.
    virtual void DidChangeChildren() {}
    /// The world placement changed for the first time since it was last read.
    virtual void DidMove() {}
    /// The node's own local rotation was set to another, or may have been: told every time, to the
    /// components that hear moves (those that override DidMove).
    virtual void DidTurn() {}

    /// Whether the pass passes the component over until it is woken; see RestFrom.
    bool IsResting(Pass pass) const;

protected:
    /// For a step that has nothing to do until the class itself changes that: the pass passes the component
    /// over, without reading it, until WakeFor. `Owner` is the class whose step it is. Where a derived class
    /// overrides the step, or the component is not among the pass's members yet, this does nothing and the
    /// step runs as before. A component that is disabled and enabled again steps again.
    template <class Owner>
    void RestFrom(Pass pass) {
        const std::type_info* const owner = m_type->StepOwner(pass);
        if (owner && *owner == typeid(Owner)) {
            Rest(pass);
        }
    }
    /// Takes the component's step into the pass again from the next run of it, or from this one when it has
    /// not come to the component yet. Nothing for a component that does not rest.
    void WakeFor(Pass pass) {
        if (m_step_slots[static_cast<std::size_t>(pass)] >= 0) {
            Wake(pass);
        }
    }

private:
    friend class Node;
    friend class RoutineTask;
    friend class StepLists;

    enum class Life : std::uint8_t { Dormant, Waking, Awake, Started };
    using Matcher = bool (*)(const Component&);

    template <class T>
    static bool IsA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }

    Component* FindOnNode(Matcher matches) const;
    /// Runs whichever of wake, enable and disable is due. Hooks may change their mind at any depth.
    void CatchUp();
    void RunDestroyHooks();
    void EndLife();
    void StopTasks(bool delayed_calls);
    void Rest(Pass pass);
    void Wake(Pass pass);

    Node* m_node = nullptr;
    /// The node's transform, which the node keeps up to date.
    Transform* m_transform = nullptr;
    const TypeInfo* m_type = nullptr;
    std::vector<std::shared_ptr<RoutineTask>> m_tasks;
    /// Counts up with every enabling in the process; 0 while not running.
    std::uint64_t m_enabling = 0;
    int m_step_slots[kPassCount] = {-1, -1, -1};
    Life m_life = Life::Dormant;
    bool m_enabled = true;
    bool m_running = false;
    bool m_destroyed = false;
};

}  // namespace engine

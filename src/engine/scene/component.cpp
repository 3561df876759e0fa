/*
 * Takes a component from waking to destruction and runs its timed work. Enabling and destruction
 * both go through CatchUp, which compares whether the component should be running with whether it
 * is, and calls the hooks that are due. Routines and delayed calls share one task list and are
 * stopped separately by their kind.
 */
#include "engine/scene/component.h"

#include <atomic>

#include "engine/base/log.h"
#include "engine/scene/frame/routine_task.h"
#include "engine/scene/frame/step_lists.h"
#include "engine/scene/graph/live_counts.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace engine {
namespace {

Routine CallOnce(float delay, Action action) {
    co_await Seconds(delay);
    action();
}

// The first call waits for the delay alone: with delay 2 and interval 5, calls come after about 2,
// 7 and 12 seconds. The loop has no end of its own, so the task must be stopped.
Routine CallForever(float delay, float interval, Action action) {
    co_await Seconds(delay);
    while (true) {
        Guarded(action);
        co_await Seconds(interval);
    }
}

std::atomic<int> g_live_count = 0;

}  // namespace

REGISTER_CLASS(Component, Object);

void Component::Describe(Type<Component>& type) {
    type.Property("enabled", &Component::Enabled, &Component::SetEnabled, Scripted("Enabled"))
        .Method("SetEnabled", &Component::SetEnabled);
}

Component::Component() {
    ++g_live_count;
}

Component::~Component() {
    --g_live_count;
}

int LiveComponentCount() {
    return g_live_count;
}

std::string Component::ToString() const {
    return m_node ? Format("{0} ({1})", m_node->Name(), ClassName()) : ClassName();
}

Component* Component::FindOnNode(Matcher matches) const {
    return m_node->FindComponent(matches);
}

void Component::SetEnabled(bool enabled) {
    m_enabled = enabled;
    // CatchUp reads the node, so without one only the flag is kept.
    if (m_node) {
        CatchUp();
    }
}

bool Component::IsResting(Pass pass) const {
    return StepLists::Instance().IsResting(*this, pass);
}

void Component::Rest(Pass pass) {
    StepLists::Instance().Rest(*this, pass);
}

void Component::Wake(Pass pass) {
    StepLists::Instance().Wake(*this, pass);
}

void Component::CatchUp() {
    if (m_life == Life::Dormant && m_node->m_active && !m_destroyed) {
        // Set before the hook, so that a SetEnabled inside DidWake neither wakes the component
        // again nor enables it early; the check below then uses the flag it left.
        m_life = Life::Waking;
        Guarded([this] { DidWake(); });
        m_life = Life::Awake;
    }
    const bool should_run = m_life >= Life::Awake && m_enabled && m_node->m_active && !m_destroyed;
    if (should_run == m_running) {
        return;
    }
    // Also set before the hook: a DidEnable that disables its own component comes back here, finds
    // it running and gets its DidDisable at once.
    m_running = should_run;
    if (should_run) {
        StepLists::Instance().Add(*this);
        Guarded([this] { DidEnable(); });
    } else {
        StepLists::Instance().Remove(*this);
        Guarded([this] { DidDisable(); });
    }
}

void Component::RunDestroyHooks() {
    if (std::exchange(m_destroyed, true)) {
        return;
    }
    StopAllRoutines();
    CancelDelayedCalls();
    // With the destroyed flag set, this can only stop a running component and call DidDisable. A
    // dormant one stays dormant, and so gets no WillDestroy.
    CatchUp();
    if (HasWoken()) {
        Guarded([this] { WillDestroy(); });
    }
}

void Component::EndLife() {
    m_destroyed = true;
    StopAllRoutines();
    CancelDelayedCalls();
    Retire();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (m_destroyed || !m_node->m_active) {
        LogError("a routine cannot start on {0}, which is {1}", this, m_destroyed ? "destroyed" : "inactive");
        // The caller gets a handle to a stopped task, where CallAfter on a destroyed component
        // returns an empty handle.
        const auto refused = std::make_shared<RoutineTask>();
        refused->Stop();
        return RoutineHandle(refused);
    }
    return RoutineTask::Start(*this, std::move(routine), false);
}

RoutineHandle Component::CallAfter(float delay, Action action) {
    return m_destroyed ? RoutineHandle()
                       : RoutineTask::Start(*this, CallOnce(delay, std::move(action)), true);
}

RoutineHandle Component::CallRepeating(float delay, float interval, Action action) {
    return m_destroyed ? RoutineHandle()
                       : RoutineTask::Start(*this, CallForever(delay, interval, std::move(action)), true);
}

void Component::StopAllRoutines() {
    StopTasks(false);
}

void Component::CancelDelayedCalls() {
    StopTasks(true);
}

void Component::StopTasks(bool delayed_calls) {
    // A copy: each task takes itself off the list.
    for (const auto& task : std::vector(m_tasks)) {
        if (task->IsDelayedCall() == delayed_calls) {
            task->Stop();
        }
    }
}

}  // namespace engine

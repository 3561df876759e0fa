/*
 * Delivers numbered events to handlers, at once or from a queue. The static methods go through the
 * one instance: SendMessage runs the handlers within the call, while SendMessageDelay stores the
 * event until a call of CheckDelay takes it out. At start-up the engine's scene notices are hooked
 * up, so they are passed on as events too.
 */
#include "core/loop/msg_dispatcher.h"

#include "engine/scene/scene.h"

namespace GameCore {

namespace {

// From the start, as the bus lasts as long as the process; the first notice makes the bus.
[[maybe_unused]] const bool kPassesOnSceneNotices = [] {
    engine::Scene::Loaded().Add([](engine::Scene& scene, engine::SceneLoadMode mode) {
        MsgDispatcher::SendMessage(GlobalEventType::EVT_ENGINE_OnSceneLoaded, {scene.Name(), mode});
    });
    engine::Scene::Unloaded().Add([](const std::string& name) {
        MsgDispatcher::SendMessage(GlobalEventType::EVT_ENGINE_OnSceneUnLoaded, {name});
    });
    engine::Scene::ActiveChanged().Add([](const std::string& previous, const std::string& next) {
        MsgDispatcher::SendMessage(GlobalEventType::EVT_ENGINE_OnActiveSceneChanged, {previous, next});
    });
    return true;
}();

}  // namespace

MsgDispatcher::MsgDispatcher() = default;

void MsgDispatcher::AddEventListener(EventId id, EventHandler handler) {
    Instance().AddEvent(id, std::move(handler));
}

void MsgDispatcher::RemoveEventListener(EventId id, const EventHandler& handler) {
    Instance().RemoveEvent(id, handler);
}

bool MsgDispatcher::HasEventListener(EventId id) {
    return Instance().m_events.contains(id.number);
}

void MsgDispatcher::SendMessage(EventId id, const engine::Values& args) {
    Instance().Execute(id, args);
}

void MsgDispatcher::SendMessageDelay(EventId id, engine::Values args, StillCurrent still_current) {
    Instance().AddDelayEventQueue(id, std::move(args), std::move(still_current));
}

void MsgDispatcher::AddEvent(EventId id, EventHandler handler) {
    // An empty handler must not make a chain, because HasEventListener takes a chain's presence
    // for a listener.
    if (handler) {
        m_events[id.number].Add(std::move(handler));
    }
}

void MsgDispatcher::RemoveEvent(EventId id, const EventHandler& handler) {
    const auto chain = m_events.find(id.number);
    // The chain goes with its last handler, so that HasEventListener turns false; removing an
    // unknown handler leaves it alone.
    if (chain != m_events.end() && chain->second.Remove(handler) && chain->second.IsEmpty()) {
        m_events.erase(chain);
    }
}

void MsgDispatcher::Execute(EventId id, const engine::Values& args) {
    if (const auto chain = m_events.find(id.number); chain != m_events.end()) {
        chain->second.Raise(args);
    }
}

void MsgDispatcher::AddDelayEventQueue(EventId id, engine::Values args, StillCurrent still_current) {
    const std::scoped_lock lock(m_queue_lock);
    m_queue.push_back({id, std::move(args), std::move(still_current)});
}

void MsgDispatcher::CheckDelay() {
    std::unique_lock lock(m_queue_lock);
    // Sends at most one event a call and drops stale ones on the way. With a stale event, A and B
    // queued, the first call drops the stale one and sends A, and B waits for the next call.
    while (!m_queue.empty()) {
        const DelayEventData event = std::move(m_queue.front());
        m_queue.pop_front();
        // A listener may queue events itself, or wait for a worker that does.
        lock.unlock();
        if (!event.still_current || event.still_current()) {
            Execute(event.id, event.args);
            return;
        }
        lock.lock();
    }
}

void MsgDispatcher::OnDestroy() {
    // Both are emptied before anything in them is destroyed, since a destructor may use the bus.
    const EventMap events = std::exchange(m_events, {});
    // Declared before the lock and so destroyed after it: the queued events die once the lock is
    // released, and their destructors may queue again.
    std::deque<DelayEventData> queue;
    const std::scoped_lock lock(m_queue_lock);
    queue.swap(m_queue);
}

}  // namespace GameCore

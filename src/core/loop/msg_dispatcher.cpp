#include "core/loop/msg_dispatcher.h"

#include "engine/scene/scene.h"

namespace GameCore {

MsgDispatcher::MsgDispatcher() {
    engine::Scene::Loaded().Add([](engine::Scene& scene, engine::SceneLoadMode mode) {
        SendMessage(GlobalEventType::EVT_ENGINE_OnSceneLoaded, {scene.Name(), mode});
    });
    engine::Scene::Unloaded().Add(
        [](const std::string& name) { SendMessage(GlobalEventType::EVT_ENGINE_OnSceneUnLoaded, {name}); });
    engine::Scene::ActiveChanged().Add([](const std::string& previous, const std::string& next) {
        SendMessage(GlobalEventType::EVT_ENGINE_OnActiveSceneChanged, {previous, next});
    });
}

void MsgDispatcher::AddEventListener(EventId id, EventHandler handler) {
    if (handler) {
        Instance().m_events[id.number].Add(std::move(handler));
    }
}

void MsgDispatcher::RemoveEventListener(EventId id, const EventHandler& handler) {
    EventMap& events = Instance().m_events;
    const auto chain = events.find(id.number);
    if (chain != events.end() && chain->second.Remove(handler) && chain->second.IsEmpty()) {
        events.erase(chain);
    }
}

bool MsgDispatcher::HasEventListener(EventId id) {
    return Instance().m_events.contains(id.number);
}

void MsgDispatcher::SendMessage(EventId id, const engine::Values& args) {
    const EventMap& events = Instance().m_events;
    if (const auto chain = events.find(id.number); chain != events.end()) {
        chain->second.Raise(args);
    }
}

void MsgDispatcher::SendMessageDelay(EventId id, engine::Values args) {
    MsgDispatcher& bus = Instance();
    const std::scoped_lock lock(bus.m_queue_lock);
    bus.m_queue.push_back({id, std::move(args)});
}

void MsgDispatcher::CheckDelay() {
    std::unique_lock lock(m_queue_lock);
    if (m_queue.empty()) {
        return;
    }
    const DelayEventData event = std::move(m_queue.front());
    m_queue.pop_front();
    // A listener may queue events itself, or wait for a worker that does.
    lock.unlock();
    SendMessage(event.id, event.args);
}

void MsgDispatcher::OnDestroy() {
    // Both are emptied before anything in them is destroyed, since a destructor may use the bus.
    const EventMap events = std::exchange(m_events, {});
    std::deque<DelayEventData> queue;
    const std::scoped_lock lock(m_queue_lock);
    queue.swap(m_queue);
}

}  // namespace GameCore

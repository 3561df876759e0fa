#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "core/lifetime/singleton.h"
#include "core/loop/global_event_type.h"
#include "core/loop/loop_able.h"
#include "engine/base/event.h"
#include "engine/base/value.h"

namespace GameCore {

/// A GlobalEventType, or any other number that scripts or data choose.
struct EventId {
    EventId(GlobalEventType type) : number(static_cast<int>(type)) {}
    EventId(int id) : number(id) {}

    int number;
};

/// The process-wide event bus, which also passes on the engine's scene notices. Only SendMessageDelay may be
/// called from another thread, and only once the bus exists.
class MsgDispatcher final : public Singleton<MsgDispatcher>, public ILoopAble {
public:
    using EventHandler = engine::Delegate<void(const engine::Values&)>;
    using EventMap = std::unordered_map<int, engine::Event<const engine::Values&>>;

    MsgDispatcher();

    /// One added twice is called twice.
    static void AddEventListener(EventId id, EventHandler handler);
    /// Removes its last occurrence.
    static void RemoveEventListener(EventId id, const EventHandler& handler);
    static bool HasEventListener(EventId id);

    /// Calls the listeners that the id has now, inside this call. An error skips the rest and is the
    /// sender's.
    static void SendMessage(EventId id, const engine::Values& args = {});
    /// Answers, on the main thread, whether a queued event still means what it meant when it was queued.
    using StillCurrent = std::function<bool()>;

    /// Queues the event for the main thread, which delivers one a frame. Mind that another thread may pass on
    /// a value that refers to an object, but not make one. An event that is no longer current when its turn
    /// comes is dropped, and the next one is delivered in its place.
    static void SendMessageDelay(EventId id, engine::Values args = {}, StillCurrent still_current = {});

    // What the static operations do on the one bus.
    void AddEvent(EventId id, EventHandler handler);
    void RemoveEvent(EventId id, const EventHandler& handler);
    void Execute(EventId id, const engine::Values& args);
    void AddDelayEventQueue(EventId id, engine::Values args, StillCurrent still_current = {});

    /// Delivers the oldest queued event.
    void CheckDelay();
    const EventMap& Events() const { return m_events; }

    void OnUpdate() override { CheckDelay(); }
    /// Drops all listeners and queued events. The bus goes on working, and a listener may call this.
    void OnDestroy() override;

private:
    struct DelayEventData {
        EventId id;
        engine::Values args;
        StillCurrent still_current;
    };

    EventMap m_events;
    std::mutex m_queue_lock;
    std::deque<DelayEventData> m_queue;
};

}  // namespace GameCore

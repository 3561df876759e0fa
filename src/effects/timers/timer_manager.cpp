/*
 * Keeps a list of timers and steps them once a frame by the time since the last frame, turned into
 * whole milliseconds. The register methods that take a callback go through Add, which hands out
 * rising ids. Callbacks may register, remove or even update timers while the list is being walked,
 * so removals then only empty a slot, and the outermost update drops the empty slots and the
 * finished timers at its end.
 */
#include "effects/timers/timer_manager.h"

#include <algorithm>

#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"

namespace Framework {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

int Milliseconds(float seconds) {
    return engine::Truncate(seconds * kMillisecondsPerSecond);
}

}  // namespace

REGISTER_CLASS(TimerManager, engine::Component);

engine::Handle<TimerManager> TimerManager::Create() {
    if (!Instance()) {
        const auto node = engine::Node::Create("TimerManager");
        node->KeepAcrossScenes();
        node->AddComponent<TimerManager>();
    }
    // Read again rather than kept from above, because the new component enters itself as the
    // instance in DidWake.
    return Instance();
}

void TimerManager::DidWake() {
    // Replaced, not cleared: the one it replaces clears nothing as it goes.
    engine::Component::DidWake();  // NOLINT(bugprone-parent-virtual-call)
    // The old service goes with its whole node. If its WillDestroy runs after the line below, it
    // finds another instance there and leaves it alone.
    if (const auto replaced = Instance(); replaced && replaced.Get() != this) {
        engine::Destroy(replaced->GetNode());
    }
    SetInstance(this);
    // The clock starts now, so the first frame does not count the time that passed before this
    // service existed.
    tickTimeCounter = engine::Time::Now();
}

void TimerManager::WillDestroy() {
    if (Instance().Get() == this) {
        SetInstance(nullptr);
    }
    engine::Component::WillDestroy();  // NOLINT(bugprone-parent-virtual-call)
    TimerList.clear();
    removeList.clear();
}

void TimerManager::FrameStep() {
    const float now = engine::Time::Now();
    const float step = now - tickTimeCounter;
    tickTimeCounter = now;
    UpdateAllTimers(step);
}

int TimerManager::Add(float start, float end, float trigger, TimerObject::Type type,
                      TimerTriggerCallback callback, bool startTrigger) {
    const int guid = GuidIndex++;
    const auto timer = std::make_shared<TimerObject>(guid, Milliseconds(start), Milliseconds(end),
                                                     Milliseconds(trigger), std::move(callback), type);
    // Listed before the first call, so that the callback can already find or remove the timer by
    // its id. The local pointer keeps it alive if the callback does remove it.
    TimerList.push_back(timer);
    if (startTrigger) {
        timer->Callback.CallIfSet(*timer);
    }
    return guid;
}

int TimerManager::RegisterTimerTrigger(float start, float end, TimerTriggerCallback callback,
                                       bool startTrigger) {
    return Add(start, end, 0, TimerObject::kSpan, std::move(callback), startTrigger);
}

int TimerManager::RegisterTimerTrigger(float start, float end, float trigger, TimerTriggerCallback callback,
                                       bool startTrigger) {
    return Add(start, end, trigger, TimerObject::kInterval, std::move(callback), startTrigger);
}

int TimerManager::RegisterDelayTimer(float delay, TimerTriggerCallback callback, bool startTrigger) {
    return Add(0, delay, 0, TimerObject::kDelay, std::move(callback), startTrigger);
}

int TimerManager::RegisterTickTimer(TimerTriggerCallback callback) {
    return Add(0, 0, 0, TimerObject::kTick, std::move(callback), false);
}

void TimerManager::RegisterTimer(Timer timerObj) {
    // A timer listed twice would be stepped twice an update and run at double speed.
    if (timerObj && std::ranges::find(TimerList, timerObj) == TimerList.end()) {
        TimerList.push_back(std::move(timerObj));
    }
}

std::vector<TimerManager::Timer>::iterator TimerManager::FindById(int guid) {
    return std::ranges::find_if(TimerList,
                                [guid](const Timer& timer) { return timer && timer->TimerGuid() == guid; });
}

void TimerManager::Forget(std::vector<Timer>::iterator slot) {
    // Erasing here would shift the later timers down by one, and the walk in UpdateAllTimers would
    // skip the next one.
    if (m_updating) {
        *slot = nullptr;
    } else {
        TimerList.erase(slot);
    }
}

TimerManager::Timer TimerManager::RemoverTimer(int guid) {
    const auto found = FindById(guid);
    if (found == TimerList.end()) {
        return nullptr;
    }
    Timer timer = *found;
    Forget(found);
    return timer;
}

void TimerManager::RemoverTimer(const Timer& timerObj) {
    const auto found = std::ranges::find(TimerList, timerObj);
    // During an update the list may hold empty slots, which a null argument would match, hence the
    // test of the argument as well.
    if (timerObj && found != TimerList.end()) {
        Forget(found);
    }
}

TimerManager::Timer TimerManager::GetTimerObject(int guid) const {
    const auto found = std::ranges::find_if(
        TimerList, [guid](const Timer& timer) { return timer && timer->TimerGuid() == guid; });
    return found == TimerList.end() ? nullptr : *found;
}

void TimerManager::UpdateAllTimers(float tick) {
    const int ms = Milliseconds(tick);
    // A callback may call this method again. The inner call steps the timers too, but leaves the
    // flag set and the clearing to the outer one.
    const bool nested = std::exchange(m_updating, true);
    // By index: a callback may register timers, which join this update, or remove them.
    for (std::size_t i = 0; i < TimerList.size(); ++i) {
        // A copy, not a reference: the callback may grow the list, which moves its elements, or
        // remove this very timer while it runs.
        const Timer timer = TimerList[i];
        if (timer && timer->UpdateTick(ms)) {
            removeList.push_back(timer);
        }
    }
    m_updating = nested;
    if (nested) {
        return;
    }
    for (const Timer& over : removeList) {
        // The search finds nothing when a callback has already removed the finished timer, or when
        // nested updates noted it twice.
        const auto found = std::ranges::find(TimerList, over);
        if (found != TimerList.end()) {
            *found = nullptr;
        }
    }
    removeList.clear();
    // All empty slots go in one pass, both those from Forget and those made just above, and the
    // rest keep their order.
    std::erase(TimerList, nullptr);
}

}  // namespace Framework

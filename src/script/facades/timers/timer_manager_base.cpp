#include "script/facades/timers/timer_manager_base.h"

#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/types/type.h"

namespace Framework {

REGISTER_CLASS(TimerManagerBase, engine::Component);

std::uint32_t TimerManagerBase::_StartTimer(engine::Shared<ITimerEntry> entry, TimerUpdateStage stage) {
    if (!m_active.emplace(entry->ID, entry).second) {
        throw engine::KeyError("there is a timer {0} already", entry->ID);
    }
    if (const auto index = static_cast<std::size_t>(stage); index < m_lists.size()) {
        m_lists[index].push_back(entry);
    }
    return entry->ID;
}

ITimerEntry* TimerManagerBase::Find(std::uint32_t key) const {
    const auto entry = m_active.find(key);
    return entry == m_active.end() ? nullptr : entry->second.get();
}

void TimerManagerBase::_StopTimer(std::uint32_t key) {
    if (ITimerEntry* entry = Find(key)) {
        entry->MarkDead();
    }
}

void TimerManagerBase::_PauseTimer(std::uint32_t key, bool pause) {
    if (ITimerEntry* entry = Find(key)) {
        entry->IsPause = pause;
    }
}

bool TimerManagerBase::_IsDead(std::uint32_t key) const {
    const ITimerEntry* entry = Find(key);
    return !entry || entry->IsDead();
}

std::vector<std::uint32_t> TimerManagerBase::_GetRunningID() const {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, entry] : m_active) {
        if (!entry->IsDead()) {
            ids.push_back(id);
        }
    }
    return ids;
}

void TimerManagerBase::_StopAllTimer() {
    for (const auto& [id, entry] : m_active) {
        entry->MarkDead();
    }
}

void TimerManagerBase::QuitApplication() {
    for (const auto& [id, entry] : std::exchange(m_active, {})) {
        entry->Kill();
    }
    m_lists = {};
}

void TimerManagerBase::RunPass(TimerUpdateStage stage) {
    // A callback may start timers, which wait for the next pass, or quit, which empties the list.
    Entries& entries = m_lists[static_cast<std::size_t>(stage)];
    for (std::size_t i = 0, count = entries.size(); i < count && i < entries.size(); ++i) {
        const engine::Shared<ITimerEntry> entry = entries[i];
        if (entry && !entry->IsPause && entry->Update(engine::Time::Now()) &&
            m_active.erase(entry->ID) != 0) {
            entries[i] = nullptr;
            entry->Kill();
            OnRecycle(entry);
        }
    }
    std::erase_if(entries, [](const auto& entry) { return !entry; });
}

}  // namespace Framework

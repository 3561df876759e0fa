#include "entity/manager/entity_registry.h"

#include "entity/creature/creature.h"

namespace GameLogic {

namespace {
/// Below this many holes the registry never compacts: a few holes cost less than moving the entries.
constexpr std::size_t kMinHolesToCompact = 32;
}  // namespace

Creature* EntityRegistry::Find(std::int64_t handle) const {
    const auto found = m_index.find(handle);
    return found == m_index.end() ? nullptr : m_entries[found->second].entry.creature.Get();
}

engine::Handle<Creature> EntityRegistry::FindHandle(std::int64_t handle) const {
    const auto found = m_index.find(handle);
    return found == m_index.end() ? engine::Handle<Creature>() : m_entries[found->second].entry.creature;
}

bool EntityRegistry::Add(std::int64_t handle, engine::Handle<Creature> creature) {
    if (m_index.contains(handle)) {
        return false;
    }
    CompactIfSparse();
    m_index.emplace(handle, m_entries.size());
    m_entries.push_back(Slot{Entry{handle, std::move(creature)}});
    return true;
}

bool EntityRegistry::Remove(std::int64_t handle) {
    const auto found = m_index.find(handle);
    if (found == m_index.end()) {
        return false;
    }
    Slot& slot = m_entries[found->second];
    slot.live = false;
    slot.entry.creature = nullptr;
    m_index.erase(found);
    ++m_holes;
    if (m_index.empty() && m_walks == 0) {
        m_entries.clear();
        m_holes = 0;
    }
    return true;
}

void EntityRegistry::Clear() {
    m_index.clear();
    if (m_walks == 0) {
        m_entries.clear();
        m_holes = 0;
        return;
    }
    for (Slot& slot : m_entries) {
        if (slot.live) {
            slot.live = false;
            slot.entry.creature = nullptr;
            ++m_holes;
        }
    }
}

std::vector<EntityRegistry::Entry> EntityRegistry::Snapshot() const {
    std::vector<Entry> entries;
    entries.reserve(m_index.size());
    ForEach([&](std::int64_t handle, const engine::Handle<Creature>& creature) {
        entries.push_back(Entry{handle, creature});
    });
    return entries;
}

void EntityRegistry::CompactIfSparse() {
    if (m_walks != 0 || m_holes < kMinHolesToCompact || m_holes * 2 < m_entries.size()) {
        return;
    }
    std::size_t kept = 0;
    for (Slot& slot : m_entries) {
        if (slot.live) {
            m_index[slot.entry.handle] = kept;
            m_entries[kept++] = std::move(slot);
        }
    }
    m_entries.resize(kept);
    m_holes = 0;
}

}  // namespace GameLogic

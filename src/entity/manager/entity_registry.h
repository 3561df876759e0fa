#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/handle.h"

namespace GameLogic {

class Creature;

/// The creatures of a world by signed 64-bit handle, walked in the order they were added. Finding, adding
/// and removing take constant time; a removed entry leaves a hole that later additions compact away.
///
/// A walk may add and remove entries, also through a script that its callback reaches: entries removed
/// during the walk are not visited any more, and entries added during it are not visited.
class EntityRegistry {
public:
    struct Entry {
        std::int64_t handle = 0;
        engine::Handle<Creature> creature;
    };

    bool Contains(std::int64_t handle) const { return m_index.contains(handle); }
    /// Null when the handle is not registered or its creature is gone.
    Creature* Find(std::int64_t handle) const;
    /// Empty when the handle is not registered.
    engine::Handle<Creature> FindHandle(std::int64_t handle) const;
    /// False, and nothing changes, when the handle is registered already.
    bool Add(std::int64_t handle, engine::Handle<Creature> creature);
    /// False when the handle was not registered.
    bool Remove(std::int64_t handle);
    void Clear();
    std::size_t Size() const { return m_index.size(); }
    bool Empty() const { return m_index.empty(); }

    /// Calls `visit(handle, creature)` for every entry, in the order added. `creature` may be dead.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        const WalkGuard guard(*this);
        const std::size_t end = m_entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            if (m_entries[i].live) {
                // A copy: the visit may add entries and move the vector.
                const Entry entry = m_entries[i].entry;
                visit(entry.handle, entry.creature);
            }
        }
    }

    /// The entries, in the order added.
    std::vector<Entry> Snapshot() const;

private:
    struct Slot {
        Entry entry;
        bool live = true;
    };

    /// Holds compaction off while a walk runs, so that positions stay put under it.
    class WalkGuard {
    public:
        explicit WalkGuard(const EntityRegistry& registry) : m_registry(registry) { ++m_registry.m_walks; }
        ~WalkGuard() { --m_registry.m_walks; }
        WalkGuard(const WalkGuard&) = delete;
        WalkGuard& operator=(const WalkGuard&) = delete;

    private:
        const EntityRegistry& m_registry;
    };

    void CompactIfSparse();

    std::vector<Slot> m_entries;
    std::unordered_map<std::int64_t, std::size_t> m_index;
    std::size_t m_holes = 0;
    mutable int m_walks = 0;
};

}  // namespace GameLogic

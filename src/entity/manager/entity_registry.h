#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/vector.h"
#include "entity/manager/handle_map.h"

namespace GameLogic {

class Creature;
class SceneObject;

/// The creatures of a world by signed 64-bit handle, walked in the order they were added. Finding, adding
/// and removing take constant time; a removed entry leaves a hole that later additions compact away.
///
/// A walk may add and remove entries, also through a script that its callback reaches: entries removed
/// during the walk are not visited any more, and entries added during it are not visited.
///
/// Beside each entry the registry keeps a probe: a copy of what a hit query reads of every creature before
/// anything else. The creature tells the registry when one of those changes or its node moves, so a walk
/// over creatures that fail the first tests reads the registry's own array and none of the creatures.
class EntityRegistry {
public:
    struct Entry {
        std::int64_t handle = 0;
        engine::Handle<Creature> creature;
    };

    /// What a hit query asks of a creature first, as the creature has it.
    struct Probe {
        /// The collider flag.
        std::uint32_t mask = 0;
        /// The radius for skill collision, in metres.
        float radius = 0;
        engine::Vector3 position;
    };

    EntityRegistry() = default;
    /// Tells the creatures that it keeps probes for no more.
    ~EntityRegistry();
    // The creatures know where the registry is.
    EntityRegistry(const EntityRegistry&) = delete;
    EntityRegistry& operator=(const EntityRegistry&) = delete;

    bool Contains(std::int64_t handle) const { return m_index.Contains(handle); }
    /// Null when the handle is not registered. Valid until the registry changes.
    const Entry* FindEntry(std::int64_t handle) const {
        const std::size_t* index = m_index.Find(handle);
        return index ? &m_entries[*index].entry : nullptr;
    }
    /// Null when the handle is not registered or its creature is gone.
    Creature* Find(std::int64_t handle) const {
        const Entry* entry = FindEntry(handle);
        return entry ? entry->creature.Get() : nullptr;
    }
    /// Empty when the handle is not registered.
    engine::Handle<Creature> FindHandle(std::int64_t handle) const {
        const Entry* entry = FindEntry(handle);
        return entry ? entry->creature : engine::Handle<Creature>();
    }
    /// False, and nothing changes, when the handle is registered already.
    bool Add(std::int64_t handle, engine::Handle<Creature> creature);
    /// False when the handle was not registered.
    bool Remove(std::int64_t handle);
    void Clear();
    std::size_t Size() const { return m_index.Size(); }
    bool Empty() const { return m_index.IsEmpty(); }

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

    /// As ForEach, calling `visit(handle, creature, probe)` for the entries that `test(probe)` accepts.
    /// `probe` is current when it is not null; it is null when the registry cannot vouch for it (the creature
    /// is gone, is placed by a transform not its own, or is registered twice), and then the entry is visited
    /// untested and the caller asks the creature. `creature` may be dead even with a probe. The test reads
    /// the registry's own array in place, and must change nothing.
    template <class Test, class Visit>
    void ForEachProbed(Test&& test, Visit&& visit) const {
        const WalkGuard guard(*this);
        const std::size_t end = m_entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            // A current probe stands for a live, tracked entry, whose slot is not read unless it passes.
            if (m_probes[i].current) {
                if (!test(m_probes[i].probe)) {
                    continue;
                }
            } else if (!m_entries[i].live) {
                continue;
            } else if (m_entries[i].tracked) {
                Refresh(i);
            }
            // Copies: the visit may add entries and move the vectors.
            const Entry entry = m_entries[i].entry;
            const ProbeSlot probed = m_probes[i];
            visit(entry.handle, entry.creature, probed.current ? &probed.probe : nullptr);
        }
    }

    /// Visits every entry.
    template <class Visit>
    void ForEachProbed(Visit&& visit) const {
        ForEachProbed([](const Probe&) { return true; }, visit);
    }

    /// The entries, in the order added.
    std::vector<Entry> Snapshot() const;

private:
    friend class SceneObject;

    struct Slot {
        Entry entry;
        bool live = true;
        /// The creature tells this slot of its changes. Only one slot of one registry hears of a creature.
        bool tracked = false;
    };

    /// A slot's probe, in an array of their own beside the slots, which a hit query walks.
    struct ProbeSlot {
        Probe probe;
        /// The probe holds what the creature has; only a live, tracked slot's can.
        bool current = false;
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
    /// Makes the slot the one its creature tells of changes, unless another already is.
    void Track(std::size_t index);
    void Untrack(std::size_t index);
    void Refresh(std::size_t index) const;
    /// From the creature of the slot: its probe no longer holds what it has.
    void ProbeChanged(std::size_t index) const {
        if (index < m_probes.size()) {
            m_probes[index].current = false;
        }
    }

    std::vector<Slot> m_entries;
    /// One for each slot, at its index.
    mutable std::vector<ProbeSlot> m_probes;
    /// Where each handle's slot is in m_entries.
    HandleMap<std::size_t> m_index;
    std::size_t m_holes = 0;
    mutable int m_walks = 0;
};

}  // namespace GameLogic

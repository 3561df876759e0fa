/*
 * Does the bookkeeping behind the registry's additions, removals and probes. m_entries and
 * m_probes must keep the same length and order, since one index addresses both, and m_index leads
 * from a handle to that index. While m_walks counts a running walk, slots may not shift or be
 * dropped, so entries removed meanwhile stay behind as holes.
 */
#include "entity/manager/entity_registry.h"

#include "entity/creature/creature.h"

namespace GameLogic {

namespace {
/// Below this many holes the registry never compacts: a few holes cost less than moving the entries.
constexpr std::size_t kMinHolesToCompact = 32;
}  // namespace

EntityRegistry::~EntityRegistry() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Untrack(i);
    }
}

bool EntityRegistry::Add(std::int64_t handle, engine::Handle<Creature> creature) {
    if (m_index.Contains(handle)) {
        return false;
    }
    // Compaction comes first because it moves slots and changes the size that is stored as the new
    // index.
    CompactIfSparse();
    m_index.Add(handle, m_entries.size());
    m_entries.push_back(Slot{.entry = Entry{handle, std::move(creature)}});
    m_probes.emplace_back();
    Track(m_entries.size() - 1);
    return true;
}

bool EntityRegistry::Remove(std::int64_t handle) {
    const std::size_t* const found = m_index.Find(handle);
    if (!found) {
        return false;
    }
    Slot& slot = m_entries[*found];
    // Must come before the creature handle is cleared, as Untrack reaches the creature through it
    // to cut the back pointer.
    Untrack(*found);
    m_index.Remove(handle);
    slot.live = false;
    slot.entry.creature = nullptr;
    ++m_holes;
    if (m_index.IsEmpty() && m_walks == 0) {
        m_entries.clear();
        m_probes.clear();
        m_holes = 0;
    }
    return true;
}

void EntityRegistry::Clear() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Untrack(i);
    }
    m_index.Clear();
    if (m_walks == 0) {
        m_entries.clear();
        m_probes.clear();
        m_holes = 0;
        return;
    }
    // Earlier holes are already in m_holes, so only live slots are counted.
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
    entries.reserve(m_index.Size());
    ForEach([&](std::int64_t handle, const engine::Handle<Creature>& creature) {
        entries.push_back(Entry{handle, creature});
    });
    return entries;
}

void EntityRegistry::CompactIfSparse() {
    // Holes must also make up at least half of the slots: 32 of 64 compact, 32 of 65 wait.
    if (m_walks != 0 || m_holes < kMinHolesToCompact || m_holes * 2 < m_entries.size()) {
        return;
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Slot& slot = m_entries[i];
        if (slot.live) {
            *m_index.Find(slot.entry.handle) = kept;
            // The creature reports changes by slot number. With an old number it would mark
            // another entry's probe stale and leave its own looking current.
            if (SceneObject* object = slot.tracked ? slot.entry.creature.Get() : nullptr) {
                object->m_probeSlot = kept;
            }
            m_probes[kept] = m_probes[i];
            m_entries[kept++] = std::move(slot);
        }
    }
    m_entries.resize(kept);
    m_probes.resize(kept);
    m_holes = 0;
}

void EntityRegistry::Track(std::size_t index) {
    Slot& slot = m_entries[index];
    SceneObject* object = slot.entry.creature.Get();
    // A creature that is already tracked keeps its first slot. This one stays untracked, so walks
    // pass no probe for it.
    if (!object || object->m_probeRegistry) {
        return;
    }
    object->m_probeRegistry = this;
    object->m_probeSlot = index;
    slot.tracked = true;
}

void EntityRegistry::Untrack(std::size_t index) {
    Slot& slot = m_entries[index];
    SceneObject* object = slot.tracked ? slot.entry.creature.Get() : nullptr;
    // A back pointer that names another registry is left alone.
    if (object && object->m_probeRegistry == this) {
        object->m_probeRegistry = nullptr;
    }
    slot.tracked = false;
    m_probes[index].current = false;
}

// ForEachProbed calls this for a tracked slot with a stale probe. After an early return the probe
// stays stale, and the visit gets null.
void EntityRegistry::Refresh(std::size_t index) const {
    const SceneObject* object = m_entries[index].entry.creature.Get();
    // Moves of another node's transform are not heard here.
    if (!object || !object->IsPlacedByOwnTransform()) {
        return;
    }
    // A read that asks the creature to hear of the next move, which tells the registry that this is stale.
    m_probes[index] = {.probe = Probe{object->Collider2DFlag(), object->RadiusForSkillCollision(),
                                      object->ThisTransform().Position()},
                       .current = true};
}

}  // namespace GameLogic

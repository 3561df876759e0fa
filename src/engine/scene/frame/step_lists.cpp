/*
 * Decides which components step in each pass, and in what order. Add numbers each enabling and
 * queues the component; RunStarts starts the new ones and enlists them as candidates, Admit merges
 * the candidates into the ordered list of a pass, and Run steps through it. Owners and members are
 * parallel: an owner keeps its slot while it rests, and only its member entry becomes null. Lists
 * change size in Admit alone, so components can be added, removed, rested or woken during a pass.
 */
#include "engine/scene/frame/step_lists.h"

#include <algorithm>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace engine {

StepLists& StepLists::Instance() {
    return Immortal<StepLists>();
}

Component* StepLists::Candidate::IfValid() const {
    // A component disabled since has the number 0, and one enabled again has a newer number.
    // Either way the old entry is void, so nothing is enlisted twice.
    return component && component->m_enabling == enabling ? component.Get() : nullptr;
}

bool StepLists::GoesBefore(const Component* a, const Component* b) {
    // Components of equal Order step in the sequence in which they were enabled.
    return std::pair(a->m_type->Order(), a->m_enabling) < std::pair(b->m_type->Order(), b->m_enabling);
}

void StepLists::Add(Component& component) {
    component.m_enabling = ++m_last_enabling;
    // DidStart runs once in a component's life, so one that is enabled again goes straight to the
    // candidates.
    if (component.m_life == Component::Life::Started) {
        Enlist(component);
    } else {
        m_unstarted.push_back({component, component.m_enabling});
    }
}

void StepLists::Enlist(Component& component) {
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
        if (component.m_type->TakesPart(static_cast<Pass>(pass))) {
            m_lists[pass].candidates.push_back({component, component.m_enabling});
        }
    }
}

void StepLists::Remove(Component& component) {
    component.m_enabling = 0;
    for (std::size_t pass = 0; pass < kPassCount; ++pass) {
        // Giving up the slot makes a later Rest or Wake do nothing until Admit hands out a new
        // one.
        const int slot = std::exchange(component.m_step_slots[pass], -1);
        if (slot >= 0) {
            List& list = m_lists[pass];
            // Emptied rather than erased, since a pass may be walking this list by index. Admit
            // closes the gap.
            list.SetMember(static_cast<std::size_t>(slot), nullptr);
            list.owners[static_cast<std::size_t>(slot)] = nullptr;
            list.has_gaps = true;
        }
    }
}

void StepLists::Rest(Component& component, Pass pass) {
    const auto index = static_cast<std::size_t>(pass);
    if (const int slot = component.m_step_slots[index]; slot >= 0) {
        m_lists[index].SetMember(static_cast<std::size_t>(slot), nullptr);
    }
}

void StepLists::Wake(Component& component, Pass pass) {
    const auto index = static_cast<std::size_t>(pass);
    if (const int slot = component.m_step_slots[index]; slot >= 0) {
        List& list = m_lists[index];
        // The owner entry still names the component while its member entry is null, so waking
        // needs no search.
        list.SetMember(static_cast<std::size_t>(slot), list.owners[static_cast<std::size_t>(slot)]);
    }
}

bool StepLists::IsResting(const Component& component, Pass pass) const {
    const auto index = static_cast<std::size_t>(pass);
    const int slot = component.m_step_slots[index];
    return slot >= 0 && !m_lists[index].members[static_cast<std::size_t>(slot)];
}

void StepLists::RunStarts() {
    // The sort key of each, read once: a spawn can start thousands of components in one frame.
    struct Due {
        std::pair<int, std::uint64_t> key;
        Candidate candidate;
    };
    std::vector<Due> batch;
    // DidStart may enable further components; they start in this same call, as a later batch with
    // an order of its own.
    while (!m_unstarted.empty()) {
        batch.clear();
        for (const Candidate& candidate : std::exchange(m_unstarted, {})) {
            if (const Component* component = candidate.IfValid()) {
                batch.push_back({{component->m_type->Order(), component->m_enabling}, candidate});
            }
        }
        std::ranges::sort(batch, {}, &Due::key);
        for (const auto& [key, candidate] : batch) {
            // Tested again, as a DidStart earlier in the batch may have disabled or destroyed this
            // one.
            if (Component* component = candidate.IfValid()) {
                // Marked and enlisted before the hook: if DidStart disables the component, Remove
                // voids the new entry, and if it enables it again, Add does not queue a second
                // start.
                component->m_life = Component::Life::Started;
                Enlist(*component);
                Guarded([&] { component->DidStart(); });
            }
        }
    }
}

void StepLists::Admit(Pass pass) {
    const auto index = static_cast<std::size_t>(pass);
    List& list = m_lists[index];
    std::vector<Component*>& members = list.members;
    std::vector<Component*>& owners = list.owners;
    if (list.candidates.empty() && !list.has_gaps) {
        return;
    }
    // The order changes: meanwhile each member's slot says whether it rests.
    for (std::size_t i = 0; i < owners.size(); ++i) {
        if (owners[i]) {
            // Take owners A, a gap and C, with C resting, and a candidate D that sorts between A
            // and C. The owners become A, D, C, the members A, D and null, and the slots 0, 1 and
            // 2.
            owners[i]->m_step_slots[index] = members[i] ? kAwakeMark : kRestingMark;
        }
    }
    // Erasing keeps the others in order, and a number changes only after Remove has emptied the
    // slot, so the old part is still sorted for the merge.
    std::erase(owners, nullptr);
    list.has_gaps = false;

    const std::ptrdiff_t old_count = std::ssize(owners);
    for (const Candidate& candidate : list.candidates) {
        if (Component* component = candidate.IfValid()) {
            owners.push_back(component);
            component->m_step_slots[index] = kAwakeMark;
        }
    }
    list.candidates.clear();
    // Only the newcomers need sorting; the merge then fits them in among the old members.
    std::sort(owners.begin() + old_count, owners.end(), GoesBefore);
    std::inplace_merge(owners.begin(), owners.begin() + old_count, owners.end(), GoesBefore);

    members.resize(owners.size());
    for (std::size_t i = 0; i < owners.size(); ++i) {
        Component* const component = owners[i];
        members[i] = component->m_step_slots[index] == kRestingMark ? nullptr : component;
        // Replaces the temporary mark with the real index, on which Remove, Rest and Wake rely.
        component->m_step_slots[index] = static_cast<int>(i);
    }
    list.CountAwake();
}

void StepLists::List::SetMember(std::size_t slot, Component* component) {
    Component*& member = members[slot];
    // The count moves only when an entry changes between null and set, so resting or waking twice
    // does not distort it.
    if (!member != !component) {
        std::uint32_t& count = awake[slot / kBlockSize];
        count = component ? count + 1 : count - 1;
    }
    member = component;
}

void StepLists::List::CountAwake() {
    // Rounds up, so that a last block which is only partly filled has a count too: one member more
    // than kBlockSize gives two blocks.
    awake.assign((members.size() + kBlockSize - 1) / kBlockSize, 0);
    for (std::size_t i = 0; i < members.size(); ++i) {
        awake[i / kBlockSize] += members[i] ? 1 : 0;
    }
}

void StepLists::DropTheDead() {
    const auto dead = [](const Candidate& candidate) { return !candidate.IfValid(); };
    std::erase_if(m_unstarted, dead);
    m_unstarted.shrink_to_fit();
    for (List& list : m_lists) {
        std::erase_if(list.candidates, dead);
        list.candidates.shrink_to_fit();
    }
}

// A component woken further on steps in this same pass, and one woken at a place already passed
// waits for the next. A removed component has a null entry and is skipped.
template <void (Component::*Step)()>
void StepLists::RunSteps(const List& list) {
    // Each step first waits for its component's vtable, and the components lie all over the heap: asking
    // for the one eight places ahead lets the waits of several overlap, which a list of light steps needs
    // (two ahead left a step of the least work waiting on most of a miss). A prefetch never faults.
    // A resting member is a gap, which costs the read of its entry alone, and a block of gaps the read of
    // its count. Counts and places are read as the pass comes to them: a step may wake or rest others.
    constexpr std::size_t kAhead = 8;
    const std::vector<Component*>& members = list.members;
    for (std::size_t block = 0; block < list.awake.size(); ++block) {
        if (list.awake[block] == 0) {
            continue;
        }
        const std::size_t end = std::min(members.size(), (block + 1) * kBlockSize);
        for (std::size_t i = block * kBlockSize; i < end; ++i) {
            if (i + kAhead < members.size()) {
                __builtin_prefetch(members[i + kAhead]);
            }
            if (Component* component = members[i]) {
                Guarded([component] { (component->*Step)(); });
            }
        }
    }
}

void StepLists::Run(Pass pass) {
    // A reference, not a copy, so changes made by a step show at once in the entries and counts
    // still to be read.
    const List& list = m_lists[static_cast<std::size_t>(pass)];
    switch (pass) {
        case Pass::Fixed:
            return RunSteps<&Component::FixedStep>(list);
        case Pass::Frame:
            return RunSteps<&Component::FrameStep>(list);
        case Pass::Late:
            return RunSteps<&Component::LateStep>(list);
    }
}

}  // namespace engine

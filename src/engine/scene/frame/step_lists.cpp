#include "engine/scene/frame/step_lists.h"

#include <algorithm>
#include <functional>

#include "engine/base/immortal.h"
#include "engine/base/log.h"
#include "engine/scene/component.h"

namespace engine {

StepLists& StepLists::Instance() {
    return Immortal<StepLists>();
}

Component* StepLists::Candidate::IfValid() const {
    return component && component->m_enabling == enabling ? component.Get() : nullptr;
}

StepLists::Key StepLists::KeyOf(const Component& component) {
    return {component.m_type->Order(), component.m_enabling};
}

void StepLists::Add(Component& component) {
    component.m_enabling = ++m_last_enabling;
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
        const int slot = std::exchange(component.m_step_slots[pass], -1);
        if (slot >= 0) {
            m_lists[pass].members[slot].component = nullptr;
            m_lists[pass].has_gaps = true;
        }
    }
}

void StepLists::Rest(Component& component, Pass pass) {
    const auto index = static_cast<std::size_t>(pass);
    const int slot = std::exchange(component.m_step_slots[index], -1);
    if (slot >= 0) {
        m_lists[index].members[slot].component = nullptr;
        m_lists[index].has_gaps = true;
    }
}

void StepLists::Resume(Component& component, Pass pass) {
    const auto index = static_cast<std::size_t>(pass);
    if (component.m_step_slots[index] >= 0 || !component.m_type->TakesPart(pass)) {
        return;
    }
    List& list = m_lists[index];
    list.candidates.push_back({component, component.m_enabling});
    const Key key = KeyOf(component);
    if (m_running_pass != static_cast<int>(index) || !m_at || key <= m_at->key) {
        return;
    }
    // Its place is still to come in this pass.
    const auto joiner = std::ranges::lower_bound(m_joiners, key, std::greater<>(), &Member::key);
    if (joiner == m_joiners.end() || joiner->key != key) {
        m_joiners.insert(joiner, {&component, key});
    }
    const Member* const members = list.members.data();
    m_stop = std::min(m_stop, PlaceOf(key, members, members + list.members.size()));
}

void StepLists::RunStarts() {
    // The sort key of each, read once: a spawn can start thousands of components in one frame.
    struct Due {
        std::pair<int, std::uint64_t> key;
        Candidate candidate;
    };
    std::vector<Due> batch;
    while (!m_unstarted.empty()) {
        batch.clear();
        for (const Candidate& candidate : std::exchange(m_unstarted, {})) {
            if (const Component* component = candidate.IfValid()) {
                batch.push_back({{component->m_type->Order(), component->m_enabling}, candidate});
            }
        }
        std::ranges::sort(batch, {}, &Due::key);
        for (const auto& [key, candidate] : batch) {
            if (Component* component = candidate.IfValid()) {
                component->m_life = Component::Life::Started;
                Enlist(*component);
                Guarded([&] { component->DidStart(); });
            }
        }
    }
}

void StepLists::Admit(Pass pass) {
    const auto index = static_cast<std::size_t>(pass);
    auto& [members, candidates, has_gaps] = m_lists[index];
    if (candidates.empty() && !has_gaps) {
        return;
    }
    std::erase_if(members, [](const Member& member) { return !member.component; });
    has_gaps = false;

    const std::ptrdiff_t old_count = std::ssize(members);
    for (const Candidate& candidate : candidates) {
        Component* const component = candidate.IfValid();
        // One that rests waits for its resumption, which makes it a candidate again; one that rested and
        // resumed more than once is a candidate more than once.
        if (component && !component->IsResting(pass) && component->m_step_slots[index] < 0) {
            members.push_back({component, KeyOf(*component)});
            component->m_step_slots[index] = 0;
        }
    }
    candidates.clear();
    std::ranges::sort(members.begin() + old_count, members.end(), {}, &Member::key);
    std::ranges::inplace_merge(members, members.begin() + old_count, {}, &Member::key);

    int slot = 0;
    for (const Member& member : members) {
        member.component->m_step_slots[index] = slot++;
    }
}

template <void (Component::*Step)()>
void StepLists::RunSteps(Pass pass) {
    // The members stay where they are during the pass: whoever leaves it leaves a gap, and whoever joins it
    // joins the candidates, or the joiners when its place is still to come.
    const std::vector<Member>& members = m_lists[static_cast<std::size_t>(pass)].members;
    const Member* at = members.data();
    const Member* const end = at + members.size();
    m_running_pass = static_cast<int>(pass);
    m_stop = end;
    while (true) {
        // A joiner brings m_stop to its place.
        for (; at != m_stop; ++at) {
            m_at = at;
            if (Component* component = at->component) {
                Guarded([component] { (component->*Step)(); });
            }
        }
        if (at == end) {
            RunJoiners<Step>(pass, kLastKey);
            break;
        }
        RunJoiners<Step>(pass, at->key);
        m_stop = m_joiners.empty() ? end : PlaceOf(m_joiners.back().key, at, end);
    }
    m_running_pass = -1;
    m_at = nullptr;
}

template <void (Component::*Step)()>
void StepLists::RunJoiners(Pass pass, Key before) {
    while (!m_joiners.empty() && m_joiners.back().key < before) {
        const Member joiner = m_joiners.back();
        m_joiners.pop_back();
        m_at = &joiner;
        // It may have rested again, or left, since it joined.
        Component* const component = joiner.component;
        if (component->m_enabling == joiner.key.second && !component->IsResting(pass)) {
            Guarded([component] { (component->*Step)(); });
        }
    }
}

const StepLists::Member* StepLists::PlaceOf(Key key, const Member* from, const Member* end) {
    return std::upper_bound(from, end, key,
                            [](Key wanted, const Member& member) { return wanted < member.key; });
}

void StepLists::Run(Pass pass) {
    switch (pass) {
        case Pass::Fixed:
            return RunSteps<&Component::FixedStep>(pass);
        case Pass::Frame:
            return RunSteps<&Component::FrameStep>(pass);
        case Pass::Late:
            return RunSteps<&Component::LateStep>(pass);
    }
}

}  // namespace engine

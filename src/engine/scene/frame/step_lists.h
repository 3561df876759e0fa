#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/types/type_info.h"

namespace engine {

class Component;

/// Who is due to start, and who takes part in each pass. A component that is disabled, overrides no step or
/// rests in a pass is in none of its lists. Internal to the engine.
class StepLists {
public:
    static StepLists& Instance();

    void Add(Component& component);
    void Remove(Component& component);
    /// For a running, started component that begins or ends resting in `pass`.
    void Rest(Component& component, Pass pass);
    void Resume(Component& component, Pass pass);

    /// Also starts whatever the starts enable.
    void RunStarts();
    /// Lets in those that were enabled since the last call. Once a frame, never during the pass.
    void Admit(Pass pass);
    void Run(Pass pass);

private:
    /// Where a component steps: by order number, and then by enabling.
    using Key = std::pair<int, std::uint64_t>;

    /// Lapses when the component is disabled, even if it is enabled again.
    struct Candidate {
        Handle<Component> component;
        std::uint64_t enabling = 0;

        Component* IfValid() const;
    };

    struct Member {
        /// Null where one has left since the last admission; the key stays.
        Component* component = nullptr;
        Key key;
    };

    struct List {
        std::vector<Member> members;
        std::vector<Candidate> candidates;
        bool has_gaps = false;
    };

    static constexpr Key kLastKey{std::numeric_limits<int>::max(), std::numeric_limits<std::uint64_t>::max()};

    static Key KeyOf(const Component& component);
    /// The first member from `from` whose place comes after `key`.
    static const Member* PlaceOf(Key key, const Member* from, const Member* end);
    void Enlist(Component& component);
    template <void (Component::*Step)()>
    void RunSteps(Pass pass);
    /// Those that took part again during the pass, up to the place `before`.
    template <void (Component::*Step)()>
    void RunJoiners(Pass pass, Key before);

    List m_lists[kPassCount];
    std::vector<Candidate> m_unstarted;
    std::uint64_t m_last_enabling = 0;

    // While a pass runs: which; the place being stepped, a member's or a joiner's; where the pass pauses for
    // the first joiner; and those that took part again with a place still to come, the last first.
    int m_running_pass = -1;
    const Member* m_at = nullptr;
    const Member* m_stop = nullptr;
    std::vector<Member> m_joiners;
};

}  // namespace engine

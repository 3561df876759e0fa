#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/types/type_info.h"

namespace engine {

class Component;

/// Who is due to start, and who takes part in each pass. A component that is disabled, or overrides no step,
/// is in none of the lists. Internal to the engine.
class StepLists {
public:
    static StepLists& Instance();

    void Add(Component& component);
    void Remove(Component& component);

    // See Component::RestFrom. Each does nothing for a component that is not a member of the pass.
    void Rest(Component& component, Pass pass);
    void Wake(Component& component, Pass pass);
    bool IsResting(const Component& component, Pass pass) const;

    /// Also starts whatever the starts enable.
    void RunStarts();
    /// Lets in those that were enabled since the last call. Once a frame, never during the pass.
    void Admit(Pass pass);
    void Run(Pass pass);
    /// Forgets those that are gone and gives back the room they took: for when the scenes have been shut down
    /// without a frame to start or admit what they had enabled.
    void DropTheDead();

private:
    /// Lapses when the component is disabled, even if it is enabled again.
    struct Candidate {
        Handle<Component> component;
        std::uint64_t enabling = 0;

        Component* IfValid() const;
    };

    /// Members are counted by blocks of this many places, so that a pass skips a block with none awake.
    static constexpr std::size_t kBlockSize = 64;

    struct List {
        /// What the pass runs, in order: null where one has left since the last admission, and where one
        /// rests, which the pass then passes over as it does a gap, without reading the component.
        std::vector<Component*> members;
        /// The member at each place of `members`, resting or not; null where one has left.
        std::vector<Component*> owners;
        /// How many places of each block of `members` are not null: a crowd that stands still rests from
        /// its steps, and its hundreds of gaps then cost a pass a read for each block rather than each place.
        std::vector<std::uint32_t> awake;
        std::vector<Candidate> candidates;
        bool has_gaps = false;

        /// Puts `component`, or null, in the place, and keeps its block's count.
        void SetMember(std::size_t slot, Component* component);
        /// Counts the places of each block again, after `members` has been laid out anew.
        void CountAwake();
    };

    /// What a member's slot holds while an admission reorders the list: whether it rests.
    static constexpr int kAwakeMark = -1;
    static constexpr int kRestingMark = -2;

    static bool GoesBefore(const Component* a, const Component* b);
    void Enlist(Component& component);
    template <void (Component::*Step)()>
    static void RunSteps(const List& list);

    List m_lists[kPassCount];
    std::vector<Candidate> m_unstarted;
    std::uint64_t m_last_enabling = 0;
};

}  // namespace engine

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

    struct List {
        /// Null where one has left since the last admission.
        std::vector<Component*> members;
        std::vector<Candidate> candidates;
        bool has_gaps = false;
    };

    static bool GoesBefore(const Component* a, const Component* b);
    void Enlist(Component& component);
    template <void (Component::*Step)()>
    static void RunSteps(const std::vector<Component*>& members);

    List m_lists[kPassCount];
    std::vector<Candidate> m_unstarted;
    std::uint64_t m_last_enabling = 0;
};

}  // namespace engine

#pragma once

#include <vector>

namespace engine {

class Component;

/// A list of the components whose activity one switch changed, borrowed for that switch and kept for the
/// next, so that switching allocates nothing once the lists have grown. A hook may switch other nodes while
/// the list is in use: that switch borrows a list of its own. Main thread only; internal to the engine.
class ChangedComponents {
public:
    ChangedComponents();
    ~ChangedComponents();
    ChangedComponents(const ChangedComponents&) = delete;
    ChangedComponents& operator=(const ChangedComponents&) = delete;

    std::vector<Component*>& List() { return m_list; }

private:
    std::vector<Component*>& m_list;
};

}  // namespace engine

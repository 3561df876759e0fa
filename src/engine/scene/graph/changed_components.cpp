#include "engine/scene/graph/changed_components.h"

#include <cstddef>
#include <deque>

#include "engine/base/immortal.h"

namespace engine {
namespace {

/// The lists, one for each switch under way; a deque, so that a list in use stays where it is as more are
/// made.
struct Lists {
    std::deque<std::vector<Component*>> lists;
    std::size_t in_use = 0;
};

std::vector<Component*>& Borrow() {
    Lists& all = Immortal<Lists>();
    if (all.in_use == all.lists.size()) {
        all.lists.emplace_back();
    }
    return all.lists[all.in_use++];
}

}  // namespace

ChangedComponents::ChangedComponents() : m_list(Borrow()) {}

ChangedComponents::~ChangedComponents() {
    m_list.clear();
    --Immortal<Lists>().in_use;
}

}  // namespace engine

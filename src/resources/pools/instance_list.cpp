/*
 * Keeps handles in insertion order by pairing a linked list with a map from each handle to its
 * list position, so that finding or removing one never walks the list.
 */
#include "resources/pools/instance_list.h"

namespace PoolSystem {

void InstanceList::Append(Instance instance) {
    const auto [place, is_new] = m_places.try_emplace(instance);
    if (is_new) {
        place->second = m_order.insert(m_order.end(), instance);
    }
}

bool InstanceList::Remove(Instance instance) {
    const auto place = m_places.find(instance);
    if (place == m_places.end()) {
        return false;
    }
    // The list goes first, because the iterator is stored in the map entry.
    m_order.erase(place->second);
    m_places.erase(place);
    return true;
}

Instance InstanceList::TakeOldest() {
    const Instance oldest = Oldest();
    Remove(oldest);
    return oldest;
}

std::vector<Instance> InstanceList::TakeAll() {
    std::vector<Instance> all = Snapshot();
    m_places.clear();
    m_order.clear();
    return all;
}

}  // namespace PoolSystem

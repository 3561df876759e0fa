#pragma once

#include <list>
#include <unordered_map>
#include <vector>

#include "engine/base/handle.h"

namespace engine {
class Node;
}

namespace PoolSystem {

using Instance = engine::Handle<engine::Node>;

/// Distinct nodes, the oldest first, with every change in constant time. One that is destroyed stays listed.
class InstanceList {
public:
    InstanceList() = default;
    InstanceList(const InstanceList&) = delete;
    InstanceList& operator=(const InstanceList&) = delete;

    int Count() const { return static_cast<int>(m_order.size()); }
    bool IsEmpty() const { return m_order.empty(); }
    bool Contains(Instance instance) const { return m_places.contains(instance); }
    std::vector<Instance> Snapshot() const { return {m_order.begin(), m_order.end()}; }
    /// An empty handle when there is none.
    Instance Oldest() const { return IsEmpty() ? nullptr : m_order.front(); }

    /// One that is listed keeps its place.
    void Append(Instance instance);
    /// False when it was not listed.
    bool Remove(Instance instance);
    Instance TakeOldest();
    std::vector<Instance> TakeAll();

private:
    std::list<Instance> m_order;
    std::unordered_map<Instance, std::list<Instance>::iterator> m_places;
};

}  // namespace PoolSystem

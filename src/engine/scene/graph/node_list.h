#pragma once

#include <vector>

#include "engine/base/handle.h"

namespace engine {

class Node;

/// The children of a node or the roots of a scene. Linked, so that a pool of thousands adds and removes one
/// in constant time, with an index that is rebuilt on demand.
class NodeList {
public:
    Node* First() const { return m_first; }
    int Size() const { return m_size; }
    /// Raises IndexError.
    Node& At(int index) const;
    int IndexOf(const Node& node) const;
    std::vector<Handle<Node>> Snapshot() const;

    /// At the end when `next` is null.
    void InsertBefore(Node& node, Node* next);
    void Remove(Node& node);

private:
    void Reindex() const;

    Node* m_first = nullptr;
    Node* m_last = nullptr;
    int m_size = 0;
    /// Empty when out of date.
    mutable std::vector<Node*> m_index;
};

}  // namespace engine

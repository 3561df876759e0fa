/*
 * Keeps siblings in a doubly linked list, with an index by position beside it as a cache. Changes
 * at the end of the list keep the index current, others empty it, and At and IndexOf rebuild it
 * through Reindex. A node's `m_sibling_index` therefore counts only after Reindex has run.
 */
#include "engine/scene/graph/node_list.h"

#include "engine/base/error.h"
#include "engine/scene/node.h"

namespace engine {

Node& NodeList::At(int index) const {
    Reindex();
    return *engine::At(m_index, index);
}

int NodeList::IndexOf(const Node& node) const {
    Reindex();
    return node.m_sibling_index;
}

std::vector<Handle<Node>> NodeList::Snapshot() const {
    std::vector<Handle<Node>> nodes;
    nodes.reserve(m_size);
    for (Node* node = m_first; node; node = node->m_next) {
        nodes.emplace_back(node);
    }
    return nodes;
}

void NodeList::InsertBefore(Node& node, Node* next) {
    node.m_next = next;
    // Reads the old neighbour and puts `node` in its place in one step; without `next`, the list's
    // tail plays that part.
    node.m_previous = std::exchange(next ? next->m_previous : m_last, &node);
    (node.m_previous ? node.m_previous->m_next : m_first) = &node;
    node.m_listed = true;
    // The transforms keep a copy of the links, for the walk that marks a moved tree.
    Node::LinkTransform(&node, nullptr, next);
    Node::LinkTransform(node.m_previous, node.m_parent, &node);

    // An empty index stays empty, because pushing one node would make it look complete. With three
    // nodes indexed, a fourth at the end gets index 3.
    if (next || m_index.empty()) {
        m_index.clear();
    } else {
        node.m_sibling_index = m_size;
        m_index.push_back(&node);
    }
    ++m_size;
}

void NodeList::Remove(Node& node) {
    // Only the last node has no `m_next`, and its entry is then the last of the index.
    if (node.m_next || m_index.empty()) {
        m_index.clear();
    } else {
        m_index.pop_back();
    }
    --m_size;

    (node.m_previous ? node.m_previous->m_next : m_first) = node.m_next;
    (node.m_next ? node.m_next->m_previous : m_last) = node.m_previous;
    Node::LinkTransform(node.m_previous, node.m_parent, node.m_next);
    Node::LinkTransform(&node, nullptr, nullptr);
    node.m_previous = nullptr;
    node.m_next = nullptr;
    node.m_listed = false;
}

void NodeList::Reindex() const {
    if (!m_index.empty()) {
        return;
    }
    for (Node* node = m_first; node; node = node->m_next) {
        node->m_sibling_index = static_cast<int>(m_index.size());
        m_index.push_back(node);
    }
}

}  // namespace engine

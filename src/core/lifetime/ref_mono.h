#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace GameCore {

/// A component that is counted as a RefObject is.
class RefMono : public engine::Component {
public:
    void Retain() { ++m_referenced_count; }
    void Release();
    int ReferencedCount() const { return m_referenced_count; }

    virtual void DeleteSelf() {}

private:
    int m_referenced_count = 0;
};

/// Holds one count on each of its elements. A destroyed element has no count left to give back.
class RefMonoList {
public:
    void Add(engine::Handle<RefMono> item);
    /// Only its first occurrence. False when it has none.
    bool Remove(engine::Handle<RefMono> item);
    void Clear();

    const std::vector<engine::Handle<RefMono>>& Items() const { return m_items; }

private:
    std::vector<engine::Handle<RefMono>> m_items;
};

}  // namespace GameCore

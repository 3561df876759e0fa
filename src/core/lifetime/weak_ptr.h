#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/base/handle.h"

namespace GameCore {

/// Refers to one life of a component that may be recycled. The target makes a WeakPtr when a life begins,
/// hands out copies, and cleans it when the life ends, which every copy sees at once.
///
/// It is a value. A default-constructed one stands for no target and is never valid. T may be incomplete.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    explicit WeakPtr(engine::Handle<T> target) : m_life(std::make_shared<Life>(target)) {}

    /// Stands for no target. Every default-constructed WeakPtr equals it, so it needs no setting up.
    static const WeakPtr emptyptr;

    /// Empty once cleaned.
    engine::Handle<T> Object() const { return IsVaild() ? m_life->target : nullptr; }
    /// Not cleaned. It does not look at the target.
    bool IsVaild() const { return m_life && m_life->valid; }

    /// Cleans first when the target has been destroyed.
    bool IsVaildSafe() const {
        if (!Object()) {
            Clean();
        }
        return IsVaild();
    }

    /// For good, and for every copy.
    void Clean() const {
        if (m_life) {
            m_life->valid = false;
        }
    }

    /// Points every copy at another target. It does not make them valid.
    void Set(engine::Handle<T> target) const {
        if (m_life) {
            m_life->target = target;
        }
    }

    /// Copies of one another, cleaned or not.
    friend bool operator==(const WeakPtr&, const WeakPtr&) = default;

private:
    friend struct std::hash<WeakPtr>;

    struct Life {
        engine::Handle<T> target;
        bool valid = true;
    };

    std::shared_ptr<Life> m_life;
};

template <class T>
inline const WeakPtr<T> WeakPtr<T>::emptyptr{};

}  // namespace GameCore

/// By life, as the copies compare.
template <class T>
struct std::hash<GameCore::WeakPtr<T>> {
    std::size_t operator()(const GameCore::WeakPtr<T>& pointer) const {
        return std::hash<const void*>()(pointer.m_life.get());
    }
};

#pragma once

#include <concepts>
#include <cstddef>
#include <functional>

#include "engine/base/object.h"

namespace engine {

/// A weak reference to an Object, or to an interface that an Object implements. It tests false once the
/// target is destroyed, and raises NullError when dereferenced dead or empty. T may be incomplete.
///
/// Two handles are equal when they were made from the same object, alive or not, so a dead handle still
/// finds its entry in a list or a map. Test for "nothing there" with `!handle`.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(U* target) : m_target(target), m_id(IdOf(target)) {}

    template <std::derived_from<Object> U>
        requires std::convertible_to<U*, T*>
    Handle(U& target) : Handle(&target) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Handle(const Handle<U>& other) : m_target(other.Get()), m_id(other.Id()) {}

    explicit operator bool() const { return m_id.IsAlive(); }
    /// Null when dead or empty. Do not keep the pointer across a call that can reach a callback.
    T* Get() const { return m_id.IsAlive() ? m_target : nullptr; }
    ObjectId Id() const { return m_id; }

    T* operator->() const {
        if (!m_id.IsAlive()) [[unlikely]] {
            m_id == ObjectId{} ? detail::ThrowEmptyReference() : detail::ThrowDeadReference();
        }
        return m_target;
    }
    T& operator*() const { return *operator->(); }

    /// The same object as a U; empty when it is dead or not a U.
    template <class U>
    Handle<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.m_id == b.m_id; }
    /// Would be false for a dead handle, which nobody means.
    bool operator==(std::nullptr_t) const = delete;

private:
    template <class U>
    static ObjectId IdOf(U* target) {
        const auto* object = dynamic_cast<const Object*>(target);
        return object ? object->Id() : ObjectId{};
    }

    T* m_target = nullptr;
    ObjectId m_id;
};

template <class T>
Handle(T*) -> Handle<T>;

/// What the handle refers to, when it is a part that data or a script expects `owner` to have, such as a
/// component on a node: `Require(node.GetComponent<Image>(), node)`. Raises NullError "{owner} has no
/// Image" when it is missing. Without an owner to name, `Require(pointer)` does the same.
template <class T, class Owner>
T& Require(const Handle<T>& part, const Owner& owner) {
    if (!part) [[unlikely]] {
        detail::ThrowMissingPart(owner.Name(), typeid(T));
    }
    return *part;
}

/// Shared ownership that raises NullError when dereferenced empty: for assets, and for the plain objects
/// that the game really shares.
template <class T>
class Shared : public std::shared_ptr<T> {
public:
    Shared() = default;
    Shared(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Shared(std::shared_ptr<U> other) : std::shared_ptr<T>(std::move(other)) {}

    T* operator->() const {
        if (!this->get()) [[unlikely]] {
            detail::ThrowEmptyReference();
        }
        return this->get();
    }
    T& operator*() const { return *operator->(); }

    /// The same object as a U; empty when it is not one.
    template <class U>
    Shared<U> As() const {
        return std::dynamic_pointer_cast<U>(*this);
    }
};

template <class T, class... Args>
Shared<T> MakeShared(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

/// One more owner of an object that is already shared; empty for one that is not.
template <std::derived_from<Object> T>
Shared<T> ShareOf(T& object) {
    return std::static_pointer_cast<T>(object.weak_from_this().lock());
}

}  // namespace engine

template <class T>
struct std::hash<engine::Handle<T>> {
    std::size_t operator()(const engine::Handle<T>& handle) const {
        return (std::size_t{handle.Id().generation} << 32) | handle.Id().index;
    }
};

template <class T>
struct std::hash<engine::Shared<T>> : std::hash<std::shared_ptr<T>> {};

#pragma once

#include <vector>

#include "engine/lua/overload.h"

namespace engine::lua {

/// A native list that scripts see by reference: `#list`, `list.Count`, `list[1]`, `list[1] = x`,
/// `list:Add(x)`, `list:RemoveAt(1)`, `list:Clear()` and `list:ToTable()`. It is accepted wherever a sequence
/// is.
class List : public Object {
public:
    virtual int Count() const = 0;
    /// Positions count from 0 here.
    virtual void PushItem(Stack& stack, int position) const = 0;
    virtual void SetItem(int position, Stack& stack, int index) = 0;
    virtual void Add(Stack& stack, int index) = 0;
    virtual void RemoveAt(int position) = 0;
    virtual void Clear() = 0;
};

template <class T>
class VectorList final : public List {
public:
    explicit VectorList(std::vector<T> items) : m_own(std::move(items)), m_owner(this), m_items(&m_own) {}
    VectorList(Object& owner, std::vector<T>& items)
        : m_owner(owner), m_keep(owner.weak_from_this().lock()), m_items(&items) {}
    VectorList(const VectorList&) = delete;
    VectorList& operator=(const VectorList&) = delete;

    /// Raises once the owner is gone.
    std::vector<T>& Items() const {
        if (!m_owner) {
            engine::detail::ThrowDeadReference();
        }
        return *m_items;
    }

    int Count() const override { return static_cast<int>(Items().size()); }

    void PushItem(Stack& stack, int position) const override {
        if constexpr (std::same_as<T, bool>) {
            stack.PushBool(At(Items(), position));
        } else {
            stack.Push(At(Items(), position));
        }
    }

    void SetItem(int position, Stack& stack, int index) override {
        At(Items(), position) = stack.Get<T>(index);
    }
    void Add(Stack& stack, int index) override { Items().push_back(stack.Get<T>(index)); }

    void RemoveAt(int position) override {
        At(Items(), position);
        m_items->erase(m_items->begin() + position);
    }

    void Clear() override { Items().clear(); }

private:
    std::vector<T> m_own;
    Handle<Object> m_owner;
    std::shared_ptr<Object> m_keep;
    std::vector<T>* m_items;
};

/// A view of a vector that lives as long as `owner`, which is kept alive when it is shared.
template <class T>
Shared<List> ListOf(Object& owner, std::vector<T>& items) {
    return std::shared_ptr<List>(new VectorList<T>(owner, items));
}

namespace detail {

/// The getter of a vector field that scripts change in place.
template <class T, class Item>
int ReadListField(Stack& stack, const ErasedPointer& field) {
    T& self = Self<T>::Get(stack, 1);
    stack.Push(ListOf(self, self.*field.As<std::vector<Item> T::*>()));
    return 1;
}

}  // namespace detail

/// A list that owns its items.
template <class T>
Shared<List> MakeList(std::vector<T> items) {
    return std::shared_ptr<List>(new VectorList<T>(std::move(items)));
}

}  // namespace engine::lua

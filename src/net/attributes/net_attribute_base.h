#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "engine/base/error.h"
#include "engine/base/event.h"
#include "engine/base/text/text.h"
#include "net/attributes/slot_map.h"
#include "net/schema/data_type.h"

namespace NetWorkUnit {

/// The listeners to one kind of value. They hear (index, new value, previous value).
template <class T>
class ChangeEvent final : public engine::Object {
public:
    using Listener = typename engine::Event<int, T, T>::Listener;

    void AddListener(Listener listener) {
        m_event.Add(std::move(listener));
        KeepSole();
    }
    void RemoveListener(const Listener& listener) {
        m_event.Remove(listener);
        KeepSole();
    }
    void RemoveAllListeners() {
        m_event.Clear();
        KeepSole();
    }
    // Inline, and the raise in it too: every attribute change comes through here.
    [[gnu::always_inline]] void Invoke(int index, T value, T previous) const {
        if (m_sole) [[likely]] {
            // Copied first: the call may destroy this event, as a raise allows.
            const DirectCall sole = m_sole;
            if (sole.id.IsAlive()) {
                sole.call(sole.object, index, value, previous);
            }
            return;
        }
        [[clang::always_inline]] m_event.Raise(index, value, previous);
    }

private:
    using DirectCall = typename Listener::Target::DirectCall;

    /// Most records have one listener, their entity, which is reached without its target. Its call is kept
    /// here, beside the list, so that a change reads this object and not the list's block as well.
    void KeepSole() {
        m_sole = {};
        if (m_event.Size() == 1) {
            m_event.ForEach([&](const Listener& listener) { m_sole = listener.GetTarget()->Direct(); });
        }
    }

    engine::Event<int, T, T> m_event;
    /// The direct call of the one listener while there is exactly one and it has such a call; empty else.
    DirectCall m_sole;
};

using OnIntChangeEVT = ChangeEvent<std::int32_t>;
using OnUIntChangeEVT = ChangeEvent<std::uint32_t>;
using OnLongChangeEVT = ChangeEvent<std::int64_t>;
using OnUlongChangeEVT = ChangeEvent<std::uint64_t>;
using OnFloatChangeEVT = ChangeEvent<float>;
using OnStringChangeEVT = ChangeEvent<engine::OptionalText>;

/// What the client knows of one entity: typed values under the server's slots, which count from 0, and under
/// the client's own negative keys. A record has many holders, so it is always shared.
class NetAttributeBase : public engine::Object {
    // First, and together: an int change, the most common, reads the slot's type, the value's place and its
    // entry, and the int listeners, and so touches the record's first lines only.
    std::shared_ptr<const TypeLookup> m_type_lookup;

public:
    using StoredValue = std::variant<std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float,
                                     std::uint8_t, engine::OptionalText>;

    engine::Shared<OnIntChangeEVT> OnIntChangeEvent = engine::MakeShared<OnIntChangeEVT>();

private:
    SlotMap<StoredValue> m_data;

public:
    NetAttributeBase() = default;
    NetAttributeBase(const NetAttributeBase&) = delete;
    NetAttributeBase& operator=(const NetAttributeBase&) = delete;

    // 0 for an absent index. These convert by value, halves to even, and raise when that does not fit.
    std::int32_t GetInt(int index) const;
    std::uint32_t GetUInt(int index) const;
    std::int64_t GetLong(int index) const;
    std::uint64_t GetULong(int index) const;
    float GetFloat(int index) const;
    std::uint8_t GetByte(int index) const;
    /// Empty for an absent index, and none for a number.
    engine::OptionalText GetString(int index) const;
    /// None for an absent index too.
    engine::OptionalText GetStringGuard(int index) const;

    /// Without conversion: raises CastError when another kind is stored.
    template <class T>
    T GetAttValue(int index) const {
        const StoredValue* stored = Find(index, std::same_as<T, engine::OptionalText>);
        if (stored && !std::holds_alternative<T>(*stored)) {
            throw engine::CastError("attribute {0} is of another kind", index);
        }
        return stored ? std::get<T>(*stored) : T();
    }

    // With `post_event`, listeners hear of a change, and of a first value as its own previous one. These
    // raise, and store nothing, when the previous value cannot be read as their kind.
    void SetInt(int index, std::int32_t value, bool post_event);
    void SetUInt(int index, std::uint32_t value, bool post_event);
    void SetLong(int index, std::int64_t value, bool post_event);
    void SetULong(int index, std::uint64_t value, bool post_event);
    void SetFloat(int index, float value, bool post_event);
    /// Reports through OnIntChangeEvent.
    void SetByte(int index, std::uint8_t value, bool post_event);
    void SetString(int index, engine::OptionalText value, bool post_event);

    /// In the order first stored.
    const SlotMap<StoredValue>& Data() const { return m_data; }
    /// Null until somebody sets it.
    const std::shared_ptr<const TypeLookup>& GetTypeLookup() const { return m_type_lookup; }
    void SetTypeLookup(std::shared_ptr<const TypeLookup> lookup) { m_type_lookup = std::move(lookup); }

    engine::Shared<OnUIntChangeEVT> OnUIntChangeEvent = engine::MakeShared<OnUIntChangeEVT>();
    engine::Shared<OnLongChangeEVT> OnLongChangeEvent = engine::MakeShared<OnLongChangeEVT>();
    engine::Shared<OnUlongChangeEVT> OnUlongChangeEvent = engine::MakeShared<OnUlongChangeEVT>();
    engine::Shared<OnStringChangeEVT> OnStringChangeEvent = engine::MakeShared<OnStringChangeEVT>();
    engine::Shared<OnFloatChangeEVT> OnFloatChangeEvent = engine::MakeShared<OnFloatChangeEVT>();

protected:
    /// Drops the values, the listeners and the type lookup.
    void Clear();
    /// As SetInt, SetUInt, SetLong and SetULong with their events, for a change that must not stop a list
    /// of them: where the previous value cannot be read as T, it stores nothing and answers false, and a read
    /// of the index as T raises the reason. A listener's error still reaches the caller.
    template <class T>
    [[gnu::always_inline]] bool StoreChange(int index, T value) {
        StoredValue* const stored = m_data.Find(index);
        T previous = value;
        if (T* const same = stored ? std::get_if<T>(stored) : nullptr) [[likely]] {
            // A slot keeps its kind from one change to the next, and is stored in place then.
            previous = std::exchange(*same, value);
        } else if (!StoreConverted(index, stored, value, previous)) {
            return false;
        }
        const engine::Shared<ChangeEvent<T>>& event = EventOf<T>();
        if ((!stored || previous != value) && event) {
            // Last, because a listener may let go of the record.
            event->Invoke(index, value, previous);
        }
        return true;
    }

private:
    const StoredValue* Find(int index, bool as_text) const;
    StoredValue* Find(int index, bool as_text);

    template <class T>
    T Read(int index) const;
    template <class T, class Event>
    void Store(int index, T value, const engine::Shared<Event>& event, bool post_event);
    /// Puts the value in place of `stored`, or adds it when that is null, and tells the listeners of news.
    template <class T, class Event>
    void Commit(int index, StoredValue* stored, T value, T previous, const engine::Shared<Event>& event,
                bool post_event);
    /// What StoreChange does for a first value, or one of another kind: false when that cannot be read as T.
    template <class T>
    bool StoreConverted(int index, StoredValue* stored, T value, T& previous);
    template <class T>
    const engine::Shared<ChangeEvent<T>>& EventOf() const {
        if constexpr (std::same_as<T, std::int32_t>) {
            return OnIntChangeEvent;
        } else if constexpr (std::same_as<T, std::uint32_t>) {
            return OnUIntChangeEvent;
        } else if constexpr (std::same_as<T, std::int64_t>) {
            return OnLongChangeEvent;
        } else {
            static_assert(std::same_as<T, std::uint64_t>);
            return OnUlongChangeEvent;
        }
    }

    /// The second part of a name has the key of the AI state, so a text under that key is kept apart.
    std::optional<StoredValue> m_second_name_part;
};

}  // namespace NetWorkUnit

/*
 * Keeps a record's values as variants and turns them into the kind that a caller asks for. A
 * getter goes through Read, which finds the value and converts it. A setter goes through Store,
 * which reads the old value as the new kind and hands both to Commit, to write and then to report.
 * The old value is read before anything is written, so a conversion that raises leaves the record
 * as it was.
 */
#include "net/attributes/net_attribute_base.h"

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "net/attributes/slot_constants.h"

namespace NetWorkUnit {
namespace {

using engine::OptionalText;

// The branch is chosen at compile time, and the order counts: equal kinds go first, so a text read
// as text is copied and not parsed. A number read as text gives none.
template <class To, class From>
To Converted(const From& value) {
    if constexpr (std::same_as<To, From>) {
        return value;
    } else if constexpr (std::same_as<To, OptionalText>) {
        return std::nullopt;
    } else if constexpr (std::same_as<From, OptionalText>) {
        return value ? engine::Parse<To>(*value) : To();
    } else if constexpr (std::same_as<To, float>) {
        // Does not raise, but wide integers lose their low digits: 16777217 becomes 16777216, so
        // SetFloat with 16777216 over that integer is no news.
        return static_cast<float>(value);
    } else if constexpr (std::same_as<From, float>) {
        return engine::RoundChecked<To>(value);
    } else {
        return engine::Narrow<To>(value);
    }
}

template <class T>
T ValueAs(const NetAttributeBase::StoredValue& stored) {
    return std::visit([](const auto& value) { return Converted<T>(value); }, stored);
}

/// A script may have set an event to nil.
template <class... Events>
void RemoveAllListeners(const Events&... events) {
    ((events ? events->RemoveAllListeners() : void()), ...);
}

}  // namespace

const NetAttributeBase::StoredValue* NetAttributeBase::Find(int index, bool as_text) const {
    return const_cast<NetAttributeBase*>(this)->Find(index, as_text);
}

NetAttributeBase::StoredValue* NetAttributeBase::Find(int index, bool as_text) {
    // Until a text is stored here, a text lookup falls through to the number under the same key
    // and reads as none. After SetInt(-301, 3) and SetString(-301, "a"), GetInt gives 3 and
    // GetString gives "a".
    if (as_text && index == entity_def::C_ENTITY_AI_STATE && m_second_name_part) {
        return &*m_second_name_part;
    }
    return m_data.Find(index);
}

template <class T>
T NetAttributeBase::Read(int index) const {
    const StoredValue* stored = Find(index, std::same_as<T, OptionalText>);
    return stored ? ValueAs<T>(*stored) : T();
}

template <class T, class Event>
void NetAttributeBase::Store(int index, T value, const engine::Shared<Event>& event, bool post_event) {
    StoredValue* stored = Find(index, std::same_as<T, OptionalText>);
    const T previous = stored ? ValueAs<T>(*stored) : value;
    Commit(index, stored, std::move(value), previous, event, post_event);
}

template <class T, class Event>
void NetAttributeBase::Commit(int index, StoredValue* stored, T value, T previous,
                              const engine::Shared<Event>& event, bool post_event) {
    constexpr bool is_text = std::same_as<T, OptionalText>;
    // The null test is needed because a first value equals its previous one. The comparison is
    // made in T: an integer 5 over a float 5.0 changes the stored kind, yet is no news.
    const bool is_news = !stored || previous != value;
    // Must be asked before `stored`, which may point at the AI state: writing the text there would
    // overwrite the number.
    if (is_text && index == entity_def::C_ENTITY_AI_STATE) {
        m_second_name_part = value;
    } else if (stored) {
        // In its place: the entry keeps its order, and is not looked up twice.
        *stored = value;
    } else {
        m_data.Set(index, value);
    }
    if (post_event && is_news && event) {
        // Last, because a listener may let go of the record.
        event->Invoke(index, value, previous);
    }
}

template <class T>
bool NetAttributeBase::StoreConverted(int index, StoredValue* stored, T value, T& previous) {
    // `previous` stays as the caller set it, equal to the value; StoreChange goes by its own null
    // `stored` and still reports.
    if (!stored) {
        m_data.Set(index, value);
        return true;
    }
    try {
        previous = ValueAs<T>(*stored);
    } catch (const engine::Error&) {
        return false;
    }
    // In its place: the entry keeps its order.
    *stored = value;
    return true;
}

// StoreChange is inlined into other sources, which cannot see the body above or ValueAs, so each
// kind that EventOf accepts is instantiated here.
template bool NetAttributeBase::StoreConverted(int, StoredValue*, std::int32_t, std::int32_t&);
template bool NetAttributeBase::StoreConverted(int, StoredValue*, std::uint32_t, std::uint32_t&);
template bool NetAttributeBase::StoreConverted(int, StoredValue*, std::int64_t, std::int64_t&);
template bool NetAttributeBase::StoreConverted(int, StoredValue*, std::uint64_t, std::uint64_t&);

std::int32_t NetAttributeBase::GetInt(int index) const {
    return Read<std::int32_t>(index);
}

std::uint32_t NetAttributeBase::GetUInt(int index) const {
    return Read<std::uint32_t>(index);
}

std::int64_t NetAttributeBase::GetLong(int index) const {
    return Read<std::int64_t>(index);
}

std::uint64_t NetAttributeBase::GetULong(int index) const {
    return Read<std::uint64_t>(index);
}

float NetAttributeBase::GetFloat(int index) const {
    return Read<float>(index);
}

std::uint8_t NetAttributeBase::GetByte(int index) const {
    return Read<std::uint8_t>(index);
}

OptionalText NetAttributeBase::GetString(int index) const {
    // Asks as text, so that a second name part without an AI state counts as present.
    return Find(index, true) ? GetStringGuard(index) : "";
}

OptionalText NetAttributeBase::GetStringGuard(int index) const {
    return Read<OptionalText>(index);
}

void NetAttributeBase::SetInt(int index, std::int32_t value, bool post_event) {
    Store(index, value, OnIntChangeEvent, post_event);
}

void NetAttributeBase::SetUInt(int index, std::uint32_t value, bool post_event) {
    Store(index, value, OnUIntChangeEvent, post_event);
}

void NetAttributeBase::SetLong(int index, std::int64_t value, bool post_event) {
    Store(index, value, OnLongChangeEvent, post_event);
}

void NetAttributeBase::SetULong(int index, std::uint64_t value, bool post_event) {
    Store(index, value, OnUlongChangeEvent, post_event);
}

void NetAttributeBase::SetFloat(int index, float value, bool post_event) {
    Store(index, value, OnFloatChangeEvent, post_event);
}

void NetAttributeBase::SetByte(int index, std::uint8_t value, bool post_event) {
    // Stored and compared as a byte and widened only for the listeners, so GetAttValue for a
    // 32-bit integer raises on it afterwards.
    Store(index, value, OnIntChangeEvent, post_event);
}

void NetAttributeBase::SetString(int index, OptionalText value, bool post_event) {
    Store(index, std::move(value), OnStringChangeEvent, post_event);
}

void NetAttributeBase::Clear() {
    m_data.Clear();
    m_second_name_part.reset();
    m_type_lookup.reset();
    // The event objects themselves stay, so whoever holds one can add listeners again.
    RemoveAllListeners(OnIntChangeEvent, OnUIntChangeEvent, OnLongChangeEvent, OnUlongChangeEvent,
                       OnStringChangeEvent, OnFloatChangeEvent);
}

}  // namespace NetWorkUnit

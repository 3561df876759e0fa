#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/vector.h"

namespace engine {
class Node;
}

namespace ActionSystem {

/// The type codes of action files, and the types of shared variables.
enum class TypeIndex : std::uint8_t {
    eTypeInt32 = 0,
    eTypeBool = 1,
    eTypeFloat = 2,
    eTypeString = 3,
    eTypeVector3 = 4,
    eTypeLong = 5,
    eTypeInt32List = 6,
    eTypeVector4 = 7,
    /// Set at run time only; never in a file.
    eTypeGameObject = 8,
};

/// Shared by reference: whoever reads the variable sees later changes to the list.
using IntList = engine::Shared<std::vector<std::int32_t>>;
using GameObjectRef = engine::Handle<engine::Node>;
/// Shared by reference, as IntList is; written at run time only.
using GameObjectList = engine::Shared<std::vector<GameObjectRef>>;

/// A shared or local variable. It is never converted: reading it as another type than the one it holds
/// raises. The alternatives after the empty one follow the type codes, but for vector4, which no variable
/// holds.
using ActionValue = std::variant<std::monostate, std::int32_t, bool, float, std::string, engine::Vector3,
                                 std::int64_t, IntList, GameObjectRef, GameObjectList>;

/// The local values of a node record, by slot.
using LocalValues = std::map<std::int32_t, ActionValue>;

namespace detail {

template <class T, std::size_t I = 0>
constexpr std::size_t AlternativeOf() {
    if constexpr (std::is_same_v<T, std::variant_alternative_t<I, ActionValue>>) {
        return I;
    } else {
        return AlternativeOf<T, I + 1>();
    }
}

[[noreturn]] void ThrowWrongType(const ActionValue& value, std::size_t wanted, std::int32_t key_or_slot,
                                 const char* where);

}  // namespace detail

/// "float" for a float; "none" for an empty value.
const char* TypeNameOf(std::size_t alternative);

/// The value as a T, T's default when it is empty. Raises CastError when it holds anything else: `where`
/// and `key_or_slot` name the variable in the message.
template <class T>
T ValueAs(const ActionValue& value, std::int32_t key_or_slot, const char* where) {
    if (const T* held = std::get_if<T>(&value)) {
        return *held;
    }
    if (!std::holds_alternative<std::monostate>(value)) [[unlikely]] {
        detail::ThrowWrongType(value, detail::AlternativeOf<T>(), key_or_slot, where);
    }
    return T{};
}

/// A runner's shared variables, by key. Clearing keeps the room, so a runner that is bound again and again
/// stops allocating once it has held its largest set.
class SharedVariableStore {
public:
    /// Null when the key has no value.
    const ActionValue* Find(std::int32_t key) const {
        const auto entry = Lower(key);
        return entry != m_entries.end() && entry->first == key ? &entry->second : nullptr;
    }
    void Set(std::int32_t key, ActionValue value);
    void Clear() {
        m_entries.clear();
        ++m_writes;
    }
    bool Empty() const { return m_entries.empty(); }
    std::size_t Size() const { return m_entries.size(); }
    /// Moves on at every change, so that a reader can tell that nothing changed since it last looked. It
    /// lives as long as the store.
    const std::uint32_t& Writes() const { return m_writes; }

private:
    using Entries = std::vector<std::pair<std::int32_t, ActionValue>>;

    /// The first entry whose key is not below `key`.
    Entries::const_iterator Lower(std::int32_t key) const {
        return std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                [](const auto& entry, std::int32_t wanted) { return entry.first < wanted; });
    }

    /// Sorted by key; trees use a handful of keys.
    Entries m_entries;
    std::uint32_t m_writes = 0;
};

}  // namespace ActionSystem

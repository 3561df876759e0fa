/*
 * Names variable types for messages, raises the error for a read as the wrong type, and writes
 * into the sorted store. ValueAs calls ThrowWrongType, which names both the held and the wanted
 * alternative through TypeNameOf. Set relies on the order that Lower searches by, and keeps it.
 */
#include "actions/runtime/action_value.h"

#include <algorithm>
#include <array>

#include "engine/base/error.h"

namespace ActionSystem {
namespace {

// In the order of ActionValue's alternatives, because the variant's index picks the name.
constexpr std::array<const char*, std::variant_size_v<ActionValue>> kTypeNames = {
    "none",    "int",  "bool",     "float",        "string",
    "vector3", "long", "int list", "scene object", "scene object list"};

}  // namespace

namespace detail {

void ThrowWrongType(const ActionValue& value, std::size_t wanted, std::int32_t key_or_slot,
                    const char* where) {
    throw engine::CastError("{0} {1} holds a {2}, which is read as a {3}", where, key_or_slot,
                            TypeNameOf(value.index()), TypeNameOf(wanted));
}

}  // namespace detail

const char* TypeNameOf(std::size_t alternative) {
    // The index of a valueless variant is past the end too, and gives "?".
    return alternative < kTypeNames.size() ? kTypeNames[alternative] : "?";
}

void SharedVariableStore::Set(std::int32_t key, ActionValue value) {
    ++m_writes;
    const auto entry = Lower(key);
    if (entry != m_entries.end() && entry->first == key) {
        // Lower gives a const iterator, so the entry is reached again by its index to be written.
        m_entries[static_cast<std::size_t>(entry - m_entries.begin())].second = std::move(value);
    } else {
        m_entries.emplace(entry, key, std::move(value));
    }
}

}  // namespace ActionSystem

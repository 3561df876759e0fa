#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <utility>

namespace NetWorkUnit {

/// What a parameter is on the wire. A schema file may hold other codes.
enum class eDataType : std::uint8_t {
    None,
    Bool,
    Char,
    UChar,
    Short,
    UShort,
    Int,
    UInt,
    Int64,
    UInt64,
    Float,
    Unknow0,
    Struct,
    Unknow1,
    String,
    Array,
    /// As a subtype, it ends the attributes of an announcement.
    EndOfAttr = 255,
};

/// The type of each attribute slot. A server slot, from 0 to 255, finds its type by position, as every
/// change that the server sends looks one up; other keys are hashed.
class TypeLookup {
public:
    TypeLookup() = default;
    /// A slot listed twice keeps its first type.
    TypeLookup(std::initializer_list<std::pair<int, eDataType>> types) {
        for (const auto& [slot, type] : types) {
            Add(slot, type);
        }
    }

    /// False, and nothing changes, when the slot has a type already.
    bool Add(int slot, eDataType type) {
        if (!IsSlot(slot)) {
            return m_others.emplace(slot, type).second;
        }
        const auto position = static_cast<std::size_t>(slot);
        if (m_present[position]) {
            return false;
        }
        m_present[position] = true;
        m_slot_types[position] = type;
        return true;
    }

    /// Null when the slot has no type.
    const eDataType* Find(int slot) const {
        if (IsSlot(slot)) [[likely]] {
            const auto position = static_cast<std::size_t>(slot);
            return m_present[position] ? &m_slot_types[position] : nullptr;
        }
        const auto found = m_others.find(slot);
        return found == m_others.end() ? nullptr : &found->second;
    }

private:
    static constexpr int kSlots = 256;

    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlots; }

    std::array<eDataType, kSlots> m_slot_types{};
    /// A byte a slot rather than a bit: a look-up tests it with one instruction.
    std::array<bool, kSlots> m_present{};
    std::unordered_map<int, eDataType> m_others;
};

}  // namespace NetWorkUnit

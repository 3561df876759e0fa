#pragma once

#include <span>
#include <vector>

#include "net/attributes/net_attribute_base.h"
#include "net/messages/wire_structs.h"
#include "resources/keyed_pools/container_object_pool_manager.h"

namespace NetWorkUnit {

/// An entity's attributes with its buffs and effects, as the server changes them.
class EntityAttribute : public NetAttributeBase, public PoolSystem::IPoolAbleObject {
public:
    static constexpr float float_precision = attributeStruct::float_precision;
    static constexpr float int_precision = attributeStruct::int_precision;
    static constexpr float CMETER_TO_METER = 0.01f;

    /// Stores each change by its slot's type in the lookup, and tells the listeners. A 64-bit value takes two
    /// entries, and a float stays in thousandths. It stops when a listener recycles the record.
    ///
    /// Inline in the handler of each message: nearly every list that the server sends holds one change.
    void OnAttributeChanged(std::span<const attributeStruct> changes) {
        // Only a later change of the list touches the record after the listeners of the one before, which
        // may drop it; a single change needs no hold.
        if (changes.size() == 1) [[likely]] {
            ApplyChange(changes, 0);
            return;
        }
        ApplyChanges(changes);
    }
    /// Back to an empty record without listeners or a type lookup.
    void OnRecycle() override;

    std::vector<engine::Shared<otherPlayerbufferStruct>> buffs;
    std::vector<effectStruct> effs;

private:
    /// A list of several changes, which holds the record while it applies them.
    void ApplyChanges(std::span<const attributeStruct> changes);
    /// Answers how many entries the change at this position takes.
    [[gnu::always_inline]] std::size_t ApplyChange(std::span<const attributeStruct> changes,
                                                   std::size_t position) {
        const int slot = changes[position].attr_type;
        const std::uint32_t bits = changes[position].attr_value;
        const TypeLookup* const lookup = GetTypeLookup().get();
        const eDataType* const found = lookup ? lookup->Find(slot) : nullptr;
        if (!found) [[unlikely]] {
            ReportUnknownSlot(slot, position);
            return 1;
        }
        const eDataType type = *found;
        // Ints, the most common kind, are told apart first; a float stays in thousandths, as an int.
        if (type == eDataType::Int || type == eDataType::Float) [[likely]] {
            StoreOrReport(slot, static_cast<std::int32_t>(bits), position);
        } else if (type == eDataType::UInt) {
            StoreOrReport(slot, bits, position);
        } else if (type == eDataType::Int64 || type == eDataType::UInt64) {
            return ApplyJoined(changes, position, type);
        }
        return 1;
    }
    /// A 64-bit change from this entry, the low half, and the next. Apart, as few slots are 64-bit.
    [[gnu::noinline]] std::size_t ApplyJoined(std::span<const attributeStruct> changes, std::size_t position,
                                              eDataType type);
    /// Logs a change that cannot be stored, with its position in the list.
    template <class T>
    [[gnu::always_inline]] void StoreOrReport(int slot, T value, std::size_t position) {
        // A store converts the value it replaces, which a value of another kind may not survive. Only that
        // change is lost then, not the rest of the list.
        if (!StoreChange(slot, value)) [[unlikely]] {
            ReportRefusal<T>(slot, position);
        }
    }
    // The logs of the changes that are not stored, apart from the changes that are, as nearly all are.
    [[gnu::noinline, gnu::cold]] static void ReportUnknownSlot(int slot, std::size_t position);
    template <class T>
    [[gnu::noinline, gnu::cold]] void ReportRefusal(int slot, std::size_t position) const;

    std::uint32_t m_recycle_count = 0;
};

}  // namespace NetWorkUnit

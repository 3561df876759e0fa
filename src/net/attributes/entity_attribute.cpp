#include "net/attributes/entity_attribute.h"

#include <concepts>
#include <string>

#include "engine/base/error.h"
#include "engine/base/log.h"

namespace NetWorkUnit {
namespace {

/// A hold on a record, which is shared as a rule; none for one that is not. Taken straight from the record,
/// as a copy of its weak reference would cost twice as much for every message.
std::shared_ptr<const engine::Object> Held(const engine::Object& record) {
    try {
        return record.shared_from_this();
    } catch (const std::bad_weak_ptr&) {
        return nullptr;
    }
}

/// Reports a change that the record refused, with the reason: the previous value cannot be read as the
/// change's kind, and a read of it as that kind raises why. Apart, so that a change that is stored, as nearly
/// every one is, carries none of it.
template <class T>
[[gnu::noinline]] void ReportRefusal(const NetAttributeBase& record, int slot, std::size_t position) {
    std::string reason;
    try {
        if constexpr (std::same_as<T, std::int32_t>) {
            record.GetInt(slot);
        } else if constexpr (std::same_as<T, std::uint32_t>) {
            record.GetUInt(slot);
        } else if constexpr (std::same_as<T, std::int64_t>) {
            record.GetLong(slot);
        } else {
            static_assert(std::same_as<T, std::uint64_t>);
            record.GetULong(slot);
        }
    } catch (const engine::Error& error) {
        reason = error.what();
    }
    engine::LogError("attr_type {0} cannot take the change i = {1}: {2}", slot, position, reason);
}

}  // namespace

template <class T>
[[gnu::always_inline]] inline void EntityAttribute::StoreOrReport(int slot, T value, std::size_t position) {
    // A store converts the value it replaces, which a value of another kind may not survive. Only that
    // change is lost then, not the rest of the list.
    if (!StoreChange(slot, value)) [[unlikely]] {
        ReportRefusal<T>(*this, slot, position);
    }
}

void EntityAttribute::OnAttributeChanged(std::span<const attributeStruct> changes) {
    // Only a later change of the list touches the record after the listeners of the one before, which may
    // drop it; a single change, the usual case, needs no hold.
    if (changes.size() == 1) [[likely]] {
        ApplyChange(changes, 0);
        return;
    }
    const std::shared_ptr<const engine::Object> keep_alive = Held(*this);
    const std::uint32_t life = m_recycle_count;
    for (std::size_t position = 0; position < changes.size() && life == m_recycle_count;) {
        position += ApplyChange(changes, position);
    }
}

[[gnu::always_inline]] inline std::size_t EntityAttribute::ApplyChange(
    std::span<const attributeStruct> changes, std::size_t position) {
    const int slot = changes[position].attr_type;
    const std::uint32_t bits = changes[position].attr_value;
    const TypeLookup* const lookup = GetTypeLookup().get();
    const eDataType* const found = lookup ? lookup->Find(slot) : nullptr;
    if (!found) [[unlikely]] {
        engine::LogError("not attr_type {0} found i = {1}", slot, position);
        return 1;
    }
    const eDataType type = *found;
    if (type == eDataType::Int || type == eDataType::Float) {
        StoreOrReport(slot, static_cast<std::int32_t>(bits), position);
    } else if (type == eDataType::UInt) {
        StoreOrReport(slot, bits, position);
    } else if (type == eDataType::Int64 || type == eDataType::UInt64) {
        if (position + 1 == changes.size()) {
            engine::LogError("attr_type {0} has no high half i = {1}", slot, position);
            return 1;
        }
        const std::uint64_t joined = std::uint64_t{changes[position + 1].attr_value} << 32 | bits;
        if (type == eDataType::Int64) {
            StoreOrReport(slot, static_cast<std::int64_t>(joined), position);
        } else {
            StoreOrReport(slot, joined, position);
        }
        return 2;
    }
    return 1;
}

void EntityAttribute::OnRecycle() {
    ++m_recycle_count;
    buffs.clear();
    effs.clear();
    Clear();
}

}  // namespace NetWorkUnit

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

}  // namespace

void EntityAttribute::ReportUnknownSlot(int slot, std::size_t position) {
    engine::LogError("not attr_type {0} found i = {1}", slot, position);
}

/// The previous value cannot be read as the change's kind, and a read of it as that kind raises why.
template <class T>
void EntityAttribute::ReportRefusal(int slot, std::size_t position) const {
    std::string reason;
    try {
        if constexpr (std::same_as<T, std::int32_t>) {
            GetInt(slot);
        } else if constexpr (std::same_as<T, std::uint32_t>) {
            GetUInt(slot);
        } else if constexpr (std::same_as<T, std::int64_t>) {
            GetLong(slot);
        } else {
            static_assert(std::same_as<T, std::uint64_t>);
            GetULong(slot);
        }
    } catch (const engine::Error& error) {
        reason = error.what();
    }
    engine::LogError("attr_type {0} cannot take the change i = {1}: {2}", slot, position, reason);
}

template void EntityAttribute::ReportRefusal<std::int32_t>(int, std::size_t) const;
template void EntityAttribute::ReportRefusal<std::uint32_t>(int, std::size_t) const;
template void EntityAttribute::ReportRefusal<std::int64_t>(int, std::size_t) const;
template void EntityAttribute::ReportRefusal<std::uint64_t>(int, std::size_t) const;

void EntityAttribute::ApplyChanges(std::span<const attributeStruct> changes) {
    const std::shared_ptr<const engine::Object> keep_alive = Held(*this);
    const std::uint32_t life = m_recycle_count;
    for (std::size_t position = 0; position < changes.size() && life == m_recycle_count;) {
        position += ApplyChange(changes, position);
    }
}

std::size_t EntityAttribute::ApplyJoined(std::span<const attributeStruct> changes, std::size_t position,
                                         eDataType type) {
    const int slot = changes[position].attr_type;
    if (position + 1 == changes.size()) {
        engine::LogError("attr_type {0} has no high half i = {1}", slot, position);
        return 1;
    }
    const std::uint64_t joined =
        std::uint64_t{changes[position + 1].attr_value} << 32 | changes[position].attr_value;
    if (type == eDataType::Int64) {
        StoreOrReport(slot, static_cast<std::int64_t>(joined), position);
    } else {
        StoreOrReport(slot, joined, position);
    }
    return 2;
}

void EntityAttribute::OnRecycle() {
    ++m_recycle_count;
    buffs.clear();
    effs.clear();
    Clear();
}

}  // namespace NetWorkUnit

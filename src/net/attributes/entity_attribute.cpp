#include "net/attributes/entity_attribute.h"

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

void EntityAttribute::OnAttributeChanged(std::span<const attributeStruct> changes) {
    // Only a later change of the list touches the record after the listeners of the one before, which may
    // drop it; a single change, the usual case, needs no hold.
    const std::shared_ptr<const engine::Object> keep_alive = changes.size() > 1 ? Held(*this) : nullptr;
    const std::uint32_t life = m_recycle_count;
    for (std::size_t position = 0; position < changes.size() && life == m_recycle_count;) {
        position += ApplyChange(changes, position);
    }
}

std::size_t EntityAttribute::ApplyChange(std::span<const attributeStruct> changes, std::size_t position) {
    const int slot = changes[position].attr_type;
    const std::uint32_t bits = changes[position].attr_value;
    const TypeLookup* lookup = GetTypeLookup().get();
    const auto found = lookup ? lookup->find(slot) : TypeLookup::const_iterator();
    if (!lookup || found == lookup->end()) {
        engine::LogError("not attr_type {0} found i = {1}", slot, position);
        return 1;
    }
    const eDataType type = found->second;
    // A store converts the value it replaces, which a value of another kind may not survive. Only that
    // change is lost then, not the rest of the list.
    std::string refused;
    bool stored = true;
    std::size_t taken = 1;
    if (type == eDataType::Int64 || type == eDataType::UInt64) {
        if (position + 1 == changes.size()) {
            engine::LogError("attr_type {0} has no high half i = {1}", slot, position);
            return 1;
        }
        const std::uint64_t joined = std::uint64_t{changes[position + 1].attr_value} << 32 | bits;
        stored = type == eDataType::Int64 ? StoreChange(slot, static_cast<std::int64_t>(joined), refused)
                                          : StoreChange(slot, joined, refused);
        taken = 2;
    } else if (type == eDataType::UInt) {
        stored = StoreChange(slot, bits, refused);
    } else if (type == eDataType::Int || type == eDataType::Float) {
        stored = StoreChange(slot, static_cast<std::int32_t>(bits), refused);
    }
    if (!stored) {
        engine::LogError("attr_type {0} cannot take the change i = {1}: {2}", slot, position, refused);
    }
    return taken;
}

void EntityAttribute::OnRecycle() {
    ++m_recycle_count;
    buffs.clear();
    effs.clear();
    Clear();
}

}  // namespace NetWorkUnit

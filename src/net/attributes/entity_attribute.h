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
    void OnAttributeChanged(std::span<const attributeStruct> changes);
    /// Back to an empty record without listeners or a type lookup.
    void OnRecycle() override;

    std::vector<engine::Shared<otherPlayerbufferStruct>> buffs;
    std::vector<effectStruct> effs;

private:
    /// Answers how many entries the change at this position takes.
    std::size_t ApplyChange(std::span<const attributeStruct> changes, std::size_t position);
    /// Logs a change that cannot be stored, with its position in the list.
    template <class T>
    void StoreOrReport(int slot, T value, std::size_t position);

    std::uint32_t m_recycle_count = 0;
};

}  // namespace NetWorkUnit

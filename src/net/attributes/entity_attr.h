#pragma once

#include <string>

#include "net/attributes/entity_attribute.h"
#include "net/attributes/slots.h"

namespace NetWorkUnit {

// The types of the kinds in slots.h.
using IntSlot = std::int32_t;
using UIntSlot = std::uint32_t;
using LongSlot = std::int64_t;
using ULongSlot = std::uint64_t;
using StringSlot = engine::OptionalText;

/// What every entity has. `x` and `y` are centimetres on the ground, and `tx` and `ty` where it is going.
class entity_attr : public EntityAttribute {
public:
    static constexpr float kNeverMoved = -1;

    ENTITY_SLOTS(SLOT_ACCESSORS)

    /// "type_id_", as they were when it was first asked for.
    std::string guid() const;
    /// For a copy that stands for the record it was made from.
    void SetGuid(std::string guid) { m_guid = std::move(guid); }
    void UpdateMovePosition(int start_x, int start_y, int target_x, int target_y);
    bool IsMoving() const;
    void OnRecycle() override;

    /// In real time.
    float LastMoveStartTime = kNeverMoved;

private:
    mutable std::string m_guid;
};

/// Anything that fights.
class creature_attr : public entity_attr {
public:
    CREATURE_SLOTS(SLOT_ACCESSORS)
};

/// Every entity but a player.
class monster_attr : public creature_attr {
public:
    MONSTER_SLOTS(SLOT_ACCESSORS)
};

}  // namespace NetWorkUnit

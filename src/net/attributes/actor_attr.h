/*
 * Presents a player's attribute slots as an avatar record, so the handle and job are read from,
 * and a location written to, the entity's own slots.
 */
#pragma once

#include "config/models/player_avatar_model.h"
#include "net/attributes/entity_attr.h"

namespace NetWorkUnit {

/// A player.
class actor_attr : public creature_attr, public ConfigData::IAvatarRecord {
public:
    ACTOR_SLOTS(SLOT_ACCESSORS)

    std::int64_t AvatarHandle() const override { return handle(); }
    int Job() const override { return job(); }

    void SetLocation(int new_x, int new_y) override {
        set_x(new_x);
        set_y(new_y);
    }
};

}  // namespace NetWorkUnit

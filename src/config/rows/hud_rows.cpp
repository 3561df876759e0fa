/*
 * Loads the tables for what is shown over creatures' heads and settles which flags a given
 * creature gets. After Read, entity_hud_option::DoneRead turns the list of per-creature exceptions
 * into a dictionary, and FlagsFor then looks there before it tries the monster type and the row's
 * defaults. Without DoneRead the per-creature exceptions would go unnoticed.
 */
#include "config/rows/hud_rows.h"

#include <utility>

#include "config/table/declare_layout.h"
#include "engine/base/error.h"

namespace ConfigData {

// One layout serves both exception lists, because their element types are aliases of
// HudFlagsEntry.
RECORD_LAYOUT(HudFlagsEntry, id, name_flag, hp_flag);

TABLE_LAYOUT(entity_hud_option, "config/rawdata/entity_hud_option", "cb0887765b45808b340d1bafb66489fe", id,
             name_flag, hp_flag, monster_type_conf, entity_conf, jsonData);

TABLE_LAYOUT(hud_flowtypeconfig, "config/rawdata/hud_flowtypeconfig", "1e4685b0bb4d6126dfe92ca54f926180", id,
             bit, modify, SpecialType, jsonData);

TABLE_LAYOUT(emot_config, "config/rawdata/emot_config", "2a233b537fd6e45b758855c801973d22", id, icon);

void entity_hud_option::DoneRead() {
    // The exchange empties entity_conf and the loop runs over the old list, so a second call finds
    // nothing to add instead of reporting every id as a duplicate.
    for (const HudFlagsEntry& entry : std::exchange(entity_conf, {})) {
        // emplace refuses a key that is already there: ids 5, 7, 5 throw at the third entry, with
        // 5 and 7 already stored.
        if (!entity_dict.emplace(entry.id, entry).second) {
            throw engine::KeyError("entity_hud_option {0}: entity_conf has the id {1} twice", id, entry.id);
        }
    }
}

// The narrowest rule wins. Take defaults {1, 1}, type 3 with {0, 1} and creature 5001 with {0, 0}:
// FlagsFor(5001, 3) gives {0, 0}, FlagsFor(5002, 3) gives {0, 1} and FlagsFor(5002) gives {1, 1}.
// With overriding set, each of them gives {1, 1}.
HudFlags entity_hud_option::FlagsFor(int config_id, std::optional<int> monster_type) const {
    if (overriding) {
        return {name_flag, hp_flag};
    }
    if (const auto own = entity_dict.find(config_id); own != entity_dict.end()) {
        return {own->second.name_flag, own->second.hp_flag};
    }
    for (const HudFlagsEntry& entry : monster_type_conf) {
        // An empty monster_type equals no id, not even 0, so such a creature falls through to the
        // defaults. If a type is listed twice, the first entry counts.
        if (entry.id == monster_type) {
            return {entry.name_flag, entry.hp_flag};
        }
    }
    return {name_flag, hp_flag};
}

}  // namespace ConfigData

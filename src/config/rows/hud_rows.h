#pragma once

#include <optional>
#include <unordered_map>

#include "config/table/raw_data.h"

namespace ConfigData {

/// What a creature shows above its head.
struct HudFlags {
    int name_flag = 0;
    int hp_flag = 0;

    friend bool operator==(const HudFlags&, const HudFlags&) = default;
};

/// An exception to the flags of an entity kind.
struct HudFlagsEntry {
    static const Columns& Fields();
    void Read(RawFile& file);

    int id = 0;
    int name_flag = 0;
    int hp_flag = 0;
};

/// Its id is the `type` of a monstertype row.
using entity_hud_option_mt_conf = HudFlagsEntry;
/// Its id is a creature's configuration id.
using entity_hud_option_entity_conf = HudFlagsEntry;

/// The name plate and hit-point bar of an entity kind.
struct entity_hud_option : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);
    void DoneRead();

    int name_flag = 0;
    int hp_flag = 0;
    std::vector<entity_hud_option_mt_conf> monster_type_conf;
    std::vector<entity_hud_option_entity_conf> entity_conf;  ///< moved into entity_dict by DoneRead
    std::string jsonData;

    std::unordered_map<int, entity_hud_option_entity_conf> entity_dict;
    /// Set when scripts change the row's flags, which then hold without exception.
    bool overriding = false;

    /// The flags of one creature. Only a monster has a monster type.
    HudFlags FlagsFor(int config_id, std::optional<int> monster_type = std::nullopt) const;
};

/// A kind of floating text.
struct hud_flowtypeconfig : RawData<int> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    int bit = 0;
    std::vector<std::string> modify;
    int SpecialType = 0;
    std::string jsonData;
};

/// An emoticon, by its code.
struct emot_config : RawData<std::string> {
    static const TableLayout& Layout();
    void Read(RawFile& file);

    std::string icon;
};

}  // namespace ConfigData

/*
 * Defines how the pet tables are read, and converts the distances of pet_common_config from
 * centimetres once per row. Its DoneRead needs the columns that Read has filled, and leaves three
 * results squared and one plain, so a user must compare each with a distance of the same kind.
 */
#include "config/rows/pet_rows.h"

#include "config/table/declare_layout.h"
#include "engine/base/error.h"

namespace ConfigData {
namespace {

// Scales first and squares after: 300 cm gives 3 m, then 9. A squared distance can be compared
// with another without taking a root.
float ToSquareMetres(int centimetres) {
    const float metres = static_cast<float>(centimetres) * TOMETER;
    return metres * metres;
}

}  // namespace

TABLE_LAYOUT(petbaseconfig, "config/rawdata/petbaseconfig", "55899964ff33caad77c03558f9aebf97", id, type, sex,
             name, PetID, comment, modelID, headIcon, base_attr, quality_init_range, base_attr_limit,
             musthavetalent, randtalent, ablity_odds, normalskilllist, skilllist, ai, attackrange, equitlist);

TABLE_LAYOUT(pettalentconfig, "config/rawdata/pettalentconfig", "9c3e453a7d54523c7ae38cb5511e6a60", id, nane,
             candelflag, changeAttr, dead_parm, relive_fee_pram, fubenout_param, talk, battleRangeDelay,
             battleRange, awareRange, ch2ptDelay, ch2ptChance, dodgeRate, dodgeDelay, callHelp,
             helpOtherChance, ch2followRange);

TABLE_LAYOUT(pet_common_config, "config/rawdata/pet_common_config", "b64bc4a2fe46d4023d0a427362e4c01d", id,
             follow_skill_radius, retarget_player_radius, help_resoponse, help_weight, attack_habit_group,
             gossip_interval, shared_target_aware, heal_hp_rate, heal_hp_interval, heal_hp_self_dst_base,
             heal_hp_player_ratio, dodge_min_time, idle_to_losttarget);

TABLE_LAYOUT(pet_property_base_conf, "config/rawdata/pet_property_base_conf",
             "2303207b169415b636a6be50e016dc8c", id, level, exp);

void pet_common_config::DoneRead() {
    // Guards the two indexes below; a list that the file lacks is empty and so fails the load too.
    if (follow_skill_radius.size() < 2) {
        throw engine::FormatError("pet_common_config {0}: follow_skill_radius needs two distances", id);
    }
    MinTeleportRange = ToSquareMetres(follow_skill_radius[0]);
    MaxTeleportRange = ToSquareMetres(follow_skill_radius[1]);
    RetargetPlayerRadius = ToSquareMetres(retarget_player_radius);
    // Stays a plain distance, unlike the three above: 500 cm becomes 5.
    SharedTargetAware = static_cast<float>(shared_target_aware) * TOMETER;
}

}  // namespace ConfigData

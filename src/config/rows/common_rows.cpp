/*
 * Ties five text and settings tables to their row types. Each TABLE_LAYOUT names a type, its
 * table's path, a string that goes with the table and the columns in order, and so supplies the
 * Layout and Read that the header declares. None of these rows declares a DoneRead of its own, so
 * jsonData stays plain text here.
 */
#include "config/rows/common_rows.h"

#include "config/table/declare_layout.h"

namespace ConfigData {

TABLE_LAYOUT(commonconfig, "config/rawdata/commonconfig", "d1a26cda3d0f23ac663ff7a504d24dec", id, combo_time,
             HP_TAG_OVERHEAD, HP_TAG_FOOT, HP_TAG_HIT, HP_TAG_LH, HP_TAG_RH, HP_TAG_EFFECT, HP_HAIR, HP_HAT,
             HP_LEFTHAND, HP_RIGHTHAND, HP_WING, HP_BODY_CAMERA, HP_MOUNT, HP_TAG_HALO, HP_TAG_RUNE,
             TagRenderBody_Parts, TagRenderModel_Parts, ReLiveAttConf_stoneId, ReLiveAttConf_moneyType,
             ReLiveAttConf_price, ReLiveAttConf_reliveCdTime, ReLiveAttConf_safeHp,
             ReLiveAttConf_resurrecttime, otherlinecost, buildaccelerate, petlevel_percent,
             homepet_walk_fly_ratio, homepet_fly_out_speed, homepet_born_effect, homepet_idle_min_time,
             homepet_idle_max_time, homepet_fly_effect, girl_meet_grid_emoctid, boy_meet_boy_emoctid,
             boy_meet_grid_emoctid, idle_emoctid, walk_emoctid, fly_emoctid);

// Keyed by a string, whereas the settings and attribute rows have an int id.
TABLE_LAYOUT(lang, "config/rawdata/lang", "08695ed06e799c1b063149b027add93b", id, cs_string);

// Same columns and same third argument as lang, with only the type and path differing, so keep the
// two lists in step.
TABLE_LAYOUT(localebig5, "config/rawdata/localebig5", "08695ed06e799c1b063149b027add93b", id, cs_string);

TABLE_LAYOUT(lang_equip_attr, "config/rawdata/lang_equip_attr", "2a7b9a9aed41bb22a61791c6b89a2ffe", id,
             language_string);

TABLE_LAYOUT(entity_attr_desc, "config/rawdata/entity_attr_desc", "7d446325cdaae1b5a49da9853d72f1bb", id,
             desc, up_desc, down_desc, num_desc, show_type, jsonData);

}  // namespace ConfigData

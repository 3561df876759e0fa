/*
 * Ties the tables for items, their look on the ground and their quality to row types that need no
 * step after Read.
 */
#include "config/rows/item_rows.h"

#include "config/table/declare_layout.h"

namespace ConfigData {

// The third argument spells out the column names, in the same order as the fields that follow; a
// change to one list has to be made in the other.
TABLE_LAYOUT(itemlookup, "config/rawdata/item/itemlookup", "id,name,icon,color,dropOutfit,typo", id, name,
             icon, color, dropOutfit, typo);

TABLE_LAYOUT(dropobject_outfit_config, "config/rawdata/dropobject_outfit_config",
             "5d969b3499c4b89f84510e01386933f5", id, effectID, count, displayTime, Bounds, quality_effect,
             trace_effect, hit_effect, enable_name_hud, enable_pick_hud, jsonData);

TABLE_LAYOUT(qualityconfig, "config/rawdata/qualityconfig", "351707803684be3a1e31beca3a621f47", id,
             assetbundleName, imageName, nameColor);

}  // namespace ConfigData

/*
 * Ties the four row types for effects, warning regions and sounds to their table files, naming the
 * members that the columns fill; none of them has a step after reading, so nothing is derived
 * here.
 */
#include "config/rows/combat/effect_rows.h"

#include "config/table/declare_layout.h"

namespace ConfigData {

TABLE_LAYOUT(effectconfig, "config/rawdata/effectconfig", "dde596db66114f20bb4c60b8c0fed82d", id,
             assetbundleName, desc, prefab, disableRotation, playWhenDownloaded, lifetime, Bounds,
             localPosition, localRotation, jsonData);

TABLE_LAYOUT(effectactiveconfig, "config/rawdata/effectactiveconfig", "dc89ddcfd4531dc474174607add2cbe6", id,
             effectlist);

TABLE_LAYOUT(alarmconfig, "config/rawdata/alarmconfig", "ffabea395c67e730ec1276d361c77037", id,
             assetbundleName);

TABLE_LAYOUT(soundconfig, "config/rawdata/soundconfig", "bad73536774aefbd7e08b09724597d92", id, bundleName,
             assetName, playWhenDownloaded, jsonData);

}  // namespace ConfigData

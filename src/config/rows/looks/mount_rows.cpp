/*
 * Ties the mount tables to their row types and, for mountappearanceconf, turns a list of animation
 * pairs into a lookup. That step reads roleAnimationID, so it has to follow Read.
 */
#include "config/rows/looks/mount_rows.h"

#include "config/table/declare_layout.h"
#include "engine/base/log.h"

namespace ConfigData {

TABLE_LAYOUT(mountconfig, "config/rawdata/mountconfig", "e324df4e275bebe9085f372dd336899d", id, modelID,
             roleAnimationID);

// The field is modelId here, modelID in mountconfig and modelid in mountchengzhangconfig; the
// spellings are not interchangeable.
TABLE_LAYOUT(mountappearanceconf, "config/rawdata/mountappearanceconf", "98f48eb0c2886033c35044a437851d1e",
             id, modelId, roleAnimationID);

TABLE_LAYOUT(mountchengzhangconfig, "config/rawdata/mountchengzhangconfig",
             "4fcb73960eeee353b4a74d3e49322812", id, consumeid, baseRate, expendRate, levelUpExp, attr,
             modelid, modelShow, zhuHun, zhuLing, name);

TABLE_LAYOUT(mountoffsetconfig, "config/rawdata/mountoffsetconfig", "eb924d89cd70ab40f130c2930e38f6e2", id,
             adBoardOffset, jsonData);

void mountappearanceconf::DoneRead() {
    for (const std::vector<int>& pair : roleAnimationID) {
        // Guards the two index accesses below. An entry of any other length is logged and skipped,
        // and the loop goes on.
        if (pair.size() == 2) {
            // The first number is the key and the second its value, and a later pair replaces an
            // earlier one: {1, 10}, {2, 20}, {1, 30} leaves 1 mapped to 30 and 2 to 20.
            actionMap[pair[0]] = pair[1];
        } else {
            engine::LogError("mountconfig mount roleAnimationID Error");
        }
    }
}

}  // namespace ConfigData

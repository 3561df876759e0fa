/*
 * Defines how the scene tables are read. Each TABLE_LAYOUT makes a Read that fills the listed
 * fields one after another, and a Layout that returns a single static description, registered
 * under the row's name at start-up. No row here derives anything in DoneRead, so users get the
 * values just as the file holds them.
 */
#include "config/rows/scene_rows.h"

#include "config/table/declare_layout.h"

namespace ConfigData {

// The order is the file's: swapping two neighbours of one type, such as map_Rot_offset and
// map_Rot, would still compile and load, but give each the other's value.
TABLE_LAYOUT(sceneconfig, "config/rawdata/sceneconfig", "1addb74fab37eb8dab6a1b402e2a9dea", id, minlevel,
             scencename, mapfilename, scenedataname, noSelectLine, npc, refreshList, defaultDirection, relive,
             area, dynMove, teleport, forbiddenitem, forbiddenskill, lootRange, lootCD, uilayout, music,
             musicBackup, musicInterval, camera_param_id, ui_type, effect_switch, map_rate, map_offset,
             map_Rot_offset, map_Rot, map_image_name, map_icon_id, map_level_area, isShowMap,
             pathfindingSpeedup, isPlane, relaxSceneId, preloadModelAssets, preloadEffects, cullRule,
             resourceIndex, field, jsonData);

TABLE_LAYOUT(sceneareaconfig, "config/rawdata/sceneareaconfig", "87b8ae75ececb68f13d26a8fc063ff0d", id,
             ranges, attributes, color, jsonData);

TABLE_LAYOUT(areaattributeconfig, "config/rawdata/areaattributeconfig", "c123b7501fb76d519c47bd0bbce63679",
             id, type, paramlist, jsonData);

TABLE_LAYOUT(scenecullrule, "config/rawdata/scenecullrule", "afa7d4258d4f725d9434987530bc1fbb", id, name,
             entityType, radius, maxCount);

TABLE_LAYOUT(scenegroupconfig, "config/rawdata/scenegroupconfig", "b89d105a5dd1d874233ada8bf1e71cd5", id,
             group);

TABLE_LAYOUT(scenejumpaction, "config/rawdata/scenejumpaction", "efe9931aa0708fe2ea01582378ef1d12", id,
             jumpActionId, switchTime, isRandom, hSpeed, startEffect, endEffect, playEndAct);

TABLE_LAYOUT(scenesoundindexconfig, "config/rawdata/scenesoundindexconfig",
             "2e5d41b6f87fd65b64f1050aeb6af982", id, model_sound_map, default_sound_id, jsonData);

// _tempcost is left out because it is no column: it starts at 0 in a row that has been read, and
// does not add to the column count.
TABLE_LAYOUT(teleportconfig, "config/rawdata/teleportconfig", "6ca49c2f5aa3ba8314c6e2fd83c1278f", id,
             fromSceneid, posx, posy, name, modelid, toSceneid, toPosx, toPosy, areaid, connectidNodes,
             eventid, behaviorid, changebehaviorid, posType, range, clientRange, actionid, nextPortId,
             jsonData);

TABLE_LAYOUT(resourcegroupconfig, "config/rawdata/resourcegroupconfig", "9ea8679c80c109e61106f8570611c84a",
             id, packId, groupId, bundleName);

}  // namespace ConfigData

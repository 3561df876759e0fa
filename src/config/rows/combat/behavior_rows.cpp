/*
 * Ties the behaviour, AI and trigger row types to their table files and names the members that the
 * columns fill. The RECORD_LAYOUT types are not tables of their own: they are the elements of list
 * columns in the tables below them.
 */
#include "config/rows/combat/behavior_rows.h"

#include "config/table/declare_layout.h"

namespace ConfigData {

// This and the next record differ in the type of value alone; they are the elements of nParam and
// fParam.
RECORD_LAYOUT(skill_behavior_config_intParam, key, value);
RECORD_LAYOUT(skill_behavior_config_floatParam, key, value);
// One layout serves both the condition and the result lists of triggerconfig, whose element types
// are aliases of TriggerClause, so a change here affects both.
RECORD_LAYOUT(TriggerClause, type, param);

TABLE_LAYOUT(skill_behavior_config, "config/rawdata/skill_behavior_config",
             "6c872471e01d516a0e2dd566545f7ffd", id, behavior, nParam, fParam);

TABLE_LAYOUT(common_behavior_config, "config/rawdata/common_behavior_config",
             "2df8cf202596b2ee80283c16be71e40c", id, behavior, behaviorTime, num, str);

TABLE_LAYOUT(petaiconfig, "config/rawdata/petaiconfig", "97d81fbc43b5de5ac579fbfc5f4cdfc7", id, attack_habit,
             talk, battleRangeDelay, battleRange, awareRange, autoSelectRange, autoDeSelectRange, ch2ptDelay,
             ch2ptChance, dodgeRate, dodgeDelay, callHelp, helpOtherChance, ch2followRange, maxFollowRadius,
             minFollowRadius, autoAwakeRange);

TABLE_LAYOUT(playeraiconfig, "config/rawdata/playeraiconfig", "0ab686445ed2f8726f2f54634fe8f4fe", id,
             seek_emeny_range);

TABLE_LAYOUT(aiconfig, "config/rawdata/aiconfig", "75890c268dfa8371edbde106fc1ec799", id, petTransferDis,
             leftHomeMaxDistance, behaviorTreeId, patrolRadius, neverReturn, watchDistance, patrolStand);

TABLE_LAYOUT(triggerconfig, "config/rawdata/triggerconfig", "8528c68c09f774c4ccebf7c61720ff14", id, type,
             areaId, maxNum, cooldown, triggerType, condition, tarType, defaultOpen, result);

TABLE_LAYOUT(actionconfig, "config/rawdata/actionconfig", "961f9e5f435c89273c0619f045c1ab49", id, triggers);

}  // namespace ConfigData

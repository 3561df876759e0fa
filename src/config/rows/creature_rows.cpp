/*
 * Maps the monster and player-class tables to their row types, then derives the fields that no
 * column holds. Read fills the listed columns and DoneRead works from them, so the order matters:
 * run first, DoneRead would see empty text and zeros. monsterconfig and actorinitconfig have no
 * such second step.
 */
#include "config/rows/creature_rows.h"

#include "config/table/declare_layout.h"
#include "config/table/json_document.h"
#include "engine/base/text/format.h"

namespace ConfigData {

TABLE_LAYOUT(monsterconfig, "config/rawdata/monsterconfig", "b905d63a5740f11e0013de646e46715c", id, name,
             hairid, facelid, skinid, weaponid, modelid, modeUiScale, turnSpeed, bodySpeedWeight, monsterType,
             level, camp, entityType, gatherTime, gatheredBehavior, gathererBehavior, createEffect,
             delayRemove, maxhp, moveSpeed, volume, talkId, collectDis, bornBehavior, deadBehavior, playTime,
             shadowType, disappear, disappear_time, sanxiuid, stopPlayerAIOnBorn, isBaiShi, dropDelay,
             showlevel, falseDrop, name_color, footEffect, relateTaskShow, finishShow, uiSmallIcon, shader,
             jsonData);

TABLE_LAYOUT(monstertype, "config/rawdata/monstertype", "ad9b305c2b858a7afd7703a6511ec6ce", id, cankickout,
             canmove, type, superhplimit, ctrtimemod, weaktime, effect, color, hpnum, hitreact_delay,
             born_invincible, maincolor, rimcolor, rimwidth, selectable, shader, jsonData);

// The column names are written out here and differ from the fields: moveSpeed goes to fMoveSpeed
// and defaultAttackSpeed to fDefaultAttackSpeed. Both are read as floats, with no conversion
// afterwards.
TABLE_LAYOUT(actorinitconfig, "config/rawdata/actorinitconfig",
             "id,moveSpeed,defaultAttackSpeed,watchDistance,model,weapon", id, fMoveSpeed,
             fDefaultAttackSpeed, watchDistance, model, weapon);

TABLE_LAYOUT(initconfig, "config/rawdata/initconfig", "440ed17e7071a67a54ce779b905b7215", id, moveSpeed,
             defaultAttackSpeed, sceneId, coordinate, nbaggridcount, nbagcount, model, icon, skillid, desc,
             MpRenew, cureMod, debuffDefault, hitRateParam, parryRate, parryParam, penetrateRate,
             penetrateDefRate, baseHitRate, dodgeRate, criticalRate, criticalParam, criticalDefParam,
             criticalDefRate);

void monstertype::DoneRead() {
    // Returning here keeps empty text away from the JSON parser and leaves camp and
    // priority_switch at 0.
    if (jsonData.empty()) {
        return;
    }
    // The second argument identifies the text being parsed: for id 7 it is "monstertype 7,
    // jsonData".
    const JsonDocument json(jsonData, engine::Format("monstertype {0}, jsonData", id));
    ReadOptional(json.Root(), "camp", camp);
    ReadOptional(json.Root(), "priority_switch", priority_switch);
}

void initconfig::DoneRead() {
    // Computed from the integer columns, which stay as they were, so a repeated call gives the
    // same result. A moveSpeed of 450 hundredths becomes 4.5, and a defaultAttackSpeed of 1500
    // thousandths becomes 1.5.
    fMoveSpeed = static_cast<float>(moveSpeed) * TOMETER;
    fDefaultAttackSpeed = static_cast<float>(defaultAttackSpeed) * TOSEC;
}

}  // namespace ConfigData

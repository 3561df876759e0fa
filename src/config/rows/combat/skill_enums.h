#pragma once

namespace ConfigData {

enum class eSkillClassType {
    eNormal = 0,
    eVocational = 1,
    eMonster = 2,
    eEquip = 3,
    ePassive = 4,
    eDisplacement = 5,
    ePet = 6,
    eRemarkable = 7,
    ePetNormal = 8,
    eTrigger = 9,
    eMorph = 10,
    eTeleport = 11,
    eSpurt = 12,
};

/// Whether a skill is cast at a target: `needTarget` of a skill row.
enum class SkillTargeType {
    eNoTarget = 0,
    ePreferTarget = 1,
    eNeedTarget = 2,
};

/// Bits: the states in which a skill may still be used.
enum class eSpecialBuffCond {
    stSkillSpecialBuffNone = 0,
    stSkillSpecialBuffDizzy = 1,
    stSkillSpecialBuffSilence = 2,
    stSkillSpecialBuffFear = 4,
};

/// When a skill that moves its caster takes effect.
enum class eSkillMoveOpp {
    eCastBeforeMove = 0,
    eCastAfterMove = 1,
};

enum class eSkillMoveType {
    eNone = 0,
    eTargetORPos = 1,
    eTarget = 2,
};

/// What a skill's move may pass through.
enum class eSkillMovePass {
    ePassActorButTarget = 0,
    ePassActor = 1,
    ePassTerrain = 2,
    ePassNone = 3,
};

/// Where an action's hit area is centred.
enum class eSkillRangeCenter {
    eNone = -1,
    eTarget = 0,
    eSelf = 1,
    ePos = 2,
    eTargetPos = 3,
    eSelfPos = 4,
};

/// The shape of a hit area.
enum class eSkillConfigRangeType {
    RANGE_TYPE_TARGET_SINGLE = 0,
    RANGE_TYPE_SELF_SINGLE = 1,
    RANGE_TYPE_RECT = 2,
    RANGE_TYPE_FAN = 3,
    RANGE_TYPE_CIRCLE = 4,
    RANGE_TYPE_RANG = 5,
    RANGE_TYPE_MAP = 6,
    RANGE_TYPE_TEAM = 7,
    RANGE_TYPE_TARGET_POS = 8,
};

/// Who times an action's result.
enum class eDelayType {
    eDelayByClient = 0,
    eDelayByServer = 1,
};

/// What an action does.
enum class eSkillResultType {
    None = 0,
    addbuff = 1,
    delbuff = 2,
    attack = 3,
    attackbuff = 4,
    useskill = 5,
    attackaddhp = 6,
    attacknotkill = 7,
    jumpattackbuff = 8,
    hpattack = 9,
    propertyattack = 10,
    attackskill = 11,
    attackkillskill = 12,
    attackcrialskill = 13,
    callobj = 14,
    calltrap = 15,
    runfront = 16,
    jumpfront = 17,
    catchtarget = 18,
    rapidmove = 19,
    delbufftype = 20,
    delbuffgroup = 21,
    addrandbuff = 22,
    taunt = 23,
    callmon = 24,
    cure = 25,
    channelskill = 26,
    buffattack = 31,
};

}  // namespace ConfigData

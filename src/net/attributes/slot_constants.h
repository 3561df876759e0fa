/*
 * Numbers the attributes in plain enums, each inside a struct that lends its names a scope, so
 * that P_STATE can stand in two of them. Numbers from 0 up are the server's slots and negative
 * ones the client's own keys. Entity slots end at 6 and creature slots run from 7 to 50; monster
 * and actor slots both start at 51, so there a number has a meaning only together with the kind of
 * record. A P_MAX_ name is one past the last slot named in its enum.
 */
#pragma once

// Names for attribute indices, which convert to int. Where a record keeps a value is decided by slots.h.

namespace NetWorkUnit {

/// The slots of every entity, and the client's own keys.
struct entity_def {
    enum : int {
        P_ID = 0,
        P_POS_X = 1,
        P_POS_Y = 2,
        P_POS_Z = 3,
        P_MODELID = 4,
        P_ICON = 5,
        P_DIR = 6,
        // Below zero SlotMap has no table place, so these keys are found by a binary search. A new
        // key needs a number of its own, since a record keeps one value under each, the AI state
        // apart.
        C_HANDLE = -1,
        C_NAME = -2,
        C_TYPE = -3,
        C_NPC_FUNC = -4,
        C_OWNER = -5,
        C_TX = -6,
        C_TY = -7,
        C_NAMECOLOR = -8,
        C_MOVETYPE = -9,
        C_USE_SKILLID = -10,
        C_USE_SKILLLVL = -11,
        C_USE_SKILLTIME = -12,
        C_IS_TELEPORT = -13,
        C_CAMP_TITLE = -14,
        C_GEM_EFFECT = -15,
        C_SERVERID = -16,
        C_GUILD_NAME = -17,
        C_REAL_LEVEL = -18,
        C_YF_NICKNAME = -19,
        C_YF_GIFTINDEX = -20,
        C_YF_SHOWNICKNAME = -21,
        C_SERVERNAME = -22,
        C_DROP_MONSTER_ID = -100,
        C_DROP_KILLER = -101,
        C_DROP_TEAM_ID = -102,
        C_DROP_ITEM_ID = -103,
        C_DROP_MONEY_ID = -104,
        C_DROP_COUNT = -105,
        C_DROP_TIMEOUT = -106,
        C_DROP_GUILD_ID = -107,
        C_HUMAN_MONSTER_GENDER = -200,
        C_HUMAN_MONSTER_VOCATION = -201,
        C_HUMAN_MONSTER_CAMP = -202,
        C_HUMAN_MONSTER_WEAPON = -203,
        C_HUMAN_MONSTER_WING = -204,
        C_HUMAN_MONSTER_ACTOR_ID = -205,
        C_HUMAN_MONSTER_HAIR = -206,
        C_HUMAN_MONSTER_GUILD_ID = -207,
        C_HUMAN_MONSTER_SOCIAL = -208,
        C_HUMAN_MONSTER_SERVERID = -209,
        C_ENTITY_NAME_POSTFIX = -300,
        C_ENTITY_AI_STATE = -301,
        C_MONSTER_TYPE = -400,
        C_PLACEHOLDER0 = -1000,
        C_PLACEHOLDER1 = -1001,
        C_PLACEHOLDER2 = -1002,
    };
};

struct enPropEntity {
    enum : int {
        P_ID = entity_def::P_ID,
        P_POS_X = entity_def::P_POS_X,
        P_POS_Y = entity_def::P_POS_Y,
        P_POS_Z = entity_def::P_POS_Z,
        P_MODELID = entity_def::P_MODELID,
        P_ICON = entity_def::P_ICON,
        P_DIR = entity_def::P_DIR,
        // Equal to enPropCreature::P_LEVEL, the first slot after the entity's own.
        P_MAX_ENTITY = 7,
    };
};

/// At 18, 19 and 43 to 46 the records use these names for each other's slots.
struct enPropCreature {
    enum : int {
        P_LEVEL = 7,
        P_HP = 8,
        // Slot 9 has no name, because the 64-bit hp takes 8 and 9; maxHP takes 12 and 13 likewise.
        P_MP = 10,
        P_SPEED = 11,
        P_MAXHP = 12,
        P_MAXMP = 14,
        P_ATTACK = 15,
        P_DEFENCE = 16,
        P_SUB_DEF = 17,
        // Go by the number: 18 is critical in slots.h, whose criticalrate is 43, named P_CRITICAL
        // here.
        P_CRITICALRATE = 18,
        P_DEFCRITICALRATE = 19,
        P_CRITICAL_MOD = 20,
        P_DEFCRITICAL_MOD = 21,
        P_DODGERATE = 22,
        P_HITRATE = 23,
        P_HP_RENEW = 24,
        P_MP_RENEW = 25,
        P_ATTACK_SPEED = 26,
        P_PARRY = 27,
        P_PARRY_SUB = 28,
        P_SPEED_SUB = 29,
        P_SPEED_SUB_DEF = 30,
        P_IMMOBILIZE = 31,
        P_IMMOBILIZE_DEF = 32,
        P_PENETRATE = 33,
        P_DAMAGE_ADD = 34,
        P_DAMAGE_SUB = 35,
        P_DAMAGE_REBOUND = 36,
        P_MABI = 37,
        P_MABI_SUB = 38,
        P_GOD_ATTACK = 39,
        P_GOD_ATTACK_ADD = 40,
        P_GOD_DEFEND = 41,
        P_DAMAGE_FINAL_SUB = 42,
        P_CRITICAL = 43,
        P_DEFCRITICAL = 44,
        P_HIT = 45,
        P_DODGE = 46,
        // Shares 46 with P_DODGE, so one switch cannot have a case for both.
        P_PROPERTY_FLAG = 46,
        P_STATE = 47,
        P_MODEL_INFO = 48,
        P_STAND_POINT = 49,
        P_FAST_SPEED = 50,
        P_MAX_CREATURE = 51,
    };
};

/// Only the first agrees with monster_attr.
struct enPropMonster {
    enum : int {
        P_PET_TITLE = 51,
        P_PET_COLOR = 52,
        P_PET_RANK_TITLE = 53,
        // Not a bound for the record: MONSTER_SLOTS runs on to 56.
        P_MAX_MONSTER = 54,
    };
};

/// From 71 on, all but P_SYS_OPEN differ from the slots of actor_attr.
struct enPropActor {
    enum : int {
        P_WEAPON = 51,
        P_MOUNT = 52,
        P_HAIR_MODEL = 53,
        P_PK_MOD = 54,
        P_STRONG_EFFECT = 55,
        P_WING = 56,
        P_GEM = 57,
        P_HP_STORE = 58,
        P_MP_STORE = 60,
        P_SEX = 61,
        P_VOCATION = 62,
        P_EXP = 63,
        P_BAG_GRID = 65,
        P_WEEK_CHARM = 66,
        P_CHARM = 67,
        P_GUILD_ID = 68,
        P_TEAM_ID = 69,
        P_SOCIAL = 70,
        P_GUILD_EXP = 71,
        P_SYS_OPEN = 72,
        P_DEPOT_GRID = 73,
        P_ANGER = 74,
        P_QQ_VIP = 75,
        P_RECHARGE = 76,
        P_ACTOR_STATE = 77,
        P_WING_ID = 78,
        P_CAMP = 79,
        P_BIND_COIN = 80,
        // 81 is where slots.h keeps bind_coin; its coin is at 83, so a read under this name gives
        // bind_coin.
        P_COIN = 81,
        P_BIND_YB = 82,
        P_YB = 83,
        P_GIVE_YB = 84,
        P_FIGHT_VALUE = 85,
        P_EQUIP_SCORE = 86,
        P_GOLD_DROP = 87,
        P_BS_DAMAGE_ADD = 88,
        P_BS_DAMAGE_SUB = 89,
        P_TIANFU = 90,
        P_TITLE_ID = 91,
        P_MAX_ACTOR = 92,
    };
};

/// The slots of actor_attr under the names of the keys that a player's looks follow.
struct actor_def {
    enum : int {
        // A creature's slot, the only one here below 51.
        P_STATE = 47,
        P_WEAPON = 51,
        P_MOUNT = 52,
        P_HAIR_MODEL = 53,
        P_WING = 56,
        P_GEM = 57,
        P_SOCIAL = 70,
        P_ACTOR_STATE = 78,
        P_SHOW_INFO = 95,
        P_PK_VALUE = 101,
        P_HALO = 108,
        P_RUNE = 109,
        // A 64-bit value over 151 and 152. enPropActor has the same name at 85, where slots.h
        // keeps yb.
        P_FIGHT_VALUE = 151,
    };
};

}  // namespace NetWorkUnit

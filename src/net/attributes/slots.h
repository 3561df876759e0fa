/*
 * Lists the attributes as rows and lets the user of a list say what a row becomes: the list takes
 * a macro's name and applies it to each row in turn. With SLOT_ACCESSORS, SLOT(hp, ULong, 8)
 * becomes hp(), which returns GetULong(8), and set_hp(value), which calls SetULong with 8 and
 * false. The kind is pasted into names, so ULong needs GetULong, SetULong and a type ULongSlot
 * where the list is expanded. Nothing stands between the rows, so the macro must bring its own
 * separators. The entity and creature lists share no index, while the monster and actor lists
 * overlap.
 */
#pragma once

#include "net/attributes/slot_constants.h"

// Where each record keeps its values: SLOT(name, kind, index). These lists give both the accessors and the
// script properties. A 64-bit value takes two slots on the wire, and is stored under the first.

/// `hp()` and `set_hp()`. Setting one tells no listener.
#define SLOT_ACCESSORS(name, Kind, index)          \
    Kind##Slot name() const {                      \
        return Get##Kind(index);                   \
    }                                              \
    void set_##name(Kind##Slot value) {            \
        Set##Kind(index, std::move(value), false); \
    }

// clang-format off
#define ENTITY_SLOTS(SLOT) \
    SLOT(id, Int, 0) \
    SLOT(x, Int, 1) \
    SLOT(y, Int, 2) \
    SLOT(z, Int, 3) \
    SLOT(body, Int, 4) \
    SLOT(icon, UInt, 5) \
    SLOT(dir, Int, 6) \
    SLOT(handle, Long, entity_def::C_HANDLE) \
    SLOT(name, String, entity_def::C_NAME) \
    SLOT(type, Int, entity_def::C_TYPE) \
    SLOT(npc_func, UInt, entity_def::C_NPC_FUNC) \
    SLOT(owner, Long, entity_def::C_OWNER) \
    SLOT(tx, Int, entity_def::C_TX) \
    SLOT(ty, Int, entity_def::C_TY) \
    SLOT(namecolor, UInt, entity_def::C_NAMECOLOR) \
    SLOT(movetype, Int, entity_def::C_MOVETYPE) \
    SLOT(use_skillid, Int, entity_def::C_USE_SKILLID) \
    SLOT(use_skilllvl, Int, entity_def::C_USE_SKILLLVL) \
    SLOT(use_skilltime, Int, entity_def::C_USE_SKILLTIME) \
    SLOT(is_teleport, Int, entity_def::C_IS_TELEPORT) \
    SLOT(camp_title, Int, entity_def::C_CAMP_TITLE) \
    SLOT(gem_effect, Int, entity_def::C_GEM_EFFECT) \
    SLOT(serverid, Int, entity_def::C_SERVERID) \
    SLOT(guild_name, String, entity_def::C_GUILD_NAME) \
    SLOT(real_level, Int, entity_def::C_REAL_LEVEL) \
    SLOT(yf_nickname, String, entity_def::C_YF_NICKNAME) \
    SLOT(yf_giftindex, Int, entity_def::C_YF_GIFTINDEX) \
    SLOT(yf_shownickname, Int, entity_def::C_YF_SHOWNICKNAME) \
    SLOT(servername, String, entity_def::C_SERVERNAME) \
    SLOT(drop_monster_id, Int, entity_def::C_DROP_MONSTER_ID) \
    SLOT(drop_killer, Int, entity_def::C_DROP_KILLER) \
    SLOT(drop_team_id, UInt, entity_def::C_DROP_TEAM_ID) \
    SLOT(drop_item_id, Int, entity_def::C_DROP_ITEM_ID) \
    SLOT(drop_money_id, Int, entity_def::C_DROP_MONEY_ID) \
    SLOT(drop_count, Int, entity_def::C_DROP_COUNT) \
    SLOT(drop_timeout, Int, entity_def::C_DROP_TIMEOUT) \
    SLOT(drop_guild_id, Int, entity_def::C_DROP_GUILD_ID) \
    SLOT(human_monster_gender, Int, entity_def::C_HUMAN_MONSTER_GENDER) \
    SLOT(human_monster_vocation, Int, entity_def::C_HUMAN_MONSTER_VOCATION) \
    SLOT(human_monster_camp, Int, entity_def::C_HUMAN_MONSTER_CAMP) \
    SLOT(human_monster_weapon, Int, entity_def::C_HUMAN_MONSTER_WEAPON) \
    SLOT(human_monster_wing, Int, entity_def::C_HUMAN_MONSTER_WING) \
    SLOT(human_monster_actor_id, Int, entity_def::C_HUMAN_MONSTER_ACTOR_ID) \
    SLOT(human_monster_hair, Int, entity_def::C_HUMAN_MONSTER_HAIR) \
    SLOT(human_monster_guild_id, Int, entity_def::C_HUMAN_MONSTER_GUILD_ID) \
    SLOT(human_monster_social, Int, entity_def::C_HUMAN_MONSTER_SOCIAL) \
    SLOT(human_monster_serverid, Int, entity_def::C_HUMAN_MONSTER_SERVERID) \
    SLOT(entity_name_postfix, String, entity_def::C_ENTITY_NAME_POSTFIX) \
    SLOT(entity_ai_state, Int, entity_def::C_ENTITY_AI_STATE) \
    SLOT(monster_type, Int, entity_def::C_MONSTER_TYPE) \
    SLOT(placeholder0, Int, entity_def::C_PLACEHOLDER0) \
    SLOT(placeholder1, Int, entity_def::C_PLACEHOLDER1) \
    SLOT(placeholder2, Int, entity_def::C_PLACEHOLDER2)

// Covers 7 to 50, right after the entity's slots. The indices are literals, so a change in
// enPropCreature does not move them. hp and maxHP are 64-bit, so 9 and 13 must stay without a row:
// mp follows at 10 and maxMP at 14. Some names differ in case only and are different values:
// dodgeRate is 22 and dodgerate 45, hitRate is 23 and hitrate 46, so a slip in case still compiles
// and touches the wrong slot. The kind also picks the conversion: mp is read as a signed number,
// and maxMP as an unsigned one, which may go above 2147483647.
#define CREATURE_SLOTS(SLOT) \
    SLOT(level, Int, 7) \
    SLOT(hp, ULong, 8) \
    SLOT(mp, Int, 10) \
    SLOT(moveSpeed, UInt, 11) \
    SLOT(maxHP, ULong, 12) \
    SLOT(maxMP, UInt, 14) \
    SLOT(attack, Int, 15) \
    SLOT(defence, Int, 16) \
    SLOT(sub_def, Int, 17) \
    SLOT(critical, Int, 18) \
    SLOT(defcritical, Int, 19) \
    SLOT(critical_mod, Int, 20) \
    SLOT(defcritical_mod, Int, 21) \
    SLOT(dodgeRate, Int, 22) \
    SLOT(hitRate, Int, 23) \
    SLOT(hp_renew, Int, 24) \
    SLOT(mp_renew, Int, 25) \
    SLOT(attackSpeed, Int, 26) \
    SLOT(parry, Int, 27) \
    SLOT(parry_sub, Int, 28) \
    SLOT(speed_sub, Int, 29) \
    SLOT(speed_sub_def, Int, 30) \
    SLOT(immobilize, Int, 31) \
    SLOT(immobilize_def, Int, 32) \
    SLOT(penetrate, Int, 33) \
    SLOT(damage_add, Int, 34) \
    SLOT(damage_sub, Int, 35) \
    SLOT(damage_rebound, Int, 36) \
    SLOT(mabi, Int, 37) \
    SLOT(mabi_sub, Int, 38) \
    SLOT(god_attack, Int, 39) \
    SLOT(god_attack_add, UInt, 40) \
    SLOT(god_defend, UInt, 41) \
    SLOT(damage_final_sub, UInt, 42) \
    SLOT(criticalrate, UInt, 43) \
    SLOT(defcriticalrate, Int, 44) \
    SLOT(dodgerate, Int, 45) \
    SLOT(hitrate, Int, 46) \
    SLOT(state, Int, 47) \
    SLOT(model_info, Int, 48) \
    SLOT(standPoint, Int, 49) \
    SLOT(fast_speed, Int, 50)

// Goes on from the creature's last slot, with 51 to 56 and no 64-bit value among them. ACTOR_SLOTS
// gives the same six indices to other values, so a record should take one of the two lists. No
// name occurs in both, so the compiler would not object to a class that expands them together, but
// set_monster_weapon(3) would then make pkMode() answer 3, both being slot 54. The last row's name
// is not ASCII and becomes part of the accessors' names, so the file has to keep its encoding. In
// every list, each row but the last must end in a backslash.
#define MONSTER_SLOTS(SLOT) \
    SLOT(title, UInt, 51) \
    SLOT(pet_type, UInt, 52) \
    SLOT(pet_xiuwei, Int, 53) \
    SLOT(monster_weapon, Int, 54) \
    SLOT(monster_time, Int, 55) \
    SLOT(宠物翅膀模型id, Int, 56)

// Covers 51 to 185. Four values are 64-bit, and the index after each has no row: hpStore at 58 is
// followed by 60, exp at 63 by 65, bind_coin at 81 by 83, and fightValue at 151 by 153. A 64-bit
// row added at 186 would likewise put the next one at 188. Index 87 has no row either, though
// give_yb before it is a 32-bit value. Up to 255 a slot has a place in SlotMap's table; from 256
// on it would still work, but through the search that the client's keys use. A comment with two
// slashes cannot stand between rows, as the joined lines would swallow the rest.
#define ACTOR_SLOTS(SLOT) \
    SLOT(weapon, UInt, 51) \
    SLOT(mount, UInt, 52) \
    SLOT(hair, UInt, 53) \
    SLOT(pkMode, UInt, 54) \
    SLOT(strongEffect, UInt, 55) \
    SLOT(wing, UInt, 56) \
    SLOT(gem, UInt, 57) \
    SLOT(hpStore, ULong, 58) \
    SLOT(mpStore, UInt, 60) \
    SLOT(sex, Int, 61) \
    SLOT(job, Int, 62) \
    SLOT(exp, ULong, 63) \
    SLOT(bagVolumn, UInt, 65) \
    SLOT(weekCharm, UInt, 66) \
    SLOT(charm, UInt, 67) \
    SLOT(guildId, UInt, 68) \
    SLOT(teamId, UInt, 69) \
    SLOT(socialMask, UInt, 70) \
    SLOT(jumpPower, UInt, 71) \
    SLOT(sysOpenState, UInt, 72) \
    SLOT(sys_open1, UInt, 73) \
    SLOT(storeVolume, UInt, 74) \
    SLOT(anger, UInt, 75) \
    SLOT(qqVIP, UInt, 76) \
    SLOT(recharge, UInt, 77) \
    SLOT(actorState, UInt, 78) \
    SLOT(hunQi, UInt, 79) \
    SLOT(camp, UInt, 80) \
    SLOT(bind_coin, ULong, 81) \
    SLOT(coin, UInt, 83) \
    SLOT(bind_yb, UInt, 84) \
    SLOT(yb, UInt, 85) \
    SLOT(give_yb, UInt, 86) \
    SLOT(holyRate, UInt, 88) \
    SLOT(gold_drop, UInt, 89) \
    SLOT(bs_damage_add, UInt, 90) \
    SLOT(bs_damage_sub, UInt, 91) \
    SLOT(lunwu_point, Int, 92) \
    SLOT(title_id, Int, 93) \
    SLOT(changeModelId, Int, 94) \
    SLOT(showInfo, Int, 95) \
    SLOT(holyDefRate, Int, 96) \
    SLOT(zhuoYueRate, UInt, 97) \
    SLOT(defZhuoYueRate, UInt, 98) \
    SLOT(zhuoYueDamage, UInt, 99) \
    SLOT(defZhuoYueDamage, UInt, 100) \
    SLOT(pkValue, Int, 101) \
    SLOT(zhanShenPoint, Int, 102) \
    SLOT(vipActive, Int, 103) \
    SLOT(juexingHuaxingPhase, Int, 104) \
    SLOT(lilianLevel, Int, 105) \
    SLOT(holyDamage, Int, 106) \
    SLOT(holyDamageDef, Int, 107) \
    SLOT(haloModelId, Int, 108) \
    SLOT(runeModelId, Int, 109) \
    SLOT(tired_value, Int, 110) \
    SLOT(prefix_level, Int, 111) \
    SLOT(zhongjiRate, Int, 112) \
    SLOT(zhongjiDefRate, Int, 113) \
    SLOT(zhongjiDamage, Int, 114) \
    SLOT(zhongjiDefDamage, Int, 115) \
    SLOT(hpRenewPower, Int, 116) \
    SLOT(hpRenewAdd, Int, 117) \
    SLOT(goldenLeaf, Int, 118) \
    SLOT(body_value, Int, 119) \
    SLOT(pojiRate, Int, 120) \
    SLOT(pojiDefRate, Int, 121) \
    SLOT(pojiDamage, Int, 122) \
    SLOT(pojiDefend, Int, 123) \
    SLOT(wxTired, Int, 124) \
    SLOT(bfTired, Int, 125) \
    SLOT(hangingsPoint, Int, 126) \
    SLOT(yjTired, Int, 127) \
    SLOT(zhsqQiangHuaShi, Int, 128) \
    SLOT(qksqQiangHuaShi, Int, 129) \
    SLOT(bxsqQiangHuaShi, Int, 130) \
    SLOT(smsqQiangHuaShi, Int, 131) \
    SLOT(parryDamageAdd, Int, 132) \
    SLOT(parryDamageSub, Int, 133) \
    SLOT(parryPenetrate, Int, 134) \
    SLOT(miji_value, Int, 135) \
    SLOT(zhanyuzhi, Int, 136) \
    SLOT(hudun, Int, 137) \
    SLOT(maxHudun, Int, 138) \
    SLOT(pkHujia, Int, 139) \
    SLOT(pkDamage, Int, 140) \
    SLOT(elementAttack, Int, 141) \
    SLOT(elementDefend, Int, 142) \
    SLOT(zongshi, Int, 143) \
    SLOT(zhanwenValue, Int, 144) \
    SLOT(mochen, Int, 145) \
    SLOT(tuling, Int, 146) \
    SLOT(pifeng2, Int, 147) \
    SLOT(xuzhan, Int, 148) \
    SLOT(lingyi, Int, 149) \
    SLOT(wzspDebris, Int, 150) \
    SLOT(fightValue, Long, 151) \
    SLOT(mingwenJifen, Int, 153) \
    SLOT(mingwenZhiling, Int, 154) \
    SLOT(mingwenBaofu, Int, 155) \
    SLOT(mingwenHxZhiling, Int, 156) \
    SLOT(wx_gold, Int, 157) \
    SLOT(wx_wood, Int, 158) \
    SLOT(wx_soil, Int, 159) \
    SLOT(wx_water, Int, 160) \
    SLOT(wx_fire, Int, 161) \
    SLOT(wxt_boss, Int, 162) \
    SLOT(hufuPoint, Int, 163) \
    SLOT(skillExtraAdd, Int, 164) \
    SLOT(skillExtraSub, Int, 165) \
    SLOT(sysOpen2, UInt, 166) \
    SLOT(sysOpen3, UInt, 167) \
    SLOT(huanLing, Int, 168) \
    SLOT(zhuzaiJiejing, Int, 169) \
    SLOT(dominatevalue, Int, 170) \
    SLOT(lunjianjifen, Int, 171) \
    SLOT(jingcaipoint, Int, 172) \
    SLOT(kunling, Int, 173) \
    SLOT(mountCard, Int, 174) \
    SLOT(longShenSoul, Int, 175) \
    SLOT(longShenPower, Int, 176) \
    SLOT(xianlvPoint, Int, 177) \
    SLOT(yuanli, Int, 178) \
    SLOT(chijing, Int, 179) \
    SLOT(ziyu, Int, 180) \
    SLOT(jueXingHuaXingModelId, Int, 181) \
    SLOT(shouleibi, Int, 182) \
    SLOT(beastsoul, Int, 183) \
    SLOT(sbkill, Int, 184) \
    SLOT(sabkill, Int, 185)
// clang-format on

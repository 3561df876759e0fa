/*
 * Reads whole map entities and players out of a packet, in a fixed field order. NPCStructParser
 * reads the fields up to the type, picks the record that the type calls for and lets its virtual
 * Parse read the rest. OtherPlayerStruct has no such choice and is read in one go.
 */
#include "net/messages/entity_structs.h"

#include "net/messages/wire_io.h"

namespace NetWorkUnit {

void MapItemDataStruct::Parse(NetPacket& packet) {
    ReadFields(packet, x, y, tx, ty, body, dir);
}

void NPCDataStruct::Parse(NetPacket& packet) {
    MapItemDataStruct::Parse(packet);
    ReadFields(packet, level, hp, modelinfo, maxHP, maxMP, moveSpeed, attackSpeed, state, standPoint,
               nameColor, monTitle, npcFunc, petTitle, spell_skill_id, spell_skill_lv, spell_skill_time,
               reserve1, bzValue, reserve3, ownerHandle, buffers, effects);
}

void OtherPlayerStruct::Parse(NetPacket& packet) {
    ReadFields(packet, id, handle, isTeleported, x, y, tx, ty, modelid, hp, mp, maxHP, maxMP, moveSpeed,
               gender, job, level, weaponModel, mountModel, wingEffect, weaponType, social, icon, attackSpeed,
               fightValue, dir, state, playerState, stand, campID, campTitleID, VIPAndPK, teamID, QQInfo,
               hatEffect, jingjieTitle, strEffID, gemEffID, usingSkill, usingSkillLevel, usingSkillTimeleft,
               rapidSpeed, serverid, nameColor, name, buffs, effs);
}

std::unique_ptr<MapItemDataStruct> NPCStructParser::Parse(NetPacket& packet) {
    MapItemDataStruct head;
    ReadFields(packet, head.name, head.monsterID, head.handle, head.type);
    auto record =
        HasEntityData(head.type) ? std::make_unique<NPCDataStruct>() : std::make_unique<MapItemDataStruct>();
    *record = head;
    // The copied head is already in place, since Parse starts at `x`. For type 5 the call reads on
    // through `effects`; for type 6 it stops after `dir`.
    record->Parse(packet);
    return record;
}

}  // namespace NetWorkUnit

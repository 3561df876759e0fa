#pragma once

#include <memory>
#include <string>

#include "net/messages/wire_structs.h"

// Whole entities in a fixed layout, outside the schema. Their fields stand in wire order.

namespace NetWorkUnit {

class NetPacket;

/// The head of an entity on the map.
struct MapItemDataStruct {
    virtual ~MapItemDataStruct() = default;
    /// Reads from `x` on; NPCStructParser reads what comes before.
    virtual void Parse(NetPacket& packet);

    std::string name;
    std::int32_t monsterID = 0;
    std::int64_t handle = 0;
    std::int32_t type = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t tx = 0;
    std::int32_t ty = 0;
    std::int32_t body = 0;
    std::uint16_t dir = 0;
};

/// A monster, an NPC or the like.
struct NPCDataStruct : MapItemDataStruct {
    void Parse(NetPacket& packet) override;

    std::uint8_t level = 0;
    std::uint64_t hp = 0;
    std::uint32_t modelinfo = 0;
    std::uint64_t maxHP = 0;
    std::uint32_t maxMP = 0;
    std::uint16_t moveSpeed = 0;
    std::uint16_t attackSpeed = 0;
    std::uint32_t state = 0;
    std::uint32_t standPoint = 0;
    std::int32_t nameColor = 0;
    std::uint8_t monTitle = 0;
    std::int32_t npcFunc = 0;
    std::int32_t petTitle = 0;
    std::uint16_t spell_skill_id = 0;
    std::uint8_t spell_skill_lv = 0;
    std::int32_t spell_skill_time = 0;
    std::int32_t reserve1 = 0;
    std::int32_t bzValue = 0;
    std::int32_t reserve3 = 0;
    std::int64_t ownerHandle = 0;
    std::vector<std::int32_t> buffers;
    std::vector<effectStruct> effects;
};

/// Another player.
struct OtherPlayerStruct {
    void Parse(NetPacket& packet);

    std::int32_t id = 0;
    std::int64_t handle = 0;
    std::uint8_t isTeleported = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t tx = 0;
    std::int32_t ty = 0;
    std::int32_t modelid = 0;
    std::uint64_t hp = 0;
    std::uint32_t mp = 0;
    std::uint64_t maxHP = 0;
    std::uint32_t maxMP = 0;
    std::uint16_t moveSpeed = 0;
    std::uint8_t gender = 0;
    std::uint8_t job = 0;
    std::uint8_t level = 0;
    std::int32_t weaponModel = 0;
    std::int32_t mountModel = 0;
    std::int32_t wingEffect = 0;
    std::int32_t weaponType = 0;
    std::int32_t social = 0;
    std::uint16_t icon = 0;
    std::uint16_t attackSpeed = 0;
    std::uint32_t fightValue = 0;
    std::uint16_t dir = 0;
    std::uint32_t state = 0;
    std::uint32_t playerState = 0;
    std::uint32_t stand = 0;
    std::uint8_t campID = 0;
    std::int32_t campTitleID = 0;
    std::int32_t VIPAndPK = 0;
    std::int32_t teamID = 0;
    std::int32_t QQInfo = 0;
    std::uint32_t hatEffect = 0;
    std::int32_t jingjieTitle = 0;
    std::int32_t strEffID = 0;
    std::int32_t gemEffID = 0;
    std::uint16_t usingSkill = 0;
    std::uint8_t usingSkillLevel = 0;
    std::int32_t usingSkillTimeleft = 0;
    std::int32_t rapidSpeed = 0;
    std::int32_t serverid = 0;
    std::int32_t nameColor = 0;
    std::string name;
    std::vector<engine::Shared<otherPlayerbufferStruct>> buffs;
    std::vector<effectStruct> effs;
};

struct NPCStructParser {
    /// Whether an entity of this type has more than a head on the wire.
    static bool HasEntityData(int type) { return (type >= 1 && type <= 5) || type == 12 || type == 13; }
    /// An NPCDataStruct for those types, and else the head alone.
    static std::unique_ptr<MapItemDataStruct> Parse(NetPacket& packet);
};

}  // namespace NetWorkUnit

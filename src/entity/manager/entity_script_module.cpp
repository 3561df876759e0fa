#include "config/models/player_avatar_model.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/lua/bindings.h"
#include "engine/lua/convert.h"
#include "engine/lua/reference.h"
#include "engine/lua/stack.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_type.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "script/calls/raw_arguments.h"

// The entity calls of the module "CS": creatures get their script tables and their spawn steps, and the
// spatial queries answer with script tables, for every entity that appears and every hit test of a fight.
// They read the script stack themselves.

namespace GameLogic {
namespace {

using engine::lua::Stack;
using Lua::BoolArg;
using Lua::FloatArg;
using Lua::HandleArg;
using Lua::IntArg;
using Lua::TableArg;

EntityManager& Manager() {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    if (!manager) {
        throw engine::Error("there is no entity manager");
    }
    return *manager;
}

/// The creature's script table, or for one without: its handle, id, type and world position.
void PushEntity(Stack& stack, const Creature& creature) {
    if (const engine::lua::Table* table = creature.GetLuaTable()) {
        stack.Push(*table);
        return;
    }
    constexpr int kPlaceholderItems = 6;
    stack.PushTable(kPlaceholderItems);
    const NetWorkUnit::entity_attr* record = creature.EntityAttr().get();
    const engine::Vector3 position = creature.GetPosition3D();
    stack.SetItem(-1, 1, creature.Handle());
    stack.SetItem(-1, 2, record ? record->id() : 0);
    stack.SetItem(-1, 3, record ? record->type() : 0);
    stack.SetItem(-1, 4, position.x);
    stack.SetItem(-1, 5, position.y);
    stack.SetItem(-1, 6, position.z);
}

int SpawnCreature(Stack& stack) {
    stack.RequireCount(4);
    const std::int32_t id = IntArg(stack, 1);
    engine::Handle<Creature> creature;
    if (!Creature::GetObject(id, creature)) {
        engine::LogError("SpawnCreature creature is Null {0}", id);
        return 0;
    }
    const std::int32_t entity_option = IntArg(stack, 2);
    const std::int32_t team_id = IntArg(stack, 3);
    const engine::lua::Table table = TableArg(stack, 4);
    EntityManager& manager = Manager();
    const CreaturePtr life = creature->ThisWeakPtr();
    creature->SetLuaTable(table);
    manager.SpawnCreature(*creature, entity_option, team_id);
    // The steps reach scripts, which may have recycled the creature into another life.
    if (life.IsVaildSafe()) {
        manager.AddEntity(creature->Handle(), creature);
    }
    return 0;
}

/// Gives a made creature its record, its table, its spawn steps and its handle. False when it was destroyed
/// before it could be initialised, or scripts that the steps reach recycled it.
bool BringIn(engine::Handle<Creature> creature, engine::Shared<NetWorkUnit::entity_attr> record,
             const engine::lua::Table& table, std::int32_t entity_option, std::int32_t team_id) {
    if (!creature) {
        return false;
    }
    EntityManager& manager = Manager();
    const CreaturePtr life = creature->ThisWeakPtr();
    creature->InitWithAttr(std::move(record));
    if (!life.IsVaildSafe()) {
        return false;
    }
    creature->SetLuaTable(table);
    manager.SpawnCreature(*creature, entity_option, team_id);
    if (!life.IsVaildSafe()) {
        return false;
    }
    manager.AddEntity(creature->Handle(), creature);
    return true;
}

/// A player's avatar from its record, made by `make`: initialised, bound to the table, spawned with the
/// option and team and registered under its handle. Pushes its lookup id.
int CreateAvatar(Stack& stack, std::string_view call,
                 engine::Handle<Creature> (*make)(const NetWorkUnit::entity_attr& record)) {
    stack.RequireCount(5);
    const auto record = stack.Get<engine::Shared<NetWorkUnit::actor_attr>>(1);
    if (!record) {
        throw engine::Error("{0} needs the player's record", call);
    }
    IntArg(stack, 2);
    const std::int32_t entity_option = IntArg(stack, 3);
    const std::int32_t team_id = IntArg(stack, 4);
    // Checked before the avatar is made, so that a wrong call leaves no stray node.
    const engine::lua::Table table = TableArg(stack, 5);
    Manager();
    const engine::Handle<Creature> creature = make(*record);
    if (!creature) {
        throw engine::Error("{0} made no creature", call);
    }
    const std::int32_t id = creature->objectLookupID();
    BringIn(creature, record, table, entity_option, team_id);
    stack.Push(id);
    return 1;
}

int CreatePlayer(Stack& stack) {
    return CreateAvatar(stack, "CreatePlayer", &EntityManager::CreatePlayer);
}

int CreateOtherPlayer(Stack& stack) {
    return CreateAvatar(stack, "CreateOtherPlayer", &EntityManager::CreateOtherPlayer);
}

/// The kind that a script's creation of a non-player makes: by the entity type it names, not the record's.
/// A pet belongs to the main player when the owners match, even both 0; a summon needs a real owner.
engine::Handle<Creature> CreateByScriptType(std::int32_t entity_type,
                                            const NetWorkUnit::entity_attr& record) {
    const std::int64_t owner = record.owner();
    const std::int64_t main_player = ConfigData::PlayerAvatarModel::Instance().PlayerHandle();
    switch (static_cast<ConfigData::eEntityType>(entity_type)) {
        using enum ConfigData::eEntityType;
        case TYPE_NPC:
        case TYPE_MOVING_NPC:
            return EntityManager::CreateNPC(record);
        case TYPE_PET:
        case TYPE_PLAYER_PET:
            return owner == main_player ? EntityManager::CreatePlayerPet(record)
                                        : EntityManager::CreateOtherPet(record);
        case TYPE_OBJ:
            return EntityManager::CreateSceneTrap(record);
        case TYPE_TELEPORT:
        case TYPE_BUILDING:
        case TYPE_EFFECT:
            return EntityManager::CreateMapObject(record);
        case TYPE_COLLECTABLE:
            return EntityManager::CreateCollectableCreature(record);
        case TYPE_HUMAN_MONSTER:
            return EntityManager::CreateHumanMonster(record);
        case TYPE_DROP_ITEM_CLIENT:
            return EntityManager::CreateDropObject(record);
        default:
            return owner != 0 && owner == main_player ? EntityManager::CreateSummon(record)
                                                      : EntityManager::CreateMonster(record);
    }
}

/// A non-player from its record, of the kind its entity type names. Pushes its lookup id, or nothing when
/// the creature was gone before it could be initialised.
int CreateNPC(Stack& stack) {
    stack.RequireCount(5);
    const auto record = stack.Get<engine::Shared<NetWorkUnit::monster_attr>>(1);
    if (!record) {
        throw engine::Error("CreateNPC needs the entity's record");
    }
    const std::int32_t entity_type = IntArg(stack, 2);
    const std::int32_t entity_option = IntArg(stack, 3);
    const std::int32_t team_id = IntArg(stack, 4);
    const engine::lua::Table table = TableArg(stack, 5);
    Manager();
    // A kind that makes nothing raises; one whose creature its own wake ended answers nothing.
    const engine::Handle<Creature> creature = CreateByScriptType(entity_type, *record);
    if (!creature) {
        return 0;
    }
    const std::int32_t id = creature->objectLookupID();
    BringIn(creature, record, table, entity_option, team_id);
    stack.Push(id);
    return 1;
}

int CreatureSetTable(Stack& stack) {
    stack.RequireCount(2);
    const std::int32_t id = IntArg(stack, 1);
    engine::Handle<Creature> creature;
    if (!Creature::GetObject(id, creature)) {
        engine::LogError("CreatureSetTable creature is Null {0}", id);
        return 0;
    }
    creature->SetLuaTable(TableArg(stack, 2));
    return 0;
}

int FindEntity(Stack& stack) {
    stack.RequireCount(1);
    const engine::Handle<Creature> creature = Manager().Entities().FindHandle(HandleArg(stack, 1));
    const engine::lua::Table* table = creature ? creature->GetLuaTable() : nullptr;
    if (!table) {
        return 0;
    }
    stack.Push(*table);
    return 1;
}

/// The found entity's script table and the distance, or nothing.
int PushClosest(Stack& stack, const Creature* found, float distance) {
    const engine::lua::Table* table = found ? found->GetLuaTable() : nullptr;
    if (!table) {
        return 0;
    }
    stack.Push(*table);
    stack.Push(distance);
    return 2;
}

int FindClosestEntity(Stack& stack) {
    stack.RequireCount(3);
    const std::int64_t origin = HandleArg(stack, 1);
    const std::int32_t mask = IntArg(stack, 2);
    float distance = FloatArg(stack, 3);
    const Creature* found = Manager().FindClosestEntity(origin, mask, distance, distance);
    return PushClosest(stack, found, distance);
}

int FindClosestEntityByID(Stack& stack) {
    stack.RequireCount(3);
    const std::int64_t origin = HandleArg(stack, 1);
    const std::int32_t id = IntArg(stack, 2);
    float distance = FloatArg(stack, 3);
    const Creature* found = Manager().FindClosestEntityByID(origin, id, distance, distance);
    return PushClosest(stack, found, distance);
}

/// Reused by every hit test of the scripts. Pushing the hits runs no script, so nothing refills it meanwhile.
std::vector<CollideInfo>& SharedHits() {
    static std::vector<CollideInfo> hits;
    return hits;
}

/// One array of the hits, each the entity alone or with its distance and angle; nothing for no hit.
int PushHits(Stack& stack, const std::vector<CollideInfo>& hits, bool simple) {
    if (hits.empty()) {
        return 0;
    }
    constexpr int kFullEntryItems = 3;
    stack.PushTable(static_cast<int>(hits.size()));
    int position = 0;
    for (const CollideInfo& hit : hits) {
        const Creature* entity = hit.entity.Get();
        if (!entity) {
            continue;
        }
        if (simple) {
            PushEntity(stack, *entity);
        } else {
            stack.PushTable(kFullEntryItems);
            PushEntity(stack, *entity);
            stack.StoreItem(-2, 1);
            stack.SetItem(-1, 2, hit.distance);
            stack.SetItem(-1, 3, hit.angle);
        }
        stack.StoreItem(-2, ++position);
    }
    return 1;
}

int DetectEntityInCircle(Stack& stack) {
    stack.RequireCount(6);
    std::vector<CollideInfo>& hits = SharedHits();
    hits.clear();
    Manager().DetectEntityInCircle(HandleArg(stack, 1), IntArg(stack, 2), FloatArg(stack, 3),
                                   BoolArg(stack, 4), BoolArg(stack, 5), hits);
    return PushHits(stack, hits, BoolArg(stack, 6));
}

int DetectEntityInRect(Stack& stack) {
    stack.RequireCount(7);
    std::vector<CollideInfo>& hits = SharedHits();
    hits.clear();
    Manager().DetectEntityInRect(HandleArg(stack, 1), IntArg(stack, 2), FloatArg(stack, 3),
                                 FloatArg(stack, 4), BoolArg(stack, 5), BoolArg(stack, 6), hits);
    return PushHits(stack, hits, BoolArg(stack, 7));
}

int DetectEntityInFan(Stack& stack) {
    stack.RequireCount(7);
    std::vector<CollideInfo>& hits = SharedHits();
    hits.clear();
    Manager().DetectEntityInFan(HandleArg(stack, 1), IntArg(stack, 2), FloatArg(stack, 3), FloatArg(stack, 4),
                                BoolArg(stack, 5), BoolArg(stack, 6), hits);
    return PushHits(stack, hits, BoolArg(stack, 7));
}

}  // namespace

LUA_BINDINGS(lua) {
    lua.Module("CS")
        .Static("SpawnCreature", &SpawnCreature)
        .Static("CreatureSetTable", &CreatureSetTable)
        .Static("CreateNPC", &CreateNPC)
        .Static("CreateOtherPlayer", &CreateOtherPlayer)
        .Static("CreatePlayer", &CreatePlayer)
        .Static("FindEntity", &FindEntity)
        .Static("FindClosestEntity", &FindClosestEntity)
        .Static("FindClosestEntityByID", &FindClosestEntityByID)
        .Static("DetectEntityInCircle", &DetectEntityInCircle)
        .Static("DetectEntityInRect", &DetectEntityInRect)
        .Static("DetectEntityInFan", &DetectEntityInFan);
}

}  // namespace GameLogic

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/lua/bindings.h"
#include "engine/lua/convert.h"
#include "engine/lua/reference.h"
#include "engine/lua/stack.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"

// The entity calls of the module "CS": creatures get their script tables and their spawn steps, and the
// spatial queries answer with script tables, for every entity that appears and every hit test of a fight.
// They read the script stack themselves.

namespace GameLogic {
namespace {

using engine::lua::Stack;
using engine::lua::Type;

/// The number argument cut toward zero to 32 bits.
std::int32_t IntArg(Stack& stack, int index) {
    stack.RequireType(index, Type::Number);
    return stack.Get<std::int32_t>(index);
}

float FloatArg(Stack& stack, int index) {
    stack.RequireType(index, Type::Number);
    return stack.Get<float>(index);
}

bool BoolArg(Stack& stack, int index) {
    stack.RequireType(index, Type::Boolean);
    return stack.ToBool(index);
}

/// The runtime's 64-bit value or a number.
std::int64_t HandleArg(Stack& stack, int index) {
    if (!stack.IsInt64(index)) {
        stack.RequireType(index, Type::Number);
    }
    return stack.Get<std::int64_t>(index);
}

engine::lua::Table TableArg(Stack& stack, int index) {
    stack.RequireType(index, Type::Table);
    return stack.Get<engine::lua::Table>(index);
}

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

/// The main player's avatar from its record: initialised, bound to the table, spawned with the option and
/// team and registered under its handle. Pushes its lookup id.
int CreatePlayer(Stack& stack) {
    stack.RequireCount(5);
    const auto record = stack.Get<engine::Shared<NetWorkUnit::actor_attr>>(1);
    if (!record) {
        throw engine::Error("CreatePlayer needs the player's record");
    }
    IntArg(stack, 2);
    const std::int32_t entity_option = IntArg(stack, 3);
    const std::int32_t team_id = IntArg(stack, 4);
    // Checked before the avatar is made, so that a wrong call leaves no stray node.
    const engine::lua::Table table = TableArg(stack, 5);
    EntityManager& manager = Manager();
    const engine::Handle<Creature> creature = EntityManager::CreatePlayer(*record);
    if (!creature) {
        throw engine::Error("CreatePlayer made no creature");
    }
    const CreaturePtr life = creature->ThisWeakPtr();
    creature->InitWithAttr(record);
    creature->SetLuaTable(table);
    manager.SpawnCreature(*creature, entity_option, team_id);
    if (life.IsVaildSafe()) {
        manager.AddEntity(creature->Handle(), creature);
    }
    stack.Push(creature->objectLookupID());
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
        .Static("CreatePlayer", &CreatePlayer)
        .Static("FindEntity", &FindEntity)
        .Static("FindClosestEntity", &FindClosestEntity)
        .Static("FindClosestEntityByID", &FindClosestEntityByID)
        .Static("DetectEntityInCircle", &DetectEntityInCircle)
        .Static("DetectEntityInRect", &DetectEntityInRect)
        .Static("DetectEntityInFan", &DetectEntityInFan);
}

}  // namespace GameLogic

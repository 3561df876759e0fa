/*
 * Makes NPCs from records filled on the client and hides them when the main player is far away.
 * GenMonsterAttr gives a record its handle, and CreateNPC builds the creature and registers it
 * under that handle both here and in the EntityManager, so RemoveEntity has to clear both. At an
 * interval, FrameStep passes the player's ground position to the ClientEntityAOE of each creature,
 * which switches its node on or off.
 */
#include "entity/client/client_entity_manager.h"

#include <cmath>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/base/time.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/defines/entity_type.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"

namespace GameLogic {

namespace {

// The tag sits above the low 48 bits, which are left to the counter.
constexpr int kClientHandleShift = 48;
constexpr float kCentimetres = 100;

}  // namespace

REGISTER_CLASS(ClientEntityAOE, engine::Component);
REGISTER_CLASS(ClientEntityManager, engine::Component);

void ClientEntityAOE::Describe(engine::Type<ClientEntityAOE>& type) {
    type.Field("visibleRadiu", &ClientEntityAOE::visibleRadiu);
}

// Called from the manager, so it also reaches objects that are switched off. The node is touched
// just when the border is crossed, and at exactly the radius nothing changes. The y of `player` is
// the world z.
void ClientEntityAOE::CheckPosition(engine::Vector2 player) {
    const engine::Vector3 position = GetTransform().Position();
    const float distance = std::hypot(position.x - player.x, position.z - player.y);
    if (posState == PositionState::eInSide && distance > visibleRadiu) {
        GetNode().SetActive(false);
        posState = PositionState::eOutSide;
    } else if (posState == PositionState::eOutSide && distance < visibleRadiu) {
        GetNode().SetActive(true);
        posState = PositionState::eInSide;
    }
}

void ClientEntityManager::Describe(engine::Type<ClientEntityManager>& type) {
    type.Field("mVisibleCheckDeltaTime", &ClientEntityManager::mVisibleCheckDeltaTime)
        .Field("mCheckRadiu", &ClientEntityManager::mCheckRadiu);
}

std::int64_t ClientEntityManager::GenerateClientHandle() {
    ++s_handles;
    return s_handles + (kClientHandleTag << kClientHandleShift);
}

engine::Shared<NetWorkUnit::monster_attr> ClientEntityManager::GenMonsterAttr(const std::string& name,
                                                                              std::int32_t modelID, float x,
                                                                              float y, float direction,
                                                                              std::uint32_t id) {
    const std::int32_t signed_id = engine::Narrow<std::int32_t>(id);
    engine::Shared<NetWorkUnit::monster_attr> record =
        PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    record->set_handle(GenerateClientHandle());
    // Each record uses up two counter values.
    ++s_handles;
    record->set_name(name);
    record->set_type(static_cast<std::int32_t>(ConfigData::eEntityType::TYPE_CLIENTNPC));
    record->set_body(modelID);
    // Stored in whole centimetres, with the rest cut off toward zero: 1.239 becomes 123. The
    // direction below is cut to a whole number without scaling.
    record->set_x(engine::Truncate<std::int32_t>(static_cast<double>(x * kCentimetres)));
    record->set_y(engine::Truncate<std::int32_t>(static_cast<double>(y * kCentimetres)));
    record->set_dir(engine::Truncate<std::int32_t>(direction));
    record->set_id(signed_id);
    return record;
}

// The radius reaches creatures added from now on; those already here keep the copy they got in
// AddEntity.
void ClientEntityManager::Init(float radius, float interval) {
    mCheckRadiu = radius;
    mVisibleCheckDeltaTime = interval;
}

// The record must not be null. Without an EntityManager the creature is still made and kept in
// mEntities, but not spawned. Keep the record's handle for the removal, as the returned lookup id
// does not serve there.
std::int32_t ClientEntityManager::CreateNPC(const engine::Shared<NetWorkUnit::monster_attr>& record) {
    const engine::Handle<Creature> creature = EntityManager::CreateNPC(*record);
    creature->InitWithAttr(record);
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->SpawnCreature(*creature, static_cast<std::int32_t>(ConfigData::eEntityType::TYPE_CLIENTNPC),
                               -1);
    }
    AddEntity(record->handle(), creature);
    return creature->objectLookupID();
}

void ClientEntityManager::AddEntity(std::int64_t handle, const engine::Handle<Creature>& creature) {
    // A pooled creature may still carry the check of an earlier life.
    const engine::Handle<ClientEntityAOE> aoe = creature->GetNode().GetOrAddComponent<ClientEntityAOE>();
    aoe->visibleRadiu = mCheckRadiu;
    // Starts as inside, so the first check beyond the radius hides it. A state of outside left
    // from earlier would keep that check from doing anything.
    aoe->posState = ClientEntityAOE::PositionState::eInSide;
    mEntities[handle] = aoe;
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->AddEntity(handle, creature);
    }
    if (creature) {
        creature->GetTransform().SetParent(&GetTransform(), engine::Placement::KeepLocal);
    }
}

void ClientEntityManager::RemoveEntity(std::int64_t handle, float delay) {
    const auto found = mEntities.find(handle);
    // A handle that was not added here is ignored, so this cannot remove the EntityManager's other
    // entities.
    if (found == mEntities.end()) {
        return;
    }
    // Erased before the manager is called, so a nested call for the same handle finds nothing and
    // returns.
    mEntities.erase(found);
    if (const engine::Handle<EntityManager> manager = EntityManager::Instance()) {
        manager->RemoveEntity(handle, delay);
    }
}

void ClientEntityManager::RemoveAllEntity() {
    // RemoveEntity erases from mEntities, which would break a loop running over the map itself. A
    // handle that has gone in the meantime is simply skipped.
    std::vector<std::int64_t> handles;
    handles.reserve(mEntities.size());
    for (const auto& [handle, aoe] : mEntities) {
        handles.push_back(handle);
    }
    for (const std::int64_t handle : handles) {
        RemoveEntity(handle, 0);
    }
    mEntities.clear();
}

void ClientEntityManager::FrameStep() {
    const engine::Handle<EntityManager> manager = EntityManager::Instance();
    const std::optional<std::int64_t> main = manager ? manager->MainPlayerHandle() : std::nullopt;
    if (!main) {
        return;
    }
    // The clock runs just while there is a main player. With an interval of 0.5 and frames of 0.2
    // s, the check comes in the third frame, at 0.6, and the clock restarts from 0.
    mCheckTime += engine::Time::Delta();
    if (mCheckTime <= mVisibleCheckDeltaTime) {
        return;
    }
    // Reset before the player is looked up, so if the creature is not found, the next try waits a
    // full interval.
    mCheckTime = 0;
    const Creature* main_player = manager->Entities().Find(*main);
    if (!main_player) {
        return;
    }
    const engine::Vector3 player = main_player->GetPosition3D();
    // Showing an object runs its hooks, which may reach a script that removes client entities.
    std::vector<engine::Handle<ClientEntityAOE>> checks;
    checks.reserve(mEntities.size());
    for (const auto& [handle, aoe] : mEntities) {
        checks.push_back(aoe);
    }
    for (const engine::Handle<ClientEntityAOE>& aoe : checks) {
        // An earlier check in this loop may have led to the destruction of this one.
        if (aoe) {
            aoe->CheckPosition({player.x, player.z});
        }
    }
}

}  // namespace GameLogic

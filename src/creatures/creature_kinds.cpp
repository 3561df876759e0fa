// The kinds that the entity manager makes of the server's records, and the ones that the entity pool keeps.

#include "creatures/drops/drop_object.h"
#include "creatures/monsters/monster.h"
#include "creatures/npcs/npc_base.h"
#include "creatures/objects/collectable_creature.h"
#include "creatures/objects/map_object.h"
#include "creatures/objects/scene_trap.h"
#include "creatures/pets/pet.h"
#include "creatures/players/other_player.h"
#include "creatures/players/player_avatar.h"
#include "engine/scene/node.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/entity_pool.h"

namespace GameLogic {

namespace {

using PoolSystem::EntityPool;

/// The pool of the creatures that the main player summons.
constexpr int kSummonPoolID = 24;

// Makes a fresh node named after the class and puts the component on it. The record is not read;
// the parameter is there so that the function can be given to SetKindMaker as it stands.
template <class Kind>
engine::Handle<Creature> MakeNew(const NetWorkUnit::entity_attr& /*record*/) {
    return engine::Node::Create(engine::BareClassName(typeid(Kind)))->AddComponent<Kind>();
}

// The pool must have been registered for the same Kind and id, as RegisterKinds does for Monster
// and Summon before it sets their makers.
template <class Kind>
engine::Handle<Creature> FromPool(int pool_id) {
    return EntityPool::CreateEntity<Kind>(pool_id);
}

bool RegisterKinds() {
    EntityPool::RegisterKind<Monster>(Monster::Monster_PoolID);
    EntityPool::RegisterKind<Summon>(kSummonPoolID);
    // NPCs need a maker of their own because the default animation is set to 0 before the entity
    // manager receives the creature.
    EntityManager::SetKindMaker(eCreatureKind::NPC, [](const NetWorkUnit::entity_attr& record) {
        const engine::Handle<Creature> npc = MakeNew<NPC>(record);
        npc->SetDefaultAnimID(0);
        return npc;
    });
    EntityManager::SetKindMaker(eCreatureKind::Monster, [](const NetWorkUnit::entity_attr& /*record*/) {
        return FromPool<Monster>(Monster::Monster_PoolID);
    });
    EntityManager::SetKindMaker(eCreatureKind::HumanMonster, &MakeNew<HumanMonster>);
    // Summons have their own pool, so a despawned summon and a despawned monster are not mixed up
    // when one is reused.
    EntityManager::SetKindMaker(eCreatureKind::Summon, [](const NetWorkUnit::entity_attr& /*record*/) {
        return FromPool<Summon>(kSummonPoolID);
    });
    EntityManager::SetKindMaker(eCreatureKind::Player, &MakeNew<PlayerAvatar>);
    EntityManager::SetPooledKind<OtherPlayer>(eCreatureKind::OtherPlayer);
    EntityManager::SetKindMaker(eCreatureKind::PlayerPet, &MakeNew<PlayerPet>);
    EntityManager::SetPooledKind<OtherPet>(eCreatureKind::OtherPet);
    EntityManager::SetPooledKind<DropObject>(eCreatureKind::DropObject);
    // Traps are made ahead in the pool, but destroyed when they despawn.
    EntityManager::SetPooledKind<SceneTrap>(eCreatureKind::SceneTrap);
    EntityManager::SetKindMaker(eCreatureKind::MapObject, &MakeNew<MapObject>);
    EntityManager::SetKindMaker(eCreatureKind::CollectableCreature, &MakeNew<CollectableCreature>);
    return true;
}

// Initialising this constant is what runs the registration, during static initialisation. Nothing
// reads the value, and RegisterKinds returns true just to have something to store.
[[maybe_unused]] const bool kKindsRegistered = RegisterKinds();

}  // namespace

}  // namespace GameLogic

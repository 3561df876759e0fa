/*
 * Sets up an entity manager once per process and fills it with a grid of creatures. The
 * constructor makes the manager and what it stands on; Populate then clears what stood before and
 * calls Spawn for each cell. Spawn leaves m_count alone, so that field holds the last count
 * populated, not the number of creatures alive.
 */
#include "world.h"

#include <cmath>

#include "core/loop/manager_root.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "game.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "support/engine/bundle_builder.h"
#include "support/game/table_builder.h"

namespace tolvane::bench {

namespace {

using ConfigData::eEntityType;
using GameLogic::Creature;
using GameLogic::EntityManager;

/// It parks at once when removed, so that every removal gives the next spawn its creature back.
class BareCreature : public Creature {
public:
    // The empty overrides leave out the base class's work at these steps, so a spawn carries none
    // of its cost.
    void CreateHUD() override {}
    void InitComponents(std::int32_t, bool, bool) override {}
    void SetCampValue(std::uint32_t) override {}
    void DespawnSelf(float /*delay*/) override { DespawnSelfImmediate(); }
};

REGISTER_CLASS(BareCreature, Creature);

}  // namespace

World& World::Get() {
    static World world;
    return world;
}

World::World() {
    Folders();
    if (!GameCore::ManagerRoot::WasCreated()) {
        GameCore::ManagerRoot::Create();
    }
    support::WriteTable("entityscriptoptions", R"([
        {"id": 0, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 1},
        {"id": 1, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 1}])");
    const auto pools = engine::Node::Create("#Pools");
    pools->AddComponent<PoolSystem::EntityPool>();
    pools->AddComponent<PoolSystem::ContainerObjectPoolManager>();
    // Made as the loading scene makes the real one, with the plane that the main player's taps hit.
    const engine::Handle<engine::Node> node = support::Instantiate(R"({
        "name": "#EntityManager",
        "components": [{"type": "EntityManager", "m_inputMainPlane": "#plane@BoxCollider"}],
        "children": [{"name": "MainPlayerPlane", "id": "plane", "layer": "TouchGroundLayer",
                      "components": [{"type": "BoxCollider", "size": [2000, 0.01, 2000]}]}]})");
    manager = node->GetComponent<EntityManager>();
    // Comes before the first Spawn, which gets its creature from CreateMonster.
    EntityManager::SetPooledKind<BareCreature>(GameLogic::eCreatureKind::Monster);
}

void World::Populate(int count) {
    // The same count again keeps the creatures as they are, moved or changed since or not.
    if (m_count == count) {
        return;
    }
    manager->KillAllEntities();
    // The creatures of the last world are parked; a world of another count stands without them, as a map
    // of that many does.
    PoolSystem::EntityPool::Instance()->ClearTransform();
    RunFrame();
    // The smallest square that holds them: 10 creatures give a side of 4, with rows of 4, 4 and 2.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        const engine::Handle<Creature> creature = Spawn(kFirst + i, eEntityType::TYPE_OTHER_PLAYER);
        // With a side of 4 both indices run from -2 to 1, so creature 0 stands at x = -3, z = -3
        // and creature 9 at x = -1.5, z = 0.
        const int column = i % side - side / 2;
        const int row = i / side - side / 2;
        creature->ThisTransform().SetPosition(
            {static_cast<float>(column) * kSpacing, 0, static_cast<float>(row) * kSpacing});
        creature->SetCollider2DFlag(kCollisionFlag);
    }
    m_count = count;
}

// Sets no position, so the caller places the creature. One pooled record serves both the creation
// and the registration.
engine::Handle<Creature> World::Spawn(std::int64_t handle, eEntityType type) const {
    const auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
    record->set_handle(handle);
    record->set_type(static_cast<int>(type));
    const engine::Handle<Creature> creature = EntityManager::CreateMonster(*record);
    manager->SpawnAndAddCreature(creature, record, 0, -1);
    return creature;
}

}  // namespace tolvane::bench

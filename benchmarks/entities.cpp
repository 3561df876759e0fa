// The entity manager's work on a busy map. "entity-spawn": a creature is made from a server record, spawned
// through its steps, registered and removed, among 2,000 live creatures against among 20. "entity-queries": a
// fan hit test around a creature among 2,000, against a plain loop over their positions with the same fan.

#include <algorithm>
#include <map>
#include <vector>

#include "core/loop/manager_root.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "entity/shapes/hit_shapes.h"
#include "figure.h"
#include "game.h"
#include "net/attributes/entity_attr.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/keyed_pools/entity_pool.h"
#include "support/game/game_fixture.h"
#include "support/game/table_builder.h"

namespace tolvane::bench {
namespace {

using ConfigData::eEntityType;
using GameLogic::Creature;
using GameLogic::EntityManager;

constexpr int kMany = 2'000;
constexpr int kFew = 20;
constexpr std::int32_t kFanMask = 0b10;
constexpr float kFanRadius = 10;
constexpr float kFanAngle = 60;
/// Creatures stand on a square grid this many metres apart, centred on the origin. The caster is the first,
/// at a corner, and looks along the grid's edge.
constexpr float kSpacing = 1.5f;

/// A creature kind with no model: what is measured is the manager's part. It parks at once when removed, so
/// that every removal gives the next spawn its creature back.
class BareCreature : public Creature {
public:
    void CreateHUD() override {}
    void InitComponents(std::int32_t, bool, bool) override {}
    void SetCampValue(std::uint32_t) override {}
    void DespawnSelf(float /*delay*/) override { DespawnSelfImmediate(); }
};

REGISTER_CLASS(BareCreature, Creature);

/// The entity manager and its pools, with a world per count of live creatures; only one world is registered
/// at a time.
class World {
public:
    static World& Get() {
        static World world;
        return world;
    }

    /// Registers `count` creatures of the other-player type on a grid, the caster first, and forgets any
    /// earlier world.
    void Populate(int count) {
        if (m_count == count) {
            return;
        }
        manager->KillAllEntities();
        RunFrame();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            const engine::Handle<Creature> creature = Spawn(kCaster + i, eEntityType::TYPE_OTHER_PLAYER);
            const int column = i % side - side / 2;
            const int row = i / side - side / 2;
            creature->ThisTransform().SetPosition(
                {static_cast<float>(column) * kSpacing, 0, static_cast<float>(row) * kSpacing});
            creature->SetCollider2DFlag(kFanMask);
        }
        m_count = count;
    }

    engine::Handle<Creature> Spawn(std::int64_t handle, eEntityType type) const {
        const auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        const engine::Handle<Creature> creature = EntityManager::CreateMonster(*record);
        manager->SpawnAndAddCreature(creature, record, 0, -1);
        return creature;
    }

    static constexpr std::int64_t kCaster = 1'000;
    static constexpr std::int64_t kVisitor = 1;
    engine::Handle<EntityManager> manager;

private:
    World() {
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
        manager = engine::Node::Create("#EntityManager")->AddComponent<EntityManager>();
        EntityManager::SetPooledKind<BareCreature>(GameLogic::eCreatureKind::Monster);
    }

    int m_count = 0;
};

void SpawnAndRemove(benchmark::State& state, int live) {
    World& world = World::Get();
    world.Populate(live);
    for (auto _ : state) {
        const engine::Handle<Creature> visitor = world.Spawn(World::kVisitor, eEntityType::TYPE_MONSTER);
        world.manager->RemoveEntity(World::kVisitor, 0);
        if (visitor->GetNode().ActiveSelf()) {
            state.SkipWithError("the removed creature was not parked");
            break;
        }
    }
}

void AmongMany(benchmark::State& state) {
    SpawnAndRemove(state, kMany);
}

void AmongFew(benchmark::State& state) {
    SpawnAndRemove(state, kFew);
}

void FanHitTest(benchmark::State& state) {
    World& world = World::Get();
    world.Populate(kMany);
    std::vector<GameLogic::CollideInfo> hits;
    hits.reserve(kMany);
    for (auto _ : state) {
        hits.clear();
        world.manager->DetectEntityInFan(World::kCaster, kFanMask, kFanRadius, kFanAngle, true, true, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}

/// The same fan over a plain array of positions and radii, with the hits sorted by distance.
void PlainFanLoop(benchmark::State& state) {
    World& world = World::Get();
    world.Populate(kMany);
    struct Standing {
        engine::Vector3 position;
        float radius;
    };
    std::vector<Standing> standing;
    world.manager->Entities().ForEach([&](std::int64_t handle, const engine::Handle<Creature>& creature) {
        if (handle != World::kCaster) {
            standing.push_back({creature->GetPosition3D(), creature->RadiusForSkillCollision()});
        }
    });
    const Creature& caster = *world.manager->Entities().Find(World::kCaster);
    struct Hit {
        int index;
        float angle;
        float distance;
    };
    std::vector<Hit> hits;
    hits.reserve(kMany);
    for (auto _ : state) {
        hits.clear();
        GameLogic::Fan fan;
        fan.Setup(caster.GetPosition3D(), caster.ThisTransform().Forward(), kFanRadius, kFanAngle);
        for (int i = 0; i < static_cast<int>(standing.size()); ++i) {
            float angle = 0;
            float distance = 0;
            const Standing& one = standing[i];
            const bool hit = one.radius > 0 ? fan.IntersectCircle(one.position, one.radius, angle, distance)
                                            : fan.Intersect(one.position, angle, distance);
            if (hit) {
                hits.push_back({i, angle, distance});
            }
        }
        std::ranges::sort(hits, {}, &Hit::distance);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}

}  // namespace

TOLVANE_FIGURE("entity-spawn", 1.5, AmongMany, AmongFew);
TOLVANE_FIGURE("entity-queries", 2, FanHitTest, PlainFanLoop);

}  // namespace tolvane::bench

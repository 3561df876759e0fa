// The entity manager's work on a busy map. "entity-spawn": a creature is made from a server record, spawned
// through its steps, registered and removed, among 2,000 live creatures against among 20. "entity-queries": a
// fan hit test around a creature among 2,000, against a plain loop over their positions with the same fan,
// which turns away by the squared distance what is out of the fan's reach before it tests the angle. Both
// sides record the hits they found.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "entity/shapes/hit_shapes.h"
#include "figure.h"
#include "world.h"

namespace tolvane::bench {
namespace {

using ConfigData::eEntityType;
using GameLogic::Creature;

constexpr int kMany = 2'000;
constexpr int kFew = 20;
constexpr std::int64_t kCaster = World::kFirst;
/// The hits as the figure's work: their count, and a checksum of their handles in the order of the handles,
/// since creatures at one distance may come in either order.
void RecordHits(std::vector<std::int64_t> handles) {
    std::ranges::sort(handles);
    Checksum checksum;
    for (const std::int64_t handle : handles) {
        checksum.Add(handle);
    }
    RecordWork(handles.size(), checksum.Value());
}

/// Takes no part in the world's grid.
constexpr std::int64_t kVisitor = 1;
constexpr float kFanRadius = 10;
constexpr float kFanAngle = 60;

void SpawnAndRemove(benchmark::State& state, int live) {
    World& world = World::Get();
    world.Populate(live);
    for (auto _ : state) {
        const engine::Handle<Creature> visitor = world.Spawn(kVisitor, eEntityType::TYPE_MONSTER);
        world.manager->RemoveEntity(kVisitor, 0);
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
        world.manager->DetectEntityInFan(kCaster, World::kCollisionFlag, kFanRadius, kFanAngle, true, true,
                                         hits);
        benchmark::DoNotOptimize(hits.data());
    }
    std::vector<std::int64_t> handles;
    for (const GameLogic::CollideInfo& hit : hits) {
        handles.push_back(hit.entity->Handle());
    }
    RecordHits(handles);
}

/// The same fan over a plain array of handles, positions and radii, with the hits sorted by distance.
void PlainFanLoop(benchmark::State& state) {
    World& world = World::Get();
    world.Populate(kMany);
    struct Standing {
        std::int64_t handle;
        engine::Vector3 position;
        float radius;
    };
    std::vector<Standing> standing;
    world.manager->Entities().ForEach([&](std::int64_t handle, const engine::Handle<Creature>& creature) {
        if (handle != kCaster) {
            standing.push_back({handle, creature->GetPosition3D(), creature->RadiusForSkillCollision()});
        }
    });
    const Creature& caster = *world.manager->Entities().Find(kCaster);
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
        const engine::Vector3 centre = caster.GetPosition3D();
        fan.Setup(centre, caster.ThisTransform().Forward(), kFanRadius, kFanAngle);
        for (int i = 0; i < static_cast<int>(standing.size()); ++i) {
            const Standing& one = standing[i];
            const float dx = one.position.x - centre.x;
            const float dz = one.position.z - centre.z;
            // A hair wider than the reach, which leaves the borderline to the fan's own test.
            const float reach = (kFanRadius + std::max(one.radius, 0.0f)) * 1.001f + 0.001f;
            if (dx * dx + dz * dz > reach * reach) {
                continue;
            }
            float angle = 0;
            float distance = 0;
            const bool hit = one.radius > 0 ? fan.IntersectCircle(one.position, one.radius, angle, distance)
                                            : fan.Intersect(one.position, angle, distance);
            if (hit) {
                hits.push_back({i, angle, distance});
            }
        }
        std::ranges::stable_sort(hits, {}, &Hit::distance);
        benchmark::DoNotOptimize(hits.data());
    }
    std::vector<std::int64_t> handles;
    for (const Hit& hit : hits) {
        handles.push_back(standing[hit.index].handle);
    }
    RecordHits(handles);
}

}  // namespace

TOLVANE_FIGURE("entity-spawn", 1.5, AmongMany, AmongFew);
TOLVANE_FIGURE("entity-queries", 2, FanHitTest, PlainFanLoop);

}  // namespace tolvane::bench

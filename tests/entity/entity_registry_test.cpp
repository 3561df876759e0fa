/*
 * Checks when the entity registry may hand out a cached position, called a probe, for a creature
 * it holds. ForEachProbed passes each visit a probe or null; a move makes the creature's probe
 * stale, and the next walk supplies the new position. The tests stress this link where either end
 * changes: compaction, destruction, growth during a walk, and a creature held twice.
 */
#include "entity/manager/entity_registry.h"

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "world_fixture.h"

namespace GameLogic::testing_world {
namespace {

using testing::ElementsAre;

class RegistryProbes : public WorldFixture {
protected:
    // The creature is in no registry until the test adds it, so the test controls the order of
    // adds, moves and walks.
    static engine::Handle<WorldCreature> Loose(const std::string& name, engine::Vector3 position) {
        const engine::Handle<WorldCreature> creature =
            engine::Node::Create(name)->AddComponent<WorldCreature>();
        creature->ThisTransform().SetPosition(position);
        return creature;
    }

    /// The position that the registry vouches for under `handle`; none when it vouches for nothing.
    static std::optional<engine::Vector3> Vouched(const EntityRegistry& registry, std::int64_t handle) {
        // Copies the position out during the walk. An absent handle and one visited with a null
        // probe both leave this empty.
        std::optional<engine::Vector3> found;
        registry.ForEachProbed(
            [&](std::int64_t each, const engine::Handle<Creature>&, const EntityRegistry::Probe* probe) {
                if (each == handle && probe) {
                    found = probe->position;
                }
            });
        return found;
    }
};

TEST_F(RegistryProbes, ProbesFollowTheirCreaturesThroughCompaction) {
    EntityRegistry registry;
    std::vector<engine::Handle<WorldCreature>> creatures;
    for (int i = 0; i < 100; ++i) {
        creatures.push_back(Loose("creature " + std::to_string(i), {static_cast<float>(i), 0, 0}));
        registry.Add(i, creatures.back());
    }
    // An empty visit is enough to have probes taken, so the removals and the compaction work on
    // existing ones.
    registry.ForEachProbed(
        [](std::int64_t, const engine::Handle<Creature>&, const EntityRegistry::Probe*) {});
    for (int i = 0; i < 70; ++i) {
        registry.Remove(i);
    }
    // Compacts: the survivors' probes move to the front.
    registry.Add(500, Loose("late", {1, 2, 3}));
    // A creature that still reported to its old slot would leave its probe at y = 0 instead of 5.
    for (int i = 70; i < 100; ++i) {
        creatures[i]->ThisTransform().SetPosition({static_cast<float>(i), 5, 0});
    }
    for (int i = 70; i < 100; ++i) {
        EXPECT_EQ(Vouched(registry, i), engine::Vector3(static_cast<float>(i), 5, 0)) << i;
    }
    EXPECT_EQ(Vouched(registry, 500), engine::Vector3(1, 2, 3));
    // A removed creature that moves tells nobody.
    creatures[3]->ThisTransform().SetPosition({9, 9, 9});
    EXPECT_EQ(Vouched(registry, 70), engine::Vector3(70, 5, 0));
}

TEST_F(RegistryProbes, AProbeGoesStaleAtEveryMoveAfterItWasTakenWhateverTheCreatureReadMeanwhile) {
    EntityRegistry registry;
    const engine::Handle<WorldCreature> creature = Loose("walker", {1, 0, 0});
    registry.Add(7, creature);
    // The first round probes at 1, moves to 1.5, reads, and moves to 2, which the second round
    // expects. Halves are exact in float, so the comparisons can be exact.
    for (const float x : {2.0f, 3.0f, 4.0f}) {
        EXPECT_EQ(Vouched(registry, 7), engine::Vector3(x - 1, 0, 0));
        // Reads that keep nothing, between the probe and the moves.
        EXPECT_EQ(creature->GetPosition3D(), engine::Vector3(x - 1, 0, 0));
        creature->ThisTransform().SetPosition({x - 0.5f, 0, 0});
        EXPECT_EQ(creature->Distance2DSqr(engine::Vector3(x - 0.5f, 0, 0)), 0);
        creature->ThisTransform().SetPosition({x, 0, 0});
    }
    EXPECT_EQ(Vouched(registry, 7), engine::Vector3(4, 0, 0));
}

TEST_F(RegistryProbes, ACreatureOutlivesItsRegistryAndOnlyOneRegistryVouchesForIt) {
    const engine::Handle<WorldCreature> creature = Loose("creature", {1, 0, 0});
    {
        // The registry ends with this scope while the creature lives on, so the next move must not
        // reach it.
        EntityRegistry gone;
        gone.Add(1, creature);
        EXPECT_EQ(Vouched(gone, 1), engine::Vector3(1, 0, 0));
    }
    // Moving tells nobody, and the next registry may vouch for it.
    creature->ThisTransform().SetPosition({2, 0, 0});
    EntityRegistry first;
    EntityRegistry second;
    first.Add(1, creature);
    second.Add(1, creature);
    // One creature under two handles: its probe goes to handle 1, and handle 2 is visited with
    // null.
    first.Add(2, creature);
    EXPECT_EQ(Vouched(first, 1), engine::Vector3(2, 0, 0));
    EXPECT_EQ(Vouched(first, 2), std::nullopt);
    // This walk must not take the creature over: first still follows the move to 3.
    EXPECT_EQ(Vouched(second, 1), std::nullopt);
    creature->ThisTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(Vouched(first, 1), engine::Vector3(3, 0, 0));
}

TEST_F(RegistryProbes, AProbedWalkKeepsItsOrderWhileTheVisitAddsAndRemoves) {
    EntityRegistry registry;
    registry.Add(1, Loose("one", {1, 0, 0}));
    registry.Add(2, Loose("two", {2, 0, 0}));
    registry.Add(3, Loose("three", {3, 0, 0}));
    std::vector<std::int64_t> walked;
    std::vector<float> seen;
    registry.ForEachProbed(
        [&](std::int64_t handle, const engine::Handle<Creature>&, const EntityRegistry::Probe* probe) {
            // Handle 2 is removed before its turn and skipped, and the 190 entries added during
            // the first visit are not walked.
            walked.push_back(handle);
            if (handle == 1) {
                registry.Remove(2);
                // Enough to move the entries elsewhere: the probe must not be read from there.
                for (std::int64_t added = 10; added < 200; ++added) {
                    registry.Add(added, Loose("added", {}));
                }
            }
            // Read after the registry has grown, so a probe left in moved storage would show here.
            // A null probe gives -1 and fails the check.
            seen.push_back(probe ? probe->position.x : -1);
        });
    EXPECT_THAT(walked, ElementsAre(1, 3));
    EXPECT_THAT(seen, ElementsAre(1, 3));
}

TEST_F(RegistryProbes, ADestroyedCreatureIsWalkedDeadAndItsLastMovesReachNoRegistry) {
    const engine::Handle<WorldCreature> creature = Loose("creature", {1, 0, 0});
    // Taken before the destruction, because the handle tests as empty afterwards.
    engine::Node& node = creature->GetNode();
    {
        EntityRegistry registry;
        registry.Add(1, creature);
        EXPECT_EQ(Vouched(registry, 1), engine::Vector3(1, 0, 0));
        engine::DestroyNow(engine::Handle<engine::Node>(&node));
        // Becomes true only if the walk still visits the entry and finds its handle empty.
        bool dead = false;
        registry.ForEachProbed([&](std::int64_t, const engine::Handle<Creature>& each,
                                   const EntityRegistry::Probe*) { dead = !each; });
        EXPECT_TRUE(dead);
    }
    // Its memory stays until the frame is over, and the registry it was in is gone.
    node.GetTransform().SetPosition({5, 0, 0});
}

}  // namespace
}  // namespace GameLogic::testing_world

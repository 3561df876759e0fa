/*
 * These tests run the idle state's two target searches on one seeker and check both the returned
 * flag and the target handle left on the seeker. The constructor makes one camp hostile and starts
 * the idle state, which has to happen before a test asks machine 0 for it. Each test then places
 * creatures along the x axis, so a creature's x is also its distance from the seeker.
 */
#include <gmock/gmock.h>

#include "ai_fixture.h"
#include "control/ai/ai_state.h"
#include "entity/defines/entity_defines.h"

namespace GameState::AI::testing_ai {
namespace {

using ConfigData::EntityDefines;

constexpr std::uint32_t kSeekerCamp = 0x40000000u;
// Bit 31: the camp that does not fit a signed word.
constexpr std::uint32_t kEnemyCamp = 0x80000000u;
constexpr std::uint32_t kOtherCamp = 0x20000000u;

/// A seeker at the origin with an aware range of 10 m; enemies by configuration id.
class AITargetSearch : public AIFixture {
protected:
    AITargetSearch() {
        EntityDefines::DefineEntityEnemyCamp(kSeekerCamp, kEnemyCamp);
        seeker = Make(1);
        seeker->SetCampValue(kSeekerCamp);
        StartIdle(*seeker);
        seeker->Machine(0).AverageAwareRange = 10;
    }

    engine::Handle<AICreature> Add(std::int64_t handle, float x, int id, std::uint32_t camp = kEnemyCamp) {
        const engine::Handle<AICreature> creature = Make(handle, {x, 0, 0}, kType, id);
        creature->SetCampValue(camp);
        return creature;
    }

    AIState& Idle() const { return seeker->Machine(0).State("idle"); }
    std::int64_t Target() const { return seeker->CurrentTargetHandle(); }

    engine::Handle<AICreature> seeker;
};

TEST_F(AITargetSearch, TheNearestAttackableEnemyInRangeBecomesTheTarget) {
    // Handle 2 at 1 m is of a camp not declared hostile, 3 at 3 m is dead and 6 at 12 m lies
    // beyond the range of 10. That leaves 4 at 4 m and 5 at 6 m, so 4 wins although 5 is the
    // current target.
    Add(2, 1, 0, kOtherCamp);
    Add(3, 3, 0)->dead = true;
    Add(4, 4, 0);
    const engine::Handle<AICreature> far = Add(5, 6, 0);
    Add(6, 12, 0);
    // The current target earns no preference here.
    seeker->SetCurrentTarget(far, false);
    EXPECT_TRUE(Idle().AwareEnemyInRange());
    EXPECT_EQ(Target(), 4);
}

TEST_F(AITargetSearch, PreferredEntitiesComeFirstAndSeekingOnlyThemFindsNoOther) {
    Add(4, 2, 40);
    Add(5, 8, 50);
    seeker->SetPreferedTargetID({50});
    EXPECT_TRUE(Idle().AwareEnemyInRange());
    EXPECT_EQ(Target(), 5);

    seeker->SetCurrentTarget(0, false);
    // No creature has configuration id 99, so with the switch on even the enemy 2 m away is passed
    // over.
    seeker->SetPreferedTargetID({99});
    seeker->SetSeekOnlyPreferedTarget(true);
    EXPECT_FALSE(Idle().AwareEnemyInRange());
    EXPECT_EQ(Target(), 0);

    // Without a preferred list the switch does nothing.
    seeker->SetPreferedTargetID({});
    EXPECT_TRUE(Idle().AwareEnemyInRange());
    EXPECT_EQ(Target(), 4);
}

TEST_F(AITargetSearch, ACampWithoutEnemiesFindsNothing) {
    Add(4, 2, 0);
    seeker->SetCampValue(kOtherCamp);
    EXPECT_FALSE(Idle().AwareEnemyInRange());
    EXPECT_FALSE(Idle().AwareEnemyAroundRadius(4, 5));
}

TEST_F(AITargetSearch, AroundAnotherCreatureItsNeighbourIsTakenElseThatCreatureItself) {
    Add(4, 20, 0);
    EXPECT_TRUE(Idle().AwareEnemyAroundRadius(4, 3));
    EXPECT_EQ(Target(), 4);

    // Seen from handle 4 at x = 20, handle 6 is nearer (1 m) but not hostile, so 5 at 2 m is
    // taken. Both lie outside the seeker's own range of 10.
    Add(5, 22, 0);
    Add(6, 21, 0, kOtherCamp);
    EXPECT_TRUE(Idle().AwareEnemyAroundRadius(4, 3));
    EXPECT_EQ(Target(), 5);
    EXPECT_FALSE(Idle().AwareEnemyAroundRadius(77, 3));
}

}  // namespace
}  // namespace GameState::AI::testing_ai

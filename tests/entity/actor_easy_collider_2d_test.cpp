#include "entity/collider/actor_easy_collider_2d.h"

#include <cmath>
#include <functional>

#include <gmock/gmock.h>

#include "support/engine/nav_builder.h"
#include "world_fixture.h"

namespace GameLogic::testing_world {
namespace {

using ConfigData::eEntityType;
using testing::ElementsAre;
using testing::IsEmpty;

class ColliderTest : public WorldFixture {
protected:
    ColliderTest() {
        caster = Add(1, eEntityType::TYPE_OTHER_PLAYER);
        caster->SetCollider2DFlag(0);
    }

    /// Hits of a circle of radius 10 around the caster.
    std::vector<CollideInfo> Circle(std::int32_t sortType, std::int32_t targetMax) {
        const engine::Handle<ActorEasyCollider2D> collider = caster->InitActorEasyCollider2D();
        collider->SetCircleCollider({0, 0, 0}, 10);
        std::vector<CollideInfo> hits;
        collider->DoCollide(ColliderType::eCircle, kMask, sortType, hits, true, true, targetMax);
        return hits;
    }

    engine::Handle<WorldCreature> caster;
};

TEST_F(ColliderTest, ASwitchPriorityQueryKeepsTheHighestPriorityNearestFirstWithinItsCap) {
    // Collected as 3, 5 far, 5 near.
    Add(2, eEntityType::TYPE_MONSTER, {1, 0, 0})->priority = 3;
    Add(3, eEntityType::TYPE_MONSTER, {4, 0, 0})->priority = 5;
    Add(4, eEntityType::TYPE_MONSTER, {2, 0, 0})->priority = 5;
    const struct {
        std::int32_t targetMax;
        std::vector<std::int64_t> kept;
    } cases[] = {{10, {4, 3}}, {2, {4, 3}}, {1, {4}}, {-1, {4, 3, 2}}};
    for (const auto& each : cases) {
        EXPECT_EQ(Handles(Circle(ActorEasyCollider2D::kSortBySwitchPriority, each.targetMax)), each.kept)
            << "targetMax " << each.targetMax;
    }
}

TEST_F(ColliderTest, ByDistanceTheCurrentTargetComesFirstAtZeroAndUnsortedKeepsTheRegistryOrderCut) {
    Add(2, eEntityType::TYPE_MONSTER, {3, 0, 0});
    Add(3, eEntityType::TYPE_MONSTER, {1, 0, 0});
    Add(4, eEntityType::TYPE_MONSTER, {2, 0, 0});
    EXPECT_THAT(Handles(Circle(ActorEasyCollider2D::kSortByDistance, -1)), ElementsAre(3, 4, 2));

    caster->target = 2;
    const std::vector<CollideInfo> targeted = Circle(ActorEasyCollider2D::kSortByDistance, -1);
    EXPECT_THAT(Handles(targeted), ElementsAre(2, 3, 4));
    EXPECT_EQ(targeted[0].distance, 0);

    EXPECT_THAT(Handles(Circle(0, 2)), ElementsAre(2, 3));
}

TEST_F(ColliderTest, AQueryInTheFrameTheColliderWasAddedHasItsCasterAndAppendsToTheCallersList) {
    Add(2, eEntityType::TYPE_MONSTER, {1, 0, 0});
    // No frame has run since the collider was added, so it has not started.
    const engine::Handle<ActorEasyCollider2D> collider = caster->InitActorEasyCollider2D();
    EXPECT_EQ(collider->Caster(), engine::Handle<Creature>(caster));

    collider->SetCircleCollider({0, 5, 0}, 2);
    std::vector<CollideInfo> hits;
    collider->DoCollide(ColliderType::eCircle, kMask, 0, hits, true, true, -1);
    collider->DoCollide(ColliderType::eCircle, kMask, 0, hits, true, true, -1);
    ASSERT_THAT(Handles(hits), ElementsAre(2, 2));
    // Only the ground plane counts for the shape: 1 m from the centre.
    EXPECT_EQ(hits[0].distance, 1);
    // A shape never set up hits nothing.
    collider->DoCollide(ColliderType::eFan, kMask, 0, hits, true, true, -1);
    EXPECT_EQ(hits.size(), 2u);
}

TEST_F(ColliderTest, AFanHitsCirclesThatReachItsArcAndAsksTheOtherConditionsOnlyOfThoseItHits) {
    // The caster looks along +z; each creature is 0.5 m across its collision radius.
    const struct {
        std::int64_t handle;
        engine::Vector3 position;
    } standing[] = {
        {2, {0, 0, 5.4f}},   // its circle reaches into the arc
        {3, {0, 0, 5.6f}},   // just out of reach
        {4, {0, 0, -2}},     // behind the apex
        {5, {3, 0, 3}},      // on the fan's edge
        {6, {0, 100, 2}},    // inside the shape, far above the caster
        {7, {0, 0, 3}},      // inside the shape, not selectable
        {8, {-3.5f, 0, 3}},  // outside the edge, its circle over it
    };
    for (const auto& each : standing) {
        const engine::Handle<WorldCreature> creature =
            Add(each.handle, eEntityType::TYPE_MONSTER, each.position);
        if (each.handle == 7) {
            creature->SetIsSelectable(false);
        }
    }

    const engine::Handle<ActorEasyCollider2D> collider = caster->InitActorEasyCollider2D();
    collider->SetFanColliderForward({0, 0, 0}, 5, 90);
    std::vector<CollideInfo> hits;
    collider->DoCollide(ColliderType::eFan, kMask, ActorEasyCollider2D::kSortByDistance, hits, true, true,
                        -1);
    ASSERT_THAT(Handles(hits), ElementsAre(5, 8, 2));
    EXPECT_FLOAT_EQ(hits[0].distance, std::sqrt(18.0f));
    EXPECT_FLOAT_EQ(hits[2].distance, 5.4f);
}

TEST_F(ColliderTest, AQueryFindsACreatureAsItIsNowWhateverChangedSinceTheLastQuery) {
    const engine::Handle<engine::Node> folder = engine::Node::Create("folder");
    const engine::Handle<engine::Node> aside = engine::Node::Create("aside");
    aside->GetTransform().SetPosition({-15, 0, 0});
    const engine::Handle<engine::Node> marker = engine::Node::Create("marker");
    marker->GetTransform().SetPosition({5, 0, 0});
    const struct {
        const char* change;
        std::function<void(WorldCreature&)> before;
        std::function<void(WorldCreature&)> change_it;
    } cases[] = {
        {"moved", {}, [](WorldCreature& c) { c.ThisTransform().SetPosition({5, 0, 0}); }},
        {"its parent moved", [&](WorldCreature& c) { c.GetNode().SetParent(folder); },
         [&](WorldCreature&) { folder->GetTransform().SetPosition({-15, 0, 0}); }},
        {"moved to another parent",
         {},
         [&](WorldCreature& c) { c.GetNode().SetParent(aside, engine::Placement::KeepLocal); }},
        {"grew", {}, [](WorldCreature& c) { c.SetRadiusForSkillCollision(11); }},
        {"took the mask",
         [](WorldCreature& c) {
             c.SetCollider2DFlag(0);
             c.ThisTransform().SetPosition({5, 0, 0});
         },
         [](WorldCreature& c) { c.SetCollider2DFlag(kMask); }},
        {"is placed by another node",
         {},
         [&](WorldCreature& c) { c.SetThisTransform(&marker->GetTransform()); }},
    };
    std::int64_t handle = 10;
    for (const auto& each : cases) {
        const engine::Handle<WorldCreature> creature = Add(++handle, eEntityType::TYPE_MONSTER, {20, 0, 0});
        if (each.before) {
            each.before(*creature);
        }
        EXPECT_THAT(Handles(Circle(0, -1)), IsEmpty()) << each.change;
        each.change_it(*creature);
        EXPECT_THAT(Handles(Circle(0, -1)), ElementsAre(handle)) << each.change;
        creature->SetCollider2DFlag(0);
    }

    // A creature placed by another node follows that node's moves.
    const engine::Handle<WorldCreature> follower = Add(++handle, eEntityType::TYPE_MONSTER, {20, 0, 0});
    follower->SetThisTransform(&marker->GetTransform());
    EXPECT_THAT(Handles(Circle(0, -1)), ElementsAre(handle));
    marker->GetTransform().SetPosition({30, 0, 0});
    EXPECT_THAT(Handles(Circle(0, -1)), IsEmpty());
}

TEST_F(ColliderTest, ARectangleReachesAheadOfTheWayTheCasterFacesAndASingleTestAsksOnlyTheMask) {
    // Facing +x from (10, 0, 10): ahead is +x, and +z lies to its left.
    caster->ThisTransform().SetPosition({10, 0, 10});
    caster->SetDir(90);
    Add(2, eEntityType::TYPE_MONSTER, {13, 0, 10});     // 3 m ahead
    Add(3, eEntityType::TYPE_MONSTER, {10, 0, 13});     // 3 m to the left
    Add(4, eEntityType::TYPE_MONSTER, {8, 0, 10});      // 2 m behind
    Add(5, eEntityType::TYPE_MONSTER, {14.2f, 0, 10});  // its circle just over the far edge
    const engine::Handle<WorldCreature> hidden = Add(6, eEntityType::TYPE_MONSTER, {11, 0, 10});
    hidden->SetIsSelectable(false);
    const engine::Handle<WorldCreature> unmasked = Add(7, eEntityType::TYPE_MONSTER, {12, 0, 10});
    unmasked->SetCollider2DFlag(0b1);

    const engine::Handle<ActorEasyCollider2D> collider = caster->InitActorEasyCollider2D();
    collider->SetRectangleForward({10, 0, 10}, 2, 4);
    std::vector<CollideInfo> hits;
    collider->DoCollide(ColliderType::eRect, kMask, 0, hits, true, true, -1);
    EXPECT_THAT(Handles(hits), ElementsAre(2, 5));

    EXPECT_TRUE(collider->TestCollide(ColliderType::eRect, *hidden));
    EXPECT_FALSE(collider->TestCollide(ColliderType::eRect, *unmasked));
    EXPECT_FALSE(collider->TestCollide(ColliderType::eNone, *hidden));
}

TEST_F(ColliderTest, TheEvadeSearchAnswersTheFirstWalkableCandidateAndFalseWhenThereIsNone) {
    const engine::Handle<WorldCreature> target = Add(2, eEntityType::TYPE_MONSTER, {1, 0, 0});
    target->SetRadiusForSkillCollision(0.4f);
    const engine::Handle<ActorEasyCollider2D> collider = caster->InitActorEasyCollider2D();
    collider->SetCircleCollider({0, 0, 0}, 2);
    collider->SetRectangleForward({0, 0, 0}, 2, 4);

    // No ground to walk on: nothing is found, and the position is left alone.
    Evade evade{{7, 7, 7}};
    EXPECT_FALSE(collider->GetOutOfCollide(ColliderType::eCircle, *target, evade));
    EXPECT_FALSE(collider->GetOutOfCollide(ColliderType::eRect, *target, evade));
    EXPECT_EQ(evade.Pos, engine::Vector3(7, 7, 7));

    // Ground that ends at x = 2: the circle's first candidate (3, 0) lies off it, the second (-2, 0) on it.
    support::AddNavSurface(support::NavGeometry().Floor({-10, -10}, {2, 10}).Bake());
    EXPECT_TRUE(collider->GetOutOfCircle(*target, evade));
    EXPECT_NEAR(evade.Pos.x, -2, 1e-4);
    EXPECT_NEAR(evade.Pos.z, 0, 1e-4);
    EXPECT_FALSE(collider->GetOutOfCollide(ColliderType::eNone, *target, evade));
}

TEST_F(ColliderTest, AFanIsLeftSidewaysNearItsApexAndOtherwiseOutwardThenAcross) {
    const engine::Handle<ActorEasyCollider2D> collider = caster->InitActorEasyCollider2D();
    // Looking along +z, radius 4, a quarter turn wide; the fan's right is +x.
    collider->SetFanColliderForward({0, 0, 0}, 4, 90);
    const engine::Handle<WorldCreature> far = Add(2, eEntityType::TYPE_MONSTER, {0, 0, 3});
    const engine::Handle<WorldCreature> near = Add(3, eEntityType::TYPE_MONSTER, {-0.5f, 0, 1});
    far->SetRadiusForSkillCollision(0.4f);
    near->SetRadiusForSkillCollision(0.4f);

    Evade evade{{7, 7, 7}};
    EXPECT_FALSE(collider->GetOutOfCollide(ColliderType::eFan, *far, evade)) << "no ground at all";
    EXPECT_EQ(evade.Pos, engine::Vector3(7, 7, 7));

    // Ground up to x = 2 and z = 4: outward (0, 5) and to the right (5, 3) lie off it, to the left (-5, 3) on
    // it.
    support::AddNavSurface(support::NavGeometry().Floor({-10, -10}, {2, 4}).Bake());
    EXPECT_TRUE(collider->GetOutOfCollide(ColliderType::eFan, *far, evade));
    EXPECT_NEAR(evade.Pos.x, -5, 1e-4);
    EXPECT_NEAR(evade.Pos.z, 3, 1e-4);
    // Near the apex, on its left: one clearance (2.5 radii) further left.
    EXPECT_TRUE(collider->GetOutOfFan(*near, evade));
    EXPECT_NEAR(evade.Pos.x, -1.5f, 1e-4);
    EXPECT_NEAR(evade.Pos.z, 1, 1e-4);
}

}  // namespace
}  // namespace GameLogic::testing_world

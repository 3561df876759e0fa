/*
 * Checks the casts and surroundings queries a creature makes in the physics scene, then the punch
 * that shakes its model. The query tests put small boxes at measured distances from a sphere-like
 * capsule, so expected results follow from radius, box size and a stopping offset of 1. A forward
 * cast that meets nothing leaves x and z as they were, so the tests preset them to values no hit
 * would give. The punch tests read the model root's local position in mid-swing and again after it
 * has settled.
 */
#include <gmock/gmock.h>

#include "actor/model/actor.h"
#include "creature_fixture.h"
#include "engine/math/vector.h"
#include "scene/loading/scene_default.h"
#include "script/facades/option_interface.h"
#include "support/engine/frames.h"

namespace GameLogic::testing_creatures {
namespace {

class CreatureQueries : public CreatureFixture {
protected:
    /// A creature at the origin whose query sphere is its capsule of radius 0.2 around its position.
    engine::Handle<TestCreature> Slim() {
        // A height of twice the radius, 0.4 = 2 x 0.2, leaves no straight section, so the capsule
        // is a sphere around the position.
        const auto creature = Spawn();
        creature->GetNode().SetLayer(SceneMap::SceneDefault::LAYER_ACTOR);
        const auto capsule = creature->InitCharacterController();
        capsule->SetCenter({0, 0, 0});
        capsule->SetRadius(0.2f);
        capsule->SetHeight(0.4f);
        return creature;
    }

    // The box is centred on the position, so with the default size its faces lie 0.1 to either
    // side.
    static engine::Handle<engine::BoxCollider> Box(engine::Vector3 position, int layer, float size = 0.2f) {
        const auto node = engine::Node::Create("box");
        node->SetLayer(layer);
        node->GetTransform().SetPosition(position);
        const auto box = node->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vector3(size));
        return box;
    }
    static engine::Handle<engine::BoxCollider> Obstacle(engine::Vector3 position) {
        return Box(position, SceneMap::SceneDefault::LAYER_ACTOR);
    }
};

TEST_F(CreatureQueries, AForwardCastStopsShortOfWhatItHits) {
    const auto creature = Slim();
    float x = 7;
    float z = 7;
    EXPECT_TRUE(creature->RayCastForward({0, 0, 1}, 10, x, z));
    EXPECT_EQ(x, 7) << "nothing in the way leaves the answer alone";
    EXPECT_EQ(z, 7);

    // Same place as the obstacle that blocks the cast below, so the layer is the only difference
    // between the two.
    Box({0, 0, 0.9f}, 0);
    EXPECT_TRUE(creature->RayCastForward({0, 0, 1}, 10, x, z)) << "only actors count";

    const auto near = Obstacle({0, 0, 0.9f});
    // The near face is at 0.9 - 0.1 = 0.8. Stopping 1 short of it would mean going backwards, so
    // the cast fails and writes zeros.
    EXPECT_FALSE(creature->RayCastForward({0, 0, 1}, 10, x, z)) << "0.8 m is within the offset of 1";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);

    // Removed at once, since it would otherwise still block the cast at the farther box.
    engine::DestroyNow(engine::Handle<engine::Node>(near->GetNode()));
    Obstacle({0, 0, 3.1f});
    EXPECT_TRUE(creature->RayCastForward({0, 0, 1}, 10, x, z));
    EXPECT_NEAR(x, 0, 1e-4f);
    // The near face is at 3.1 - 0.1 = 3, less the offset of 1.
    EXPECT_NEAR(z, 2, 1e-3f);
}

TEST_F(CreatureQueries, AForwardCastFromInsideACrowdGoesNowhere) {
    const auto creature = Slim();
    // The box's face is at x = 0.25 - 0.1 = 0.15, inside the radius of 0.2. The overlap alone
    // fails the cast, though the way along z is free.
    Obstacle({0.25f, 0, 0});
    float x = 7;
    float z = 7;
    EXPECT_FALSE(creature->RayCastForward({0, 0, 1}, 10, x, z));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 0);
}

TEST_F(CreatureQueries, EveryQueryGivesTheCapsuleBackAsItWas) {
    const auto creature = Slim();
    float x = 0;
    float z = 0;
    engine::Vector3 escape;
    // Both states are needed: a query that simply enabled the capsule at its end would pass with
    // true alone.
    for (const bool selectable : {true, false}) {
        creature->SetSelectable(selectable);
        creature->RayCastForward({0, 0, 1}, 10, x, z);
        EXPECT_EQ(creature->Capsule()->Enabled(), selectable);
        creature->GetEscapePos(escape, 1);
        EXPECT_EQ(creature->Capsule()->Enabled(), selectable);
        creature->RayCastForwardButTarget(5, {0, 0, 1}, 10, x, z);
        EXPECT_EQ(creature->Capsule()->Enabled(), selectable);
        creature->RayCastPosition({3, 0, 3});
        EXPECT_EQ(creature->Capsule()->Enabled(), selectable);
    }
    // The overlap makes RayCastForward answer early, and that way out has to restore the capsule
    // as well.
    Obstacle({0.25f, 0, 0});
    creature->SetSelectable(false);
    EXPECT_FALSE(creature->RayCastForward({0, 0, 1}, 10, x, z));
    EXPECT_FALSE(creature->Capsule()->Enabled()) << "the early answer too";
    creature->SetSelectable(true);
    EXPECT_FALSE(creature->RayCastForward({0, 0, 1}, 10, x, z));
    EXPECT_TRUE(creature->Capsule()->Enabled()) << "the early answer too";
}

TEST_F(CreatureQueries, TheEscapeLeadsAwayFromTheCrowd) {
    const auto creature = Slim();
    // Starting from nines shows that the zero is written by the call and not left over.
    engine::Vector3 escape{9, 9, 9};
    EXPECT_FALSE(creature->GetEscapePos(escape, 2));
    EXPECT_EQ(escape, engine::Vector3(0));

    Obstacle({0.25f, 0, 0});
    EXPECT_TRUE(creature->GetEscapePos(escape, 2));
    // The only neighbour is at +x, so the way out is straight along -x at the distance asked for.
    EXPECT_NEAR(escape.x, -2, 1e-4f);
    EXPECT_NEAR(escape.z, 0, 1e-4f);

    // The mirrored box cancels the first one's push, and a zero sum has no direction. Only the
    // length and the level y can be checked.
    Obstacle({-0.25f, 0, 0});
    EXPECT_TRUE(creature->GetEscapePos(escape, 2));
    EXPECT_EQ(escape.y, 0);
    EXPECT_NEAR(glm::length(escape), 2, 1e-4f) << "a random way out of a balanced crowd";
}

TEST_F(CreatureQueries, TheCastUpToATargetStopsBeforeItOnly) {
    const auto creature = Slim();
    const auto target = Slim();
    target->SetHandle(77);
    target->ThisTransform().SetPosition({0, 0, 3.2f});
    Obstacle({0, 0, 1.5f});
    float x = 7;
    float z = 7;
    EXPECT_TRUE(creature->RayCastForwardButTarget(77, {0, 0, 1}, 10, x, z));
    // The target's near side is at 3.2 - 0.2 = 3, less 1 gives 2. Had the box counted, its face at
    // 1.4 would have given 0.4.
    EXPECT_NEAR(z, 2, 1e-3f) << "the box in front is no creature; the target's near side is at 3";
    // An unknown handle still returns true, and z keeps the 2 from the call before.
    EXPECT_TRUE(creature->RayCastForwardButTarget(78, {0, 0, 1}, 10, x, z));
    EXPECT_NEAR(z, 2, 1e-3f) << "nobody with that handle: unchanged";

    EXPECT_EQ(creature->RayCastPosition({0, 0, 3.2f}), target.Get());
    EXPECT_EQ(creature->RayCastPosition({5, 0, 5}), nullptr);
}

}  // namespace
}  // namespace GameLogic::testing_creatures

namespace GameLogic::testing_creatures {
namespace {

class CreaturePunches : public CreatureFixture {
protected:
    // Both creatures are spawned by their member initialisers before this body runs. The actor is
    // needed for Root(), which reads the model root through it.
    CreaturePunches() {
        struck->SetActor(struck->GetNode().AddComponent<ActorSystem::Actor>());
        struck->mSupportTweenPunch = true;
        attacker->ThisTransform().SetPosition({0, 0, -2});
    }

    engine::Transform& Root() const { return *struck->actor()->GetModelRoot(); }

    engine::Handle<TestCreature> struck = Spawn();
    engine::Handle<TestCreature> attacker = Spawn();
};

TEST_F(CreaturePunches, APunchSwingsTheModelAlongTheBlowAndSettlesItAgain) {
    // A resting height other than zero shows that the punch returns the model to where it was, not
    // to the origin.
    Root().SetLocalPosition({0, 0.3f, 0});
    struck->TweenPunch(*attacker);
    support::RunFor(0.05);
    EXPECT_GT(Root().LocalPosition().z, 0) << "pushed along the attacker's forward";
    EXPECT_EQ(Root().LocalPosition().y, 0.3f);
    support::RunFor(0.5);
    EXPECT_EQ(Root().LocalPosition(), engine::Vector3(0, 0.3f, 0));
}

TEST_F(CreaturePunches, NoPunchWhereTheModelIsDisplacedOrMayNotBeShaken) {
    Root().SetLocalPosition({1.5f, 0, 0});
    struck->TweenPunch(*attacker);
    support::RunFor(0.05);
    EXPECT_EQ(Root().LocalPosition(), engine::Vector3(1.5f, 0, 0));

    // Back at the origin, so that only the switched-off flag can be what prevents the second
    // punch.
    Root().SetLocalPosition({0, 0, 0});
    struck->mSupportTweenPunch = false;
    struck->TweenPunch(*attacker);
    support::RunFor(0.05);
    EXPECT_EQ(Root().LocalPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(CreaturePunches, ARecycleInMidPunchEndsItForGood) {
    struck->TweenPunch(*attacker);
    support::RunFor(0.05);
    struck->DeleteSelf();
    EXPECT_EQ(Root().LocalPosition(), engine::Vector3(0)) << "the model is put back";
    const auto again = PoolSystem::EntityPool::CreateEntity<TestCreature>(kKind);
    ASSERT_EQ(again, struck);
    // Moved off the origin by hand: a tween left from the old life would pull the root away from
    // 0.2 within the half second.
    Root().SetLocalPosition({0, 0, 0.2f});
    support::RunFor(0.5);
    EXPECT_EQ(Root().LocalPosition(), engine::Vector3(0, 0, 0.2f)) << "nothing of the old punch moves it";
}

}  // namespace
}  // namespace GameLogic::testing_creatures

/*
 * Builds a small scene of three colliders from JSON and compares what rays, sweeps and overlaps
 * meet with distances worked out by hand. Most tests shoot `ahead` from the origin along +z, where
 * the box comes before the capsule, and name the expected result through the `Hit` matcher. Others
 * move, resize, disable or destroy colliders from C++ or from Lua and query again at once, with no
 * physics step between.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "support/engine/bundle_builder.h"
#include "support/engine/lua_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Matches a hit by its node's name and by distance to within 0.01. Inside `ElementsAre` it also
// checks the order, nearest first. On a mismatch the listener prints what was really met.
MATCHER_P2(Hit, name, distance, "") {
    *result_listener << arg.collider->GetNode().Name() << " at " << arg.distance;
    return arg.collider->GetNode().Name() == name && std::abs(arg.distance - distance) < 0.01f;
}

/// Along +z: a box from 4 to 6, and a capsule from 9 to 11. The floor is 3 below them.
class Queries : public testing::Test {
protected:
    Handle<Node> world = support::Instantiate(R"({"children": [
        {"name": "box", "position": [0, 0, 5], "scale": 2, "components": [{"type": "BoxCollider"}]},
        {"name": "capsule", "layer": 8, "position": [0, 0, 9],
         "components": [{"type": "CapsuleCollider", "center": [0, 0, 1], "radius": 1, "height": 4}]},
        {"name": "floor", "position": [0, -3.5, 0], "scale": [100, 1, 100],
         "components": [{"type": "MeshCollider", "mesh": "builtin:cube"}]}]})");
    Handle<Node> box = world->FindChild("box");
    // Left at its defaults, which the distances below require to be the origin and +z.
    Ray ahead;
};

TEST_F(Queries, RaysFindEachShapeByLayerAndDistance) {
    EXPECT_THAT(Physics::RaycastAll(ahead), ElementsAre(Hit("box", 4), Hit("capsule", 9)));
    EXPECT_THAT(Physics::Raycast(ahead, Physics::kEndless, 1 << 8).value(), Hit("capsule", 9));
    EXPECT_FALSE(Physics::Raycast(ahead, 3.9f));
    // A ray that starts inside the box does not report it; the capsule is 9 - 5 = 4 away.
    EXPECT_THAT(Physics::RaycastAll({{0, 0, 5}, kForward}), ElementsAre(Hit("capsule", 4)));
    // The ray passes above the box, whose top is at 1, and meets the capsule's round end. That end
    // is centred at y 1, so 0.5 above it the surface lies 0.866 before z 10: 5000 + 10 - 0.866 =
    // 5009.134.
    EXPECT_THAT(Physics::RaycastAll({{0, 1.5f, -5000}, kForward}), ElementsAre(Hit("capsule", 5009.134f)));

    // The direction has length 2, but the distance is in world units: from 7 down to -3 is 10.
    const RaycastHit ground = Physics::Raycast({{20, 7, 1}, {0, -2, 0}}).value();
    EXPECT_THAT(ground, Hit("floor", 10));
    EXPECT_LT(glm::distance(ground.point, Vector3(20, -3, 1)), 1e-3);
    EXPECT_LT(glm::distance(ground.normal, kUp), 1e-3);
    EXPECT_LT(glm::distance(box->GetComponent<Collider>()->Raycast(ahead, 10).value().normal, -kForward),
              0.02);
}

TEST_F(Queries, SeeEveryChangeAtOnce) {
    const auto first = [&] { return Physics::Raycast(ahead).value(); };
    EXPECT_THAT(first(), Hit("box", 4));
    // Moving the parent puts the box's centre at z 6 and its face at 5. A scale of 4 brings the
    // face to 4, and a size of 0.5 under that scale takes it back to 5.
    world->GetTransform().SetPosition({0, 0, 1});
    EXPECT_THAT(first(), Hit("box", 5));
    box->GetTransform().SetLocalScale(Vector3(4));
    EXPECT_THAT(first(), Hit("box", 4));
    box->GetComponent<BoxCollider>()->SetSize(Vector3(0.5f));
    EXPECT_THAT(first(), Hit("box", 5));
    box->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_THAT(first(), Hit("capsule", 10));
    // Enabled again first, so that it is the destruction that removes the box from the queries.
    box->GetComponent<Collider>()->SetEnabled(true);
    DestroyNow(box);
    EXPECT_THAT(first(), Hit("capsule", 10));
}

// What a script sets on the colliders is what the next ray meets.
TEST_F(Queries, AScriptMovesAndStretchesTheColliders) {
    support::LuaSandbox lua;
    lua.SetGlobal("box", box->GetComponent<BoxCollider>());
    lua.SetGlobal("capsule", world->FindChild("capsule")->GetComponent<CapsuleCollider>());
    lua.RunLua(R"(
        box.Center = {x = 0, y = 0, z = 0.5}
        capsule.Height = 6
        capsule.Center = {x = 0, y = 0, z = 0})");
    // The centre's 0.5 is scaled by 2, which shifts the box by 1 and its face from 4 to 5.
    EXPECT_THAT(Physics::Raycast(ahead).value(), Hit("box", 5));
    // At 1.5 up the ray meets the straight side of the longer capsule, a radius before its middle.
    EXPECT_THAT(Physics::RaycastAll({{0, 1.5f, -5000}, kForward}), ElementsAre(Hit("capsule", 5008)));
    EXPECT_TRUE(lua.Eval<bool>("box.Center.z == 0.5 and capsule.Height == 6 and capsule.Center.z == 0"));
}

TEST_F(Queries, SweepsAndOverlapsCountTheirRadius) {
    // The distance is how far the sphere's centre travels, so a radius of 0.5 shortens 4 to 3.5
    // and 9 to 8.5.
    EXPECT_THAT(Physics::SphereCastAll(ahead, 0.5f), ElementsAre(Hit("box", 3.5f), Hit("capsule", 8.5f)));
    EXPECT_THAT(Physics::SphereCast({{20, 0, 0}, -kUp}, 1).value(), Hit("floor", 2));
    // The sphere reaches 4.3 and so already overlaps the box. `SphereCast` passes over such a
    // shape and finds the capsule at 9 - 0.5 - 3.8 = 4.7, while `SphereCastAll` lists it at
    // distance 0; there the limit of 1 leaves the capsule out.
    const Ray touching{{0, 0, 3.8f}, kForward};
    EXPECT_THAT(Physics::SphereCast(touching, 0.5f).value(), Hit("capsule", 4.7f));
    EXPECT_THAT(Physics::SphereCastAll(touching, 0.5f, 1), ElementsAre(Hit("box", 0)));
    // Just the end at x -0.5 is in front of the box, so the whole length of the capsule has to be
    // swept, not its middle.
    EXPECT_THAT(Physics::CapsuleCast({{-9, 0, 0}, {-0.5f, 0, 0}, 0.25f}, kForward).value(),
                Hit("box", 3.75f));

    // From z 7 the box is 1 away, the capsule 2 and the floor 3, so the radii 0.9, 1.1 and 3.1
    // find none, one and all three.
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 7}, 1.1f), ElementsAre(box->GetComponent<Collider>()));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 7}, 0.9f), IsEmpty());
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7}, 3.1f).size(), 3U);
}

TEST_F(Queries, NumbersThatAreNoneFindNothing) {
    box->GetTransform().SetPosition(Vector3(NAN));
    world->FindChild("floor")->GetTransform().SetLocalScale(Vector3(INFINITY));
    // A collider with a broken transform drops out of the results without spoiling the query for
    // the others.
    EXPECT_THAT(Physics::RaycastAll(ahead), ElementsAre(Hit("capsule", 9)));
    EXPECT_FALSE(Physics::Raycast({Vector3(NAN), kForward}) || Physics::Raycast(ahead, NAN) ||
                 Physics::SphereCast(ahead, NAN));
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 0}}));
}

TEST(Polygon, ContainsPointsButNotItsNotch) {
    const Vector2 arrow[] = {{0, 0}, {2, 1}, {4, 0}, {2, 4}};
    EXPECT_TRUE(Physics::PolygonContains(arrow, {2, 2}));
    // The notch's tip is at (2, 1), so this point lies inside the outline's bounds but outside the
    // polygon.
    EXPECT_FALSE(Physics::PolygonContains(arrow, {2, 0.5f}));
    EXPECT_FALSE(Physics::PolygonContains({}, {0, 0}));
}

}  // namespace
}  // namespace engine

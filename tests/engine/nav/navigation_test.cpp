/*
 * Bakes small flat floors and checks the paths, casts and samples found on them. The `Floor` tests
 * go through the static `Navigation` calls, with a surface and an obstacle living on nodes, so
 * they also cover how changes to a node reach the mesh. The `NavMeshData` tests use the data class
 * directly: they damage baked bytes, which must be refused, or set obstacles by hand and call
 * `Update` before asking for a path. Lengths and positions are compared with tolerances, because
 * the baked mesh follows the geometry only roughly.
 */
#include "engine/nav/navigation.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/nav/nav_mesh_format.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/scene/node.h"
#include "support/engine/nav_builder.h"

namespace engine {
namespace {

// A path with no corner or one corner has length 0, since the loop starts at the second.
float LengthOf(const NavMeshPath& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    }
    return length;
}

/// A floor of 20 x 20 with a wall obstacle that can be switched on: x 9 to 11, z 0 to 16.
class Floor : public testing::Test {
protected:
    // The floor is baked without the wall, so whatever the wall blocks later comes from the
    // obstacle alone.
    Handle<Node> surface = support::AddNavSurface(support::NavGeometry().Floor({0, 0}, {20, 20}).Bake());
    Handle<Node> wall = [] {
        const Handle<Node> node = Node::Create("wall");
        node->GetTransform().SetPosition({10, 0, 8});
        const auto obstacle = node->AddComponent<NavMeshObstacle>();
        obstacle->SetSize({2, 5, 16});
        // Each test gets a new fixture and starts with the wall switched off, on an open floor.
        node->SetActive(false);
        return node;
    }();
    NavMeshPath path;
};

TEST_F(Floor, PathsGoAroundAnObstacleOnlyWhileItIsActive) {
    ASSERT_TRUE(Navigation::CalculatePath({2, 0, 2}, {18, 0, 2}, Navigation::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    EXPECT_NEAR(LengthOf(path), 16, 0.05);
    EXPECT_LT(glm::distance(path.corners.front(), Vector3(2, 0, 2)), 0.15);

    wall->SetActive(true);
    ASSERT_TRUE(Navigation::CalculatePath({2, 0, 2}, {18, 0, 2}, Navigation::kAllAreas, path));
    // The way round passes the wall's end at z 16: about 15.7 to the corner (9, 16), 2 along the
    // end and 15.7 back, 33.3 in all. No update is asked for between the change and the query.
    EXPECT_GT(LengthOf(path), 33);
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);

    wall->GetComponent<NavMeshObstacle>()->SetEnabled(false);
    ASSERT_TRUE(Navigation::CalculatePath({2, 0, 2}, {18, 0, 2}, Navigation::kAllAreas, path));
    EXPECT_NEAR(LengthOf(path), 16, 0.05);

    wall->GetComponent<NavMeshObstacle>()->SetEnabled(true);
    // The wall now covers z 2 to 18, so a path along z 2 slips past its near end and hardly grows.
    wall->GetTransform().SetPosition({10, 0, 10});
    ASSERT_TRUE(Navigation::CalculatePath({2, 0, 2}, {18, 0, 2}, Navigation::kAllAreas, path));
    EXPECT_NEAR(LengthOf(path), 16, 0.05);
}

TEST_F(Floor, AnEnclosedTargetGivesAPartialPath) {
    // The wall from x 9 to 11 across the whole floor.
    wall->GetComponent<NavMeshObstacle>()->SetSize({2, 5, 30});
    wall->SetActive(true);
    // A partial path still returns true, so the status must be read to learn whether the target
    // was reached.
    ASSERT_TRUE(Navigation::CalculatePath({2, 0, 2}, {18, 0, 2}, Navigation::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 9.1);
    // The target is off the mesh. The call returns false and also marks the reused `path` as
    // invalid.
    EXPECT_FALSE(Navigation::CalculatePath({2, 0, 2}, {40, 0, 40}, Navigation::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Invalid);
}

TEST_F(Floor, CastsStopAtBordersWithANormalIntoTheWalkableSide) {
    wall->SetActive(true);
    NavMeshHit hit;
    // True means that a border stopped the ray; the hit is filled in either way. The start may
    // float above the mesh, and the far target checks that a very long ray still stops at the
    // wall.
    ASSERT_TRUE(Navigation::Raycast({2, 0.5f, 2}, {2 + 65535.0f, 0, 2}, hit));
    EXPECT_NEAR(hit.position.x, 9, 0.35);
    EXPECT_NEAR(hit.distance, hit.position.x - 2, 0.01);
    EXPECT_LT(glm::distance(hit.normal, Vector3(-1, 0, 0)), 0.01);
    EXPECT_EQ(hit.mask, 1);

    ASSERT_FALSE(Navigation::Raycast({2, -0.5f, 2}, {5, 0, 6}, hit));
    EXPECT_LT(glm::distance(hit.position, Vector3(5, 0, 6)), 0.15);
    // From (2, 2) to (5, 6) is 3 across and 4 along, so 5. Counting the start's height of -0.5
    // would give 5.02 and fail the tolerance.
    EXPECT_NEAR(hit.distance, 5, 0.01);
    EXPECT_EQ(hit.mask, 1);

    // At z 18 the ray is past the wall and meets the floor's outer border, whose normal points
    // back inside.
    ASSERT_TRUE(Navigation::Raycast({2, 0, 18}, {2, 0, 40}, hit));
    EXPECT_LT(glm::distance(hit.normal, Vector3(0, 0, -1)), 0.05);
}

TEST_F(Floor, SamplesFindTheNearestPointWithinADistanceInSpace) {
    NavMeshHit hit;
    ASSERT_TRUE(Navigation::SamplePosition({5, 1.5f, 5}, hit, 2));
    EXPECT_LT(glm::distance(hit.position, Vector3(5, 0, 5)), 0.15);
    // Height counts toward the distance: 1.5 above the floor is within 2, 3 above is not.
    EXPECT_FALSE(Navigation::SamplePosition({5, 3, 5}, hit, 2));
    EXPECT_FALSE(Navigation::SamplePosition({-3, 0, 5}, hit, 2));

    ASSERT_TRUE(Navigation::FindClosestEdge({1, 0, 10}, hit));
    // The floor's edge is 1 away, but the mesh's border lies inside it, so the distance comes out
    // shorter.
    EXPECT_GT(hit.distance, 0.2);
    EXPECT_LT(hit.distance, 0.8);
}

TEST_F(Floor, TheMeshGoesWithItsNode) {
    DestroyNow(surface);
    EXPECT_FALSE(Navigation::HasMesh());
    EXPECT_FALSE(Navigation::CalculatePath({2, 0, 2}, {18, 0, 2}, Navigation::kAllAreas, path));
}

TEST(NavMeshData, DamagedDataIsRefused) {
    Bytes baked = support::NavGeometry().Floor({0, 0}, {8, 8}).Bake();
    EXPECT_THROW(NavMeshData(ByteView(baked).first(20)), FormatError);
    // Losing just the last byte must be noticed too.
    EXPECT_THROW(NavMeshData(ByteView(baked).first(baked.size() - 1)), FormatError);
    baked[0] ^= 1;
    EXPECT_THROW(NavMeshData{baked}, FormatError);
}

TEST(NavMeshData, LayersThatTheTileBuilderCannotTrustAreRefused) {
    // The tile cache's layer: a header of 56 bytes with its bounds at 20 and 32, then heights, areas and
    // connections, a byte a cell each.
    constexpr std::size_t kLayerHeaderSize = 56;
    // The first layer follows the file header and a four-byte size.
    constexpr std::size_t kLayer = sizeof(nav_format::Header) + sizeof(std::int32_t);
    const Bytes baked = support::NavGeometry().Floor({0, 0}, {8, 8}).Bake();
    // If the undamaged bytes did not load, the refusals below would prove nothing.
    ASSERT_NO_THROW(NavMeshData{baked});
    std::int32_t layer_size = 0;
    std::memcpy(&layer_size, baked.data() + sizeof(nav_format::Header), sizeof layer_size);
    // Three bytes a cell follow the layer's header, so a layer of 248 bytes has (248 - 56) / 3 =
    // 64 cells, and its connections start after 2 * 64 bytes of heights and areas.
    const std::size_t cells = (static_cast<std::size_t>(layer_size) - kLayerHeaderSize) / 3;
    const auto set_float = [](Bytes& bytes, std::size_t at, float value) {
        // A copy of bytes works at any offset, aligned for a float or not.
        std::memcpy(bytes.data() + at, &value, sizeof value);
    };

    const std::vector<std::pair<const char*, std::function<void(Bytes&)>>> damages{
        // The first cell's way toward -x.
        {"a connection out of the layer",
         [&](Bytes& bytes) { bytes[kLayer + kLayerHeaderSize + 2 * cells] |= 1; }},
        {"a bound of no number", [&](Bytes& bytes) { set_float(bytes, kLayer + 28, std::nanf("")); }},
        {"bounds inside out", [&](Bytes& bytes) { set_float(bytes, kLayer + 20, 1e6f); }},
        {"an origin of no number", [&](Bytes& bytes) { set_float(bytes, 8, std::nanf("")); }},
        {"an origin out of reach", [&](Bytes& bytes) { set_float(bytes, 8, 1e30f); }},
        {"cells too small to search", [&](Bytes& bytes) { set_float(bytes, 20, 1e-9f); }},
    };
    for (const auto& [name, damage] : damages) {
        // A new copy for each case keeps the damages from adding up.
        Bytes damaged = baked;
        damage(damaged);
        EXPECT_THROW(NavMeshData{damaged}, FormatError) << name;
    }
}

TEST(NavMeshData, BoxesOfNoNumberOrOfNoEndCarveNothing) {
    NavMeshData mesh(support::NavGeometry().Floor({0, 0}, {20, 20}).Bake());
    // Taken at its word, this box would cover the whole floor and block the path along z 2.
    mesh.SetObstacle(1, {.center = {10, 0, 10}, .half_extents = {1e30f, 1, 1e30f}});
    mesh.SetObstacle(2, {.center = {10, 0, 10}, .half_extents = {std::nanf(""), 1, 1}});
    // This one runs from x 0 to 2e38, which a float can still hold, so looking for infinities
    // would not find it.
    mesh.SetObstacle(3, {.center = {1e38f, 0, 10}, .half_extents = {1e38f, 1, 1}});
    mesh.Update();
    NavMeshPath path;
    // An area mask of -1 has each bit set and so admits every area.
    ASSERT_TRUE(mesh.CalculatePath({2, 0, 2}, {18, 0, 2}, -1, path));
    EXPECT_NEAR(LengthOf(path), 16, 0.05);
}

TEST(NavMeshData, ASampleWithAnEndlessDistanceLooksOnlyAsFarAsTheMeshGoes) {
    NavMeshData mesh(support::NavGeometry().Floor({0, 0}, {20, 20}).Bake());
    NavMeshHit hit;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(mesh.SamplePosition({30, 0, 10}, 1e9f, -1, hit));
    // A search whose work grew with the distance asked for would run past this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NEAR(hit.position.x, 20, 1);
    // 1e6 is well within the distance of 1e9, and yet a point so far off the mesh finds nothing.
    EXPECT_FALSE(mesh.SamplePosition({1e6f, 0, 10}, 1e9f, -1, hit));
}

TEST(NavMeshBake, RefusesCornersOutsideTheVertices) {
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow the corners 0 to 2, so 3 is the first one outside; two corners do not
    // make a triangle.
    EXPECT_THROW(BakeNavMesh(vertices, std::vector{0, 1, 3}), Error);
    EXPECT_THROW(BakeNavMesh(vertices, std::vector{0, 1}), Error);
}

}  // namespace
}  // namespace engine

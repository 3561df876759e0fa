/*
 * Checks three view components in a running scene: a sorting order that lands on a canvas or a
 * renderer, a frame rate counter, and a cut of one mesh out of another. Each test builds its
 * nodes, lets frames run so that the component does its work, and then reads the outcome off the
 * nodes.
 */
#include "graphics/detail/view_tools.h"

#include <gmock/gmock.h>

#include "engine/canvas/canvas.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/primitives.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Vector3;

class ViewTools : public support::GameFixture {};

TEST_F(ViewTools, AnOrderOnAnObjectWithoutACanvasAddsOneThatSortsItself) {
    const auto node = engine::Node::Create("Effect");
    // The node is inactive while the fields are filled, so that the order is complete before the
    // component first runs.
    node->SetActive(false);
    const auto order = node->AddComponent<RenderOrder>();
    order->isUI = true;
    order->sortingOrder = 7;
    node->SetActive(true);
    support::RunFrames(1);
    const auto canvas = node->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->OverridesSorting());
    EXPECT_EQ(canvas->SortingOrder(), 7);

    // With isUI left unset, the order goes to the renderer the cube already has.
    const auto cube = engine::CreatePrimitive(engine::Primitive::Cube);
    cube->SetActive(false);
    cube->AddComponent<RenderOrder>()->sortingOrder = 3;
    cube->SetActive(true);
    support::RunFrames(1);
    EXPECT_EQ(cube->GetComponent<engine::Renderer>()->SortingOrder(), 3);
}

TEST_F(ViewTools, TheCounterReadsZeroUntilHalfASecondHasPassed) {
    const auto fps = engine::Node::Create("Fps")->AddComponent<FpsLogic>();
    support::RunFrames(1);
    EXPECT_EQ(fps->Text(), "FPS:0.00");
    support::RunFor(0.6);
    // Counted from the frame in which it started.
    EXPECT_NEAR(fps->FpsView(), 31, 1);
    // The rate is a whole number, so the two decimals of the text are zeros.
    EXPECT_EQ(fps->Text(), "FPS:" + std::to_string(fps->FpsView()) + ".00");
}

TEST_F(ViewTools, TheDemonstrationCutsTheSphereOutOfTheCube) {
    const auto cube = engine::CreatePrimitive(engine::Primitive::Cube);
    cube->SetName("Cube");
    // The cube now reaches from -1 to 1, which puts the sphere's centre in the middle of its face
    // at x = 1.
    cube->GetTransform().SetLocalScale(Vector3(2));
    const auto sphere = engine::CreatePrimitive(engine::Primitive::Sphere);
    sphere->SetName("Sphere");
    sphere->GetTransform().SetPosition({1, 0, 0});
    engine::Node::Create("Demo")->AddComponent<RuntimeCSG>();
    support::RunFrames(1);

    const auto result = engine::Node::Find("Cube - Sphere");
    ASSERT_TRUE(result);
    EXPECT_FALSE(cube->ActiveSelf());
    EXPECT_FALSE(sphere->ActiveSelf());
    const engine::MeshData& data = result->GetComponent<engine::MeshFilter>()->GetMesh()->Data();
    ASSERT_EQ(data.submeshes.size(), 2u);
    EXPECT_GT(data.submeshes[1].count, 0u);
    int inside = 0;
    for (const engine::Vertex& vertex : data.vertices) {
        // Cut vertices lie about 0.5 from the centre. The limit of 0.49 leaves room for flat
        // facets, so that what it counts is cube left inside the hole.
        const float from_centre = glm::distance(vertex.position, Vector3(1, 0, 0));
        inside += from_centre < 0.49f ? 1 : 0;
        EXPECT_LE(vertex.position.x, 1 + 1e-4f);
    }
    EXPECT_EQ(inside, 0);
    EXPECT_EQ(result->GetComponent<engine::Renderer>()->SharedMaterials().size(), 2u);
}

}  // namespace
}  // namespace GameLogic

#include <gtest/gtest.h>

#include "engine/base/error.h"
#include "engine/base/work_counts.h"
#include "engine/render/meshes/skinned_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/display.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"

namespace engine {
namespace {

using support::RunFrames;

/// A quad of one bone, which is the returned node.
Handle<Node> SkinnedQuad(Vector3 position) {
    MeshData data;
    data.AddQuad({.position = {-1, -1, 0}}, {.position = {-1, 1, 0}}, {.position = {1, 1, 0}},
                 {.position = {1, -1, 0}});
    data.skin.assign(data.vertices.size(), SkinWeights{});
    data.bind_poses = {Matrix4(1)};
    const Handle<Node> bone = Node::Create("bone");
    bone->GetTransform().SetPosition(position);
    const auto renderer = Node::Create("skin")->AddComponent<SkinnedRenderer>();
    renderer->SetMesh(MakeShared<Mesh>(std::move(data)));
    renderer->SetBones({&bone->GetTransform()});
    renderer->SetRootBone(&bone->GetTransform());
    renderer->OwnMaterial();
    return bone;
}

Handle<ParticleSystem> Sparks() {
    return support::Instantiate(R"({"name": "Sparks", "components": [{"type": "ParticleSystem",
        "main": {"startLifetime": 10}, "emission": {"rateOverTime": 100}}]})")
        ->GetComponent<ParticleSystem>();
}

class NowhereDisplay : public testing::Test {
protected:
    NowhereDisplay() {
        // The counts are the process's: each test counts from nothing, however many ran before it.
        Work() = {};
        Screen::SetSize(64, 64);
        m_camera->GetTransform().SetPosition({0, 0, -10});
    }

    Handle<Camera> m_camera = Node::Create("camera")->AddComponent<Camera>();
};

// Without a display a frame fills no palette and moves no particle: a display that draws nowhere does both,
// for what the cameras see, as a window would, and submits nothing.
TEST_F(NowhereDisplay, FillsThePalettesOfWhatIsSeenAndSimulatesParticles) {
    SkinnedQuad({});
    SkinnedQuad({0, 0, -20});
    const Handle<ParticleSystem> sparks = Sparks();
    RunFrames(2);
    EXPECT_EQ(Work().palettes, 0);
    EXPECT_EQ(sparks->ParticleCount(), 0);

    Display display({.mode = DisplayMode::Nowhere});
    ASSERT_TRUE(ParticleSystem::Simulates());
    RunFrames(3);
    // The quad behind the camera is culled.
    EXPECT_EQ(Work().palettes, 3);
    EXPECT_EQ(Work().palette_bones, 3);
    EXPECT_GT(sparks->ParticleCount(), 0);
    EXPECT_GE(Work().particle_steps, 3);
    // What a window would have submitted is counted, and the picture is blank.
    EXPECT_EQ(LastDrawCounts().draw_calls, 1);
    EXPECT_EQ(LastDrawCounts().triangles, 2);
    const Picture picture = display.Capture();
    ASSERT_EQ(picture.width, 64);
    EXPECT_EQ(picture.pixels.front(), (Color32{0, 0, 0, 255}));
}

TEST_F(NowhereDisplay, IsTheOneDisplayAndGivesWayToTheNext) {
    {
        const Display display({.mode = DisplayMode::Nowhere});
        EXPECT_EQ(Display::Current(), &display);
        EXPECT_THROW(Display({.mode = DisplayMode::Nowhere}), Error);
    }
    EXPECT_EQ(Display::Current(), nullptr);
    const Display display({.mode = DisplayMode::Nowhere});
    EXPECT_EQ(Display::Current(), &display);
}

}  // namespace
}  // namespace engine

/*
 * Fades walls that stand on a detector's ray and checks that their own material comes back
 * afterwards. The fixture puts the detector on an eye node, and AddWall builds each wall on the
 * blocking layer with one float property to fade. The tests then run engine time and read the
 * wall's state, the detector's hit list and the alpha of whatever material the renderer holds at
 * that moment. Some tests let the detector start the fade, while others call Change or Restore
 * themselves, so timings differ by the time the detector needs to find a wall.
 */
#include "camera/vision/vision_blocker.h"

#include <gmock/gmock.h>

#include "engine/physics/collider.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/shading/shader.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Handle;
using engine::Vector3;

constexpr int kBlockLayer = 26;

class Vision : public support::GameFixture {
protected:
    Vision() {
        engine::Layers::SetName(kBlockLayer, "VISION_BLOCK");
        const auto eye = engine::Node::Create("Eye");
        detector = eye->AddComponent<VisionBlockerDetector>();
        // No test moves the eye, so walls at x = 0 with z = 5 or 8 are hit and a wall at x = 10 is
        // not.
        detector->m_target = eye->GetTransform();
    }

    /// A wall whose alpha fades to 0.2 with the fading shader.
    Handle<VisionBlocker> AddWall(Vector3 position, RendererRuntimeProperty::eValueSource source =
                                                        RendererRuntimeProperty::eValueSource::Material) {
        const auto wall = engine::CreatePrimitive(engine::Primitive::Cube);
        // The wall stays inactive while it is put together, so it first becomes active with its
        // collider, material and fade property in place.
        wall->SetActive(false);
        wall->SetLayer(kBlockLayer);
        wall->GetTransform().SetPosition(position);
        wall->AddComponent<engine::BoxCollider>();
        const auto renderer = wall->GetComponent<engine::Renderer>();
        renderer->SetSharedMaterial(shared);
        const auto blocker = wall->AddComponent<VisionBlocker>();
        // The reference points into the blocker's list, so nothing else may be appended while the
        // entry is being filled.
        RendererRuntimeFloat& fade = blocker->m_rendererRuntimePropertyFloat.emplace_back();
        fade.m_renderer = renderer;
        fade.m_shader = engine::Shader::Find("Custom/Character/CH_Fade");
        fade.m_nameHashString = "_Alpha";
        fade.m_nameHashFloat = 0.2f;
        fade.m_nameHashDefaultSrcFloat = 1;
        fade.m_valueSource = source;
        wall->SetActive(true);
        return blocker;
    }

    // Looks the material up on each call, because the renderer holds a different one during a fade
    // than before it or after a restore.
    static float Alpha(const VisionBlocker& blocker) {
        return blocker.GetNode().GetComponent<engine::Renderer>()->SharedMaterial()->GetFloat("_Alpha");
    }

    Handle<VisionBlockerDetector> detector;
    // Walls of one test start with this same object, so comparing pointers with it shows that a
    // restore gave back the original and not a look-alike.
    engine::Shared<engine::Material> shared =
        engine::MakeShared<engine::Material>(engine::Shader::Find("Standard"));
};

// The detector has to find the wall before the fade begins. That is why the state is still Change
// after 0.55 s here, while a fade started by hand has reached 0.2 by then.
TEST_F(Vision, AWallOnTheRayFadesAndGetsItsSharedMaterialBack) {
    const auto wall = AddWall({0, 0, 5});
    support::RunFor(0.55);
    ASSERT_EQ(detector->Hitted().size(), 1u);
    EXPECT_EQ(wall->State(), VisionBlocker::eState::Change);
    const auto renderer = wall->GetNode().GetComponent<engine::Renderer>();
    EXPECT_EQ(renderer->SharedMaterial()->GetShader()->Name(), "Custom/Character/CH_Fade");
    support::RunFor(0.55);
    EXPECT_NEAR(Alpha(*wall), 0.2f, 1e-5f);
    EXPECT_EQ(wall->State(), VisionBlocker::eState::None);
    // A finished fade leaves the component disabled, yet the detector must still be able to bring
    // it back to Restore below.
    EXPECT_FALSE(wall->Enabled());
    // The same hit again changes nothing.
    support::RunFor(0.5);
    EXPECT_NEAR(Alpha(*wall), 0.2f, 1e-5f);

    // Off the ray, the wall is dropped and starts to restore within 0.5 s. A quarter second later
    // alpha lies between 0.2 and 1, which shows a gradual return and not a jump.
    wall->GetTransform().SetPosition({10, 0, 5});
    support::RunFor(0.5);
    EXPECT_TRUE(detector->Hitted().empty());
    EXPECT_EQ(wall->State(), VisionBlocker::eState::Restore);
    support::RunFor(0.25);
    EXPECT_GT(Alpha(*wall), 0.2f);
    EXPECT_LT(Alpha(*wall), 1);
    support::RunFor(0.4);
    EXPECT_EQ(renderer->SharedMaterial(), shared);
}

TEST_F(Vision, FromTheAuthoredDefaultARestoreJumpsThere) {
    // With Input as the source, the restore goes to the authored default of 1 and gets there in a
    // single frame. The Material source of the first test takes many frames.
    const auto wall = AddWall({0, 0, 5}, RendererRuntimeProperty::eValueSource::Input);
    support::RunFor(0.6);
    wall->Restore();
    support::RunFrames(1);
    EXPECT_NEAR(Alpha(*wall), 1, 1e-5f);
}

// The second Change comes at 0.3 s and the check at 0.6 s. Had the fade started over, it would be
// only 0.3 s old and still running.
TEST_F(Vision, AChangeAskedForAgainDoesNotStartOver) {
    const auto wall = AddWall({10, 0, 5});
    wall->Change();
    support::RunFor(0.3);
    wall->Change();
    support::RunFor(0.3);
    EXPECT_EQ(wall->State(), VisionBlocker::eState::None) << "over half a second after the first";
    EXPECT_NEAR(Alpha(*wall), 0.2f, 1e-5f);
}

TEST_F(Vision, ADestroyedBlockerIsDroppedWithoutARestore) {
    const auto near = AddWall({0, 0, 5});
    AddWall({0, 0, 8});
    support::RunFor(0.6);
    ASSERT_EQ(detector->Hitted().size(), 2u);
    engine::DestroyNow(engine::Handle<engine::Node>(&near->GetNode()));
    // No frame runs between the destruction and this check, so the entry has to leave the list at
    // once. The 0.6 s that follow let the detector carry on with the remaining wall.
    EXPECT_EQ(detector->Hitted().size(), 1u);
    support::RunFor(0.6);
    EXPECT_EQ(detector->Hitted().size(), 1u);
}

class VisionFromScripts : public Vision, public support::LuaSandbox {};

// A script fades a wall that is off the ray and brings it back: the detector's own turns, by hand.
TEST_F(VisionFromScripts, ChangeFadesAWallAndRestoreBringsItBack) {
    const auto wall = AddWall({10, 0, 5});
    support::RunFrames(1);
    // The hit list must be empty, or the detector would be changing the same wall as the script.
    ASSERT_TRUE(detector->Hitted().empty());
    SetGlobal("wall", wall);
    RunLua("wall:Change()");
    EXPECT_EQ(wall->State(), VisionBlocker::eState::Change);
    support::RunFor(0.55);
    EXPECT_NEAR(Alpha(*wall), 0.2f, 1e-5f);
    RunLua("wall:Restore()");
    EXPECT_EQ(wall->State(), VisionBlocker::eState::Restore);
    support::RunFor(0.65);
    EXPECT_EQ(wall->GetNode().GetComponent<engine::Renderer>()->SharedMaterial(), shared);
}

}  // namespace
}  // namespace GameLogic

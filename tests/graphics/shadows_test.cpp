/*
 * Checks projected shadows: a manager keeps a camera that draws casters into a texture, and
 * receivers show that texture. Choosing a shadow type builds or removes the rig, and placing it
 * around a focus, by hand or through a follow callback, decides where shadows fall. Receivers
 * switch with the manager's type, whether they came before or after it was set. The checks read
 * positions, masks and drawn pixels.
 */
#include <gmock/gmock.h>

#include "engine/assets/built_in.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"
#include "engine/scene/frame/screen.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/node.h"
#include "graphics/shadows/shadow_mgr.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/picture.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Handle;
using engine::Vector3;
using support::IsColor;

constexpr engine::Color kWhite{1, 1, 1, 1};

class Shadows : public support::GameFixture {
protected:
    Shadows() {
        engine::BuiltIn::ApplySettings();
        shadows = engine::Node::Create("Shadows")->AddComponent<ShadowMgr>();
    }

    // Skips empty handles and destroyed children, so a rig that has been removed does not count.
    int ShadowRigs() const {
        int count = 0;
        for (const auto& child : shadows->GetNode().Children()) {
            count += child && !child->IsDestroyed() && child->Name() == "Shadow_Projector" ? 1 : 0;
        }
        return count;
    }

    // The turn by 90 degrees about x lays the quad flat, so its x and y scale become width along x
    // and depth along z.
    static Handle<engine::Node> AddQuad(Vector3 position, Vector3 scale, std::string_view layer) {
        const auto quad = engine::CreatePrimitive(engine::Primitive::Quad);
        quad->GetTransform().SetPosition(position);
        quad->GetTransform().SetEulerAngles({90, 0, 0});
        quad->GetTransform().SetLocalScale(scale);
        quad->SetLayer(engine::Layers::Find(layer));
        quad->GetComponent<engine::Renderer>()->OwnMaterial()->SetShader(engine::Shader::Find("Unlit"));
        return quad;
    }

    Handle<ShadowMgr> shadows;
};

TEST_F(Shadows, TheRigFollowsItsTargetsFocusUntilTheTargetHasGone) {
    shadows->SetShadowType(ProjectorShadowType::eHard);
    // Static, so that the lambda can read it without a capture. Emptying it tells the manager that
    // its target has gone.
    static std::optional<Vector3> s_focus = Vector3(3, 1, -2);
    shadows->SetFollowTarget([] { return s_focus; });
    support::RunFrames(1);
    EXPECT_NEAR(glm::distance(shadows->ShadowCamera()->GetTransform().Position(), Vector3(3, 1, -2)), 30,
                1e-3f);
    const Vector3 placed = shadows->ShadowCamera()->GetTransform().Position();
    s_focus.reset();
    support::RunFrames(1);
    EXPECT_EQ(shadows->ShadowCamera()->GetTransform().Position(), placed) << "the rig stays";
}

// The sun that a script turns straight down puts the rig right above the focus.
TEST_F(Shadows, AScriptTurnsTheSun) {
    shadows->SetShadowType(ProjectorShadowType::eHard);
    support::LuaSandbox lua;
    lua.SetGlobal("shadows", shadows);
    lua.RunLua(R"(
        assert(shadows.m_shadowSunDir.x == 1 and shadows.m_shadowSunDir.z == -1)
        shadows.m_shadowSunDir = {x = 90, y = 0, z = 0}
        shadows:PlaceAround({x = 3, y = 1, z = -2}))");
    EXPECT_EQ(shadows->m_shadowSunDir, Vector3(90, 0, 0));
    const Vector3 rig = shadows->ShadowCamera()->GetTransform().Position();
    EXPECT_NEAR(rig.x, 3, 1e-3f);
    // The rig keeps 30 units from the focus, so straight above y = 1 is 31.
    EXPECT_NEAR(rig.y, 31, 1e-3f);
    EXPECT_NEAR(rig.z, -2, 1e-3f);
}

TEST_F(Shadows, HardShadowsTwiceMakeOneRigAndOneTextureCentredOnTheFocus) {
    shadows->SetShadowType(ProjectorShadowType::eHard);
    shadows->SetShadowType(ProjectorShadowType::eHard);
    support::RunFrames(1);
    EXPECT_EQ(ShadowRigs(), 1);
    ASSERT_TRUE(shadows->ShadowTexture());
    EXPECT_EQ(shadows->ShadowTexture()->Width(), 512);
    EXPECT_EQ(shadows->ProjectorSize(), 7);
    EXPECT_EQ(shadows->ShadowCamera()->CullingMask(), 1 << engine::Layers::Find("ShadowCaster"));

    const Vector3 focus{3, 1, -2};
    shadows->PlaceAround(focus);
    // Dividing by w gives texture coordinates, where the focus must land in the middle at 0.5.
    const engine::Vector4 uv = shadows->uvProjectionMatrix() * engine::Vector4(focus, 1);
    EXPECT_NEAR(uv.x / uv.w, 0.5f, 1e-4f);
    EXPECT_NEAR(uv.y / uv.w, 0.5f, 1e-4f);
    // The default sun stands nearly straight behind.
    const Vector3 rig = shadows->ShadowCamera()->GetTransform().Position();
    EXPECT_NEAR(glm::distance(rig, focus), 30, 1e-3f);
    // A tilt of about one degree leaves nearly all 30 units along z: the rig sits near -32, beyond
    // the limit of -2 - 29 = -31.
    EXPECT_LT(rig.z, focus.z - 29);

    shadows->SetShadowType(ProjectorShadowType::eSoft);
    EXPECT_EQ(shadows->ShadowTexture()->Width(), 1024);
    // Soft shadows are cast by the models shown in the UI too.
    EXPECT_EQ(shadows->ShadowCamera()->CullingMask(),
              (1 << engine::Layers::Find("ShadowCaster")) | (1 << engine::Layers::Find("3DGUI")));
    shadows->SetShadowType(ProjectorShadowType::eNone);
    support::RunFrames(1);
    EXPECT_EQ(ShadowRigs(), 0);
    EXPECT_FALSE(shadows->ShadowTexture());
    EXPECT_FALSE(shadows->Enabled());
}

// The view shows 8 units in 128 pixels, 16 each. Pixel (40, 64) is x = -24 / 16 = -1.5, under the
// caster on the receiving quad. (40, 110) is 46 / 16 = 2.9 units off in depth, past the caster's
// half unit. (90, 64) is x = 1.6, under the caster too, but on the Default layer.
TEST_F(Shadows, ACasterDarkensOnlyTheReceivingLayer) {
    engine::Screen::SetSize(128, 128);
    const auto view = engine::Node::Create("View")->AddComponent<engine::Camera>();
    view->GetTransform().SetPosition({0, 20, 0});
    view->GetTransform().SetEulerAngles({90, 0, 0});
    view->SetOrthographic(true);
    view->SetOrthographicSize(4);
    // Hides the caster from this view, since it would otherwise cover the spot where its shadow
    // falls.
    view->SetCullingMask(~(1 << engine::Layers::Find("ShadowCaster")));
    view->SetBackground(engine::kBlack);

    AddQuad({-2, 0, 0}, {4, 8, 1}, "ShadowReceiver");
    AddQuad({2, 0, 0}, {4, 8, 1}, "Default");
    const auto caster = engine::CreatePrimitive(engine::Primitive::Cube);
    caster->GetTransform().SetPosition({0, 1, 0});
    caster->GetTransform().SetLocalScale({6, 0.5f, 1});
    caster->SetLayer(engine::Layers::Find("ShadowCaster"));

    // Straight down, so the shadow lies right beneath the caster and its pixels follow from the
    // caster's size.
    shadows->m_shadowSunDir = {90, 0, 0};
    shadows->SetShadowType(ProjectorShadowType::eHard);
    // No follow target is set here, so the rig is placed by hand.
    shadows->PlaceAround({0, 0, 0});
    const engine::Picture picture = support::DrawFrame();
    support::SavePicture(picture, "projector_shadow");
    EXPECT_THAT(picture.At(40, 64), IsColor(engine::Color{0.4f, 0.4f, 0.4f, 1}));
    EXPECT_THAT(picture.At(40, 110), IsColor(kWhite));
    EXPECT_THAT(picture.At(90, 64), IsColor(kWhite));

    shadows->SetShadowType(ProjectorShadowType::eNone);
    EXPECT_THAT(support::DrawFrame().At(40, 64), IsColor(kWhite));
}

TEST_F(Shadows, ReceiversShowOnlyWhileShadowsAreOnAndLeaveAlone) {
    const auto disc = engine::CreatePrimitive(engine::Primitive::Quad);
    const auto early = disc->AddComponent<ShadowReceiver>();
    const auto renderer = disc->GetComponent<engine::MeshRenderer>();
    EXPECT_FALSE(renderer->Enabled());
    shadows->SetShadowType(ProjectorShadowType::eHard);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(renderer->OwnMaterial()->GetTexture("_ShadowTex"), shadows->ShadowTexture());

    const auto late = engine::CreatePrimitive(engine::Primitive::Quad);
    // Added while shadows are on, so it must pick up that state by itself; no SetShadowType call
    // comes before the check.
    late->AddComponent<ShadowReceiver>();
    EXPECT_TRUE(late->GetComponent<engine::MeshRenderer>()->Enabled());

    shadows->SetShadowType(ProjectorShadowType::eNone);
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FALSE(early->IsShadowEnabled());
}

// The stray receiver is made while no manager exists, so it never registers. Destroying it under
// the new manager must not remove the other receiver's entry, or that one would miss the later
// change of type.
TEST_F(Shadows, AReceiverThatNeverRegisteredTakesNobodysKeyWithIt) {
    engine::DestroyNow(shadows);
    const auto stray = engine::CreatePrimitive(engine::Primitive::Quad)->AddComponent<ShadowReceiver>();
    // Replaces the fixture's handle, because the old manager has been destroyed.
    shadows = engine::Node::Create("Shadows")->AddComponent<ShadowMgr>();
    const auto disc = engine::CreatePrimitive(engine::Primitive::Quad);
    const auto registered = disc->AddComponent<ShadowReceiver>();
    engine::DestroyNow(stray);
    shadows->SetShadowType(ProjectorShadowType::eHard);
    EXPECT_TRUE(registered->IsShadowEnabled());
}

}  // namespace
}  // namespace GameLogic

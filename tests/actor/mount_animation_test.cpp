/*
 * Steps the mount fade, the wing cycle and the attachment tint pulse through time and reads the
 * result back from the alpha or colour on each renderer's own material. The mount tests run on an
 * actor loaded through ActorFixture, while the wing and tint tests build bare nodes by hand.
 * ShaderHelper::Initialize comes first in each setup, since the property ids used to read and
 * write the materials belong to ShaderHelper. The expected values follow from the frames or
 * seconds run since the last call, so adding or moving a run shifts the numbers after it.
 */
#include "actor/looks/mount_animation.h"

#include <cmath>

#include <gmock/gmock.h>

#include "actor/anim/actor_anim_control.h"
#include "actor_fixture.h"
#include "engine/base/time.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "graphics/shaders/shader_helper.h"
#include "graphics/shaders/shader_manager.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/vectors.h"

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;
using GameLogic::ShaderHelper;
using State = MountAnimation::eMountState;
using Type = MountAnimation::eAppearType;

// Only CH_Fade is registered with the ShaderManager, and the test of a missing shader relies on
// Reappear having none. The asset has to settle before mainAsset() is used to attach the
// animation.
class MountLooks : public ActorFixture {
protected:
    MountLooks() {
        ShaderHelper::Initialize();
        GameLogic::ShaderManager::AddShader(engine::Shader::Find("Custom/Character/CH_Fade"));
        m_mount = MakeActor("Mount");
        m_mount->LoadMainAsset(100, false);
        Settle();
        m_looks = m_mount->mainAsset()->AddComponent<MountAnimation>();
    }

    // Looks the material up again on each call, so that a reading taken after a shader change does
    // not come from a reference held since before it.
    engine::Material& Skin() const {
        return *m_mount->FindNode("Figure/Body")->GetNode().GetComponent<engine::Renderer>()->OwnMaterial();
    }
    float Alpha() const { return Skin().GetFloat(ShaderHelper::_Alpha); }

    Handle<Actor> m_mount;
    Handle<MountAnimation> m_looks;
};

TEST_F(MountLooks, AMountFadesInOnceAndFadesOutRunningOnThenComesBackToItsPlace) {
    m_looks->MountAppear(Type::Fade, *m_mount, 0);
    EXPECT_EQ(Skin().GetShader()->Name(), "Custom/Character/CH_Fade");
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // The fade takes 30 frames, so 15 of them give 15 / 30 = 0.5.
    support::RunFrames(15);
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    // A restart would put the alpha back to 0 here, as the first call did.
    m_looks->MountAppear(Type::Fade, *m_mount, 0);
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f) << "an appearance under way goes on";
    support::RunFor(0.6);
    EXPECT_EQ(m_looks->State(), State::NONE);
    EXPECT_GT(Alpha(), 0.95f);

    // Taken before the disappearance, because the root is then detached from the mount's node and
    // the same transform has to be followed until it returns.
    engine::Transform& root = *m_mount->GetModelRoot();
    int gone = 0;
    int refused = 0;
    m_looks->MountDisappear([&] { ++gone; });
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(root.Parent()) << "off the mount's node, which stays behind";
    EXPECT_EQ(m_mount->CurrentAnimationID(), 1) << "running";
    m_looks->MountDisappear([&] { ++refused; });
    EXPECT_EQ(refused, 1) << "at once, while the first goes on";
    // 28 frames at 0.25 make 7, and the alpha is down to about 0.067. The fade is not over yet, so
    // the callback must still be waiting; four more frames pass the 30.
    support::RunFrames(28);
    EXPECT_NEAR(root.LocalPosition().z, 7, 1e-4) << "a quarter a frame forward";
    EXPECT_NEAR(Alpha(), 1 - 28.0f / 30, 1e-3);
    EXPECT_EQ(gone, 0);
    support::RunFrames(4);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(root.Parent(), Handle<engine::Transform>(&m_mount->GetTransform()));
    support::ExpectNear(root.LocalPosition(), {0, 0, 0});
    // The refused callback was answered within its own call and not queued, so the end of the
    // first disappearance must not run it again.
    EXPECT_EQ(refused, 1);
}

TEST_F(MountLooks, AnAppearanceCutsADisappearanceShortWithoutItsCallback) {
    m_looks->MountAppear(Type::Fade, *m_mount, 0);
    // Long enough for the fade-in to end, so that the disappearance starts from a mount at rest.
    support::RunFor(1.2);
    int gone = 0;
    m_looks->MountDisappear([&] { ++gone; });
    support::RunFrames(10);
    // Ten frames in, the root is detached and on its way forward. The new appearance has to undo
    // both and start from alpha 0, not from the partly faded value.
    m_looks->MountAppear(Type::Fade, *m_mount, 0);
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(m_looks->State(), State::APPEAR);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_EQ(m_mount->GetModelRoot()->Parent(), Handle<engine::Transform>(&m_mount->GetTransform()));
    support::ExpectNear(m_mount->GetModelRoot()->LocalPosition(), {0, 0, 0});
}

TEST_F(MountLooks, WithoutItsShaderAMountNeitherFadesNorWaitsToGo) {
    support::LogCapture log;
    m_looks->MountAppear(Type::Reappear, *m_mount, 0);
    EXPECT_EQ(log.Count("Not Exit Custom/Character/CH_Reappear"), 1);
    EXPECT_EQ(m_looks->State(), State::NONE);
    int gone = 0;
    // No frame is run before the check, so the callback must come from inside the call itself.
    m_looks->MountDisappear([&] { ++gone; });
    EXPECT_EQ(gone, 1) << "at once, so that the dismount still hides the mount";
    support::ExpectNear(m_mount->GetModelRoot()->LocalPosition(), {0, 0, 0});

    // This node has no AttachmentBehavior, so the appearance stops at a log entry.
    const Handle<MountAnimation> bare = Node::Create("Bare")->AddComponent<MountAnimation>();
    bare->MountAppear(Type::Fade, *m_mount, 0);
    EXPECT_EQ(log.Count("cant't find commponet <AttachmentBehavior>"), 1);
}

// A wing of two renderers whose colour sits in different properties: _TintColor on the parent and
// _Color on the child. Both have to fade, each from its own full alpha of 0.8 or 1. The colours
// are set before WingAnimation is added.
class WingLooks : public testing::Test {
protected:
    WingLooks() {
        ShaderHelper::Initialize();
        const auto tinted = m_wing->AddComponent<engine::MeshRenderer>();
        tinted->SetSharedMaterial(
            engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Effects/Additive")));
        tinted->OwnMaterial()->SetColor(ShaderHelper::_TintColor, {0.2f, 0.4f, 0.6f, 0.8f});
        const auto plain = Node::Create("Feathers", m_wing)->AddComponent<engine::MeshRenderer>();
        plain->SetSharedMaterial(engine::MakeShared<engine::Material>(engine::Shader::Find("Standard")));
        plain->OwnMaterial()->SetColor(ShaderHelper::_Color, {1, 0.5f, 0.5f, 1});
        m_control = m_wing->AddComponent<ActorAnimator::ActorAnimControl>();
        m_looks = m_wing->AddComponent<WingAnimation>();
    }

    engine::Color ColorOf(const Node& node, engine::PropertyId property) const {
        return node.GetComponent<engine::Renderer>()->OwnMaterial()->GetColor(property);
    }
    bool Drawn() const { return m_wing->GetComponent<engine::Renderer>()->Enabled(); }

    Handle<Node> m_wing = Node::Create("Wing");
    Handle<ActorAnimator::ActorAnimControl> m_control;
    Handle<WingAnimation> m_looks;
};

TEST_F(WingLooks, ALoopingWingFadesInShowsFadesOutAndHidesOverAndOver) {
    using Wing = WingAnimation::eWingState;
    // The lengths are in milliseconds, in the order appear, show, disappear, hide. Init alone
    // leaves the component disabled until Play.
    m_looks->Init(500, 3000, 500, 2000);
    EXPECT_FALSE(m_looks->Enabled());
    m_looks->Play(true);
    support::RunFor(0.25);
    EXPECT_EQ(m_control->AnimationID(), 10000) << "the enter animation";
    // Half of the 0.5 s fade is over, so 0.8 * 0.5 = 0.4, and the child's full alpha of 1 gives
    // 0.5. The other colour channels keep their values.
    EXPECT_NEAR(ColorOf(*m_wing, ShaderHelper::_TintColor).a, 0.4f, 0.04f) << "half way in";
    EXPECT_FLOAT_EQ(ColorOf(*m_wing, ShaderHelper::_TintColor).b, 0.6f);
    EXPECT_NEAR(ColorOf(*m_wing->FirstChild(), ShaderHelper::_Color).a, 0.5f, 0.05f);
    // Each phase ends in the first frame past its length, and the next starts from 0 there.
    support::RunFor(0.3);
    EXPECT_EQ(m_looks->State(), Wing::SHOW);
    support::RunFor(3.05);
    EXPECT_EQ(m_looks->State(), Wing::DISAPPEAR);
    support::RunFor(0.2);
    // Only a range is checked, since the frame in which this phase began decides the exact alpha.
    const float fading = ColorOf(*m_wing, ShaderHelper::_TintColor).a;
    EXPECT_GT(fading, 0.05f) << "on its way out";
    EXPECT_LT(fading, 0.75f);
    support::RunFor(0.35);
    EXPECT_EQ(m_looks->State(), Wing::HIDE);
    EXPECT_FALSE(Drawn());
    // Cleared so that finding 10000 later proves that the second appearance set it, and not that
    // it was left from the first.
    m_control->SetAnimationID(0);
    support::RunFor(2.05);
    EXPECT_EQ(m_looks->State(), Wing::APPEAR);
    EXPECT_TRUE(Drawn());
    support::RunFrames(1);
    EXPECT_EQ(m_control->AnimationID(), 10000) << "again in each appearance";
}

TEST_F(WingLooks, AWingThatDoesNotLoopStaysShownAtItsFullColour) {
    m_looks->Init(500, 3000, 500, 2000);
    m_looks->Play(false);
    // Six seconds is one whole cycle, 0.5 + 3 + 0.5 + 2, so a looping wing would have left APPEAR
    // by now.
    support::RunFor(6);
    EXPECT_EQ(m_looks->State(), WingAnimation::eWingState::APPEAR);
    EXPECT_FLOAT_EQ(ColorOf(*m_wing, ShaderHelper::_TintColor).a, 0.8f);
    EXPECT_TRUE(Drawn());
}

TEST(AttachmentAlpha, TheTintGoesToNothingAndBackInTwiceTheDuration) {
    ShaderHelper::Initialize();
    const Handle<Node> node = Node::Create("Halo");
    // Kept inactive until the renderer list and Duration are filled in, so that activation finds
    // both set.
    node->SetActive(false);
    const auto renderer = node->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(
        engine::MakeShared<engine::Material>(engine::Shader::Find("Custom/Effects/Additive")));
    renderer->OwnMaterial()->SetColor(ShaderHelper::_TintColor, {1, 1, 1, 0.8f});
    node->AddComponent<AttachmentBehavior>()->RendererArray = {renderer};
    node->AddComponent<AttachmentAlphaAnimation>()->Duration = 2;
    node->SetActive(true);
    // Six steps of 0.7 s cover 4.2 s, a little over one full period of 4 s.
    for (int step = 0; step < 6; ++step) {
        support::RunFor(0.7);
        // The pulse follows the engine's clock, not the time since activation. At a time of 3 s
        // the phase is 3, lerp is (4 - 3) / 2 = 0.5 and the alpha is 0.4.
        const float phase = std::fmod(engine::Time::Now(), 4.0f);
        const float lerp = (phase <= 2 ? phase : 4 - phase) / 2;
        EXPECT_NEAR(renderer->OwnMaterial()->GetColor(ShaderHelper::_TintColor).a, 0.8f * (1 - lerp), 1e-4);
    }
}

}  // namespace
}  // namespace ActorSystem

/*
 * Covers components that follow a level of detail and one that turns a bone towards a point.
 * Renderer components register with a shared manager while enabled and take a global level from
 * it; each swaps materials by its own entries. The bone tests run simulated time and measure the
 * angle reached. Where a component needs its fields set before it starts, its node is built
 * inactive and activated last.
 */
#include "graphics/detail/lod.h"

#include <gmock/gmock.h>

#include "camera/motion/look_at_bone.h"
#include "engine/render/meshes/primitives.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "support/engine/frames.h"
#include "support/game/game_fixture.h"

namespace GameLogic {
namespace {

using engine::Handle;

/// Stands in for an animation that poses the bone every frame.
struct Pose : engine::Component {
    // Overwrites the bone's rotation each frame, so a turn applied in one frame does not add to
    // the next.
    void FrameStep() override { GetTransform().SetRotation({}); }
};
REGISTER_CLASS(Pose, engine::Component);

class Detail : public support::GameFixture {
protected:
    // Builds a cube whose three entries share one renderer: level 1 shows materials[0], level 3
    // materials[2]. The node stays inactive until the caps and entries are in place.
    Handle<RendererLOD> AddRendererLOD(int preview_cap = 1) {
        const auto node = engine::CreatePrimitive(engine::Primitive::Cube);
        node->SetActive(false);
        const auto lod = node->AddComponent<RendererLOD>();
        lod->m_maxPreviewLOD = preview_cap;
        lod->m_maxSceneViewLOD = 3;
        const auto renderer = node->GetComponent<engine::Renderer>();
        for (int level = 1; level <= 3; ++level) {
            lod->m_config.push_back(
                {.m_renderer = renderer, .m_materials = {materials[level - 1]}, .m_LODLevel = level});
        }
        node->SetActive(true);
        return lod;
    }

    static engine::Shared<engine::Material> MaterialOf(const LODBase& lod) {
        return lod.GetNode().GetComponent<engine::Renderer>()->SharedMaterial();
    }

    std::vector<engine::Shared<engine::Material>> materials{engine::MakeShared<engine::Material>(),
                                                            engine::MakeShared<engine::Material>(),
                                                            engine::MakeShared<engine::Material>()};
};

TEST_F(Detail, PreviewLevelsAreDividedAndCappedAndIgnoreNormalOnes) {
    const auto capped = AddRendererLOD(1);
    const auto roomy = AddRendererLOD(3);
    // 25 is a preview level: divided down it is 2, which the cap of 1 lowers to 1 and the cap of 3
    // lets through.
    capped->SetLOD(25);
    roomy->SetLOD(25);
    EXPECT_TRUE(capped->IsPreview());
    EXPECT_EQ(capped->CurrentLOD(), 1);
    EXPECT_EQ(roomy->CurrentLOD(), 2);
    EXPECT_EQ(MaterialOf(*roomy), materials[1]);

    roomy->SetLOD(3);
    EXPECT_EQ(roomy->CurrentLOD(), 2);
    RendererLODManager::Instance().SetGlobalLODDefaultValue(3);
    // 0 ends the preview and stands for the global default, here 3.
    roomy->SetLOD(0);
    EXPECT_FALSE(roomy->IsPreview());
    EXPECT_EQ(roomy->CurrentLOD(), 3);
    // A level without an entry keeps what there is.
    roomy->m_config.pop_back();
    // Moves away from 3 first, or keeping the level could not be told from setting it.
    roomy->SetLOD(1);
    roomy->SetLOD(3);
    EXPECT_EQ(roomy->CurrentLOD(), 1);
}

TEST_F(Detail, TheGlobalLevelReachesTheEnabledAndIsStoredAfterwards) {
    RendererLODManager& manager = RendererLODManager::Instance();
    // Counts are taken against this start, since the manager is a shared instance.
    const int before = manager.Count();
    const auto lod = AddRendererLOD();
    EXPECT_EQ(manager.Count(), before + 1);
    manager.AddRendererLOD(*lod);
    EXPECT_EQ(manager.Count(), before + 1);
    manager.SetGlobalLODDefaultValue(2);
    // 0 reaches the component as the default of 2, while the manager keeps the plain 0.
    manager.SetGlobalLOD(0);
    EXPECT_EQ(lod->CurrentLOD(), 2);
    EXPECT_EQ(manager.GetCurrentGlobalLODValue(), 0);
    lod->SetEnabled(false);
    EXPECT_EQ(manager.Count(), before);
}

TEST_F(Detail, ObjectsShowOnlyAtTheTopLevelOfTheirMode) {
    const auto shown = engine::Node::Create("Shown");
    const auto node = engine::Node::Create("Switch");
    node->SetActive(false);
    const auto lod = node->AddComponent<GameObjectStateByLOD>();
    lod->gameObjects = {shown};
    node->SetActive(true);
    lod->SetLOD(2);
    EXPECT_TRUE(shown->ActiveSelf());
    // With the top level raised to 3, the same level 2 no longer counts as the top and hides the
    // object.
    lod->m_maxSceneViewLOD = 3;
    lod->SetLOD(2);
    EXPECT_FALSE(shown->ActiveSelf());
    const int registered = RendererLODManager::Instance().Count();
    lod->SetEnabled(false);
    EXPECT_EQ(RendererLODManager::Instance().Count(), registered);
}

TEST_F(Detail, ALookAtBoneWithoutAPointOrABoneSwitchesOff) {
    const auto camera = engine::Node::Create("Camera")->AddComponent<engine::Camera>();
    const auto bone = engine::Node::Create("Head");
    bone->AddComponent<Pose>();
    const auto lonely = engine::Node::Create("Model")->AddComponent<LookAtBone>();
    EXPECT_FALSE(lonely->Enabled());

    engine::Node::Create("VP_LOOKAT", camera->GetNode());
    const auto boneless = engine::Node::Create("Model")->AddComponent<LookAtBone>();
    EXPECT_FALSE(boneless->Enabled()) << "a point, but no bone";
    const auto node = engine::Node::Create("Model");
    // m_Root must be set before the component starts, since it switches itself off when it finds
    // no bone.
    node->SetActive(false);
    const auto looker = node->AddComponent<LookAtBone>();
    looker->m_Root = bone->GetTransform();
    node->SetActive(true);
    EXPECT_TRUE(looker->Enabled());
    // Straight along the bone's (z, -y, -x) axis, which is +x for a bone that faces +z.
    const auto point = camera->GetNode().FindChild("VP_LOOKAT");
    point->GetTransform().SetPosition({5, 0, 0});
    looker->EnableLookAt(true);
    support::RunFrames(5);
    EXPECT_LT(glm::length(looker->CurrentAngle()), 1e-3f);
    point->GetTransform().SetPosition({5, 0, 1});
    support::RunFor(2);
    // The point is 5 units along the axis and 1 to the side: atan(1 / 5) is 11.31 degrees.
    EXPECT_NEAR(looker->CurrentAngle().x, 11.31f, 0.1f);
    // Out of range it eases back, more slowly than it follows: after 0.3 s a smoothing time of 0.3 s would
    // leave about two fifths of the angle, the restore's 0.5 s about two thirds.
    const float followed = looker->CurrentAngle().x;
    point->GetTransform().SetPosition({5, 0, 5});
    support::RunFor(0.3);
    // Half of 11.31 is about 5.7, between the 4.5 that the faster time would leave and the 7.5 of
    // the slower one.
    EXPECT_GT(looker->CurrentAngle().x, followed / 2);
    support::RunFor(4);
    EXPECT_LT(glm::length(looker->CurrentAngle()), 0.05f);
}

TEST_F(Detail, ATemplateThatAuthorsTheTurningOnKeepsItInItsCopies) {
    const auto camera = engine::Node::Create("Camera")->AddComponent<engine::Camera>();
    engine::Node::Create("VP_LOOKAT", camera->GetNode())->GetTransform().SetPosition({5, 0, 1});
    const auto model = engine::Node::Create("Model");
    model->SetActive(false);
    const auto bone = engine::Node::Create("Head", model);
    bone->AddComponent<Pose>();
    const auto looker = model->AddComponent<LookAtBone>();
    looker->m_Root = bone->GetTransform();
    looker->EnableLookAt(true);

    // The model stays inactive and the copy never gets its own EnableLookAt call, so the angle it
    // reaches proves that the setting was copied.
    const auto copy = engine::Clone(*looker);
    copy->GetNode().SetActive(true);
    support::RunFor(2);
    EXPECT_NEAR(copy->CurrentAngle().x, 11.31f, 0.1f);
}

}  // namespace
}  // namespace GameLogic

/*
 * Tests models that are put on show for the interface: a stage driven from Lua that renders its
 * model into a raw image, a stage actor that builds a model under a root node of its own, and a
 * movie stage that must spare the texts shown on it. The fixture writes small config tables and
 * loads them. The tests then ask for a model by its row id, run Settle and compare scale, height,
 * layer and attachments with the row's numbers. Handles kept from before a change show whether the
 * old object is gone.
 */
#include "actor/uiview/ui_3d_model.h"

#include <gmock/gmock.h>

#include "actor/uiview/ui_stage.h"
#include "actor_fixture.h"
#include "config/models/player_avatar_model.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/graph/layers.h"
#include "engine/scene/transform.h"
#include "hud/floating/hud_controller.h"
#include "hud/floating/hud_text_canvas.h"
#include "net/attributes/actor_attr.h"
#include "scene/loading/scene_default.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/vectors.h"
#include "support/game/table_builder.h"

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;

class Stages : public ActorFixture, public support::LuaSandbox {
protected:
    Stages() {
        // Body 105 is normalised to twice its size, stands 0.3 up and has a capsule of radius 0.3 at 1 up.
        support::WriteTable("charactermodelconfig", R"([
            {"id": 100, "AssetbundleName": "body_a.ab"},
            {"id": 105, "AssetbundleName": "body_a.ab", "ModelNomalize": 2, "UIBodyOffset": 0.3,
             "Bounds": [0, 50, 0, 15]}])");
        // The config is reached through the class and not through an object, so it is cleared
        // before the tables just written are loaded. Rows from an earlier load could otherwise
        // remain.
        ActorModelBuilder::ClearModelConfig();
        ActorModelBuilder::LoadModelConfig(R"({"bodyConfig": "config/rawdata/charactermodelconfig",
            "loadConfig": [{"bodyFile": "config/rawdata/hair", "bodyPart": 2},
                           {"bodyFile": "config/rawdata/weapon", "bodyPart": 5}],
            "redirect": [{"bodyPart0": 5, "bodyPart1": 4}]})");
        const Handle<Node> window = Node::Create("Window");
        m_stage = window->AddComponent<UIModelStage>();
        m_stage->_RenderCamera = Node::Create("StageCamera", window)->AddComponent<engine::Camera>();
        const Handle<Node> image = Node::Create("Picture", window);
        image->AddComponent<engine::RectTransform>()->SetSizeDelta({300.5f, 150});
        m_image = image->AddComponent<engine::RawImage>();
        SetGlobal("stage", m_stage);
        SetGlobal("image", m_image);
    }

    Handle<UIModelStage> m_stage;
    Handle<engine::RawImage> m_image;
};

TEST_F(Stages, AScriptStagesAModelScaledByItsRowInTheCamerasTexture) {
    RunLua(R"(
        stage:Init(image, 1.5)
        stage:SetMainModel(105, false)
        stage:ActiveTouch(true))");
    Settle();
    ASSERT_TRUE(m_stage->RenderTexture());
    // The width of 300.5 is cut to 300 whole pixels, while the camera's aspect keeps 300.5 / 150,
    // about 2.003 against 2 for the texture.
    EXPECT_EQ(m_stage->RenderTexture()->Size(), engine::Vector2(300, 150));
    EXPECT_EQ(m_stage->_RenderCamera->Target(), m_stage->RenderTexture());
    EXPECT_FLOAT_EQ(m_stage->_RenderCamera->Aspect(), 300.5f / 150) << "of the rectangle, not the texture";
    EXPECT_EQ(m_image->GetTexture(), m_stage->RenderTexture());

    UI3DModel& model = *m_stage->_Model;
    EXPECT_EQ(Eval<UI3DModel*>("stage._Model"), &model);
    EXPECT_EQ(model.GetNode().Name(), "UIModel");
    EXPECT_EQ(model.GetTransform().Parent(), Handle<engine::Transform>(&m_stage->GetTransform()));
    const int layer = engine::Layers::Find("3dModel");
    ASSERT_NE(layer, -1);
    Actor& actor = *model.GetActor();
    EXPECT_EQ(actor.FindNode("Figure/Body")->GetNode().Layer(), layer);
    // The scale is the row's 2 times the 1.5 given to Init. The height offset is not scaled along:
    // the model stands at 0.3 and not at 0.9.
    support::ExpectNear(model.GetTransform().LocalScale(), engine::Vector3(3));
    EXPECT_NEAR(model.GetTransform().Position().y, 0.3f, 1e-4);
    const auto capsule = actor.mainAsset()->GetComponent<engine::CapsuleCollider>();
    ASSERT_TRUE(capsule);
    // Both numbers come from the row's Bounds, here divided by 50: 15 becomes the radius 0.3 and
    // 50 the height 1 of the centre.
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
    support::ExpectNear(capsule->Center(), {0, 1, 0});

    // The left-hand row 8 hangs in the left hand, row 7 in the right; one at a time.
    RunLua("stage:SetWeapon(1, 8)");
    Settle();
    EXPECT_EQ(actor.GetAttachmentID("HP_LH"), 8);
    RunLua("stage:SetWeapon(1, 7)");
    Settle();
    EXPECT_EQ(actor.GetAttachmentID("HP_RH"), 7);
    // Putting row 7 into the right hand has to empty the left one, although both script calls
    // passed the same first argument.
    EXPECT_EQ(actor.GetAttachmentID("HP_LH"), 0);

    engine::EventData drag;
    drag.delta = {30, 0};
    m_image->GetComponent<UI3DModelEventInput>()->OnDrag(drag);
    // A drag of 30 turns the model by -30 degrees, one degree for each unit, and -30 reads as 330.
    EXPECT_NEAR(model.GetTransform().LocalEulerAngles().y, 330, 1e-3);
    RunLua("stage:ActiveTouch(false)");
    support::RunFrames(1);
    EXPECT_FALSE(m_image->GetComponent<UI3DModelEventInput>());

    const Handle<UI3DModel> first = m_stage->_Model;
    RunLua("stage:SetMainModel(100, false)");
    support::RunFrames(1);
    EXPECT_FALSE(first) << "the old model goes";
    ASSERT_TRUE(m_stage->_Model);
    Settle();
    // Row 100 names no ModelNomalize, so the 1.5 from Init stands alone.
    support::ExpectNear(m_stage->_Model->GetTransform().LocalScale(), engine::Vector3(1.5f));

    // The scripts may take the model and the camera away; a weapon then has nothing to go to.
    RunLua("stage._Model = nil stage._RenderCamera = nil stage:SetWeapon(1, 8) stage:DestroyObj()");
    // The nil written by the script empties the C++ handle itself. SetWeapon and DestroyObj,
    // called after it in the same script, must cope without a model and a camera.
    EXPECT_FALSE(m_stage->_RenderCamera);
    support::RunFrames(1);
    EXPECT_FALSE(m_stage);
}

TEST_F(Stages, AModelWhoseBodyIsAtHandStandsAsOneThatCameLater) {
    // The body is cached and arrives inside the call: it must find the model already under the stage.
    engine::Transform& stage = m_stage->GetTransform();
    // The stage is moved and turned so that world and local values differ. The model must still
    // end at the world's origin, raised by the row's 0.3 and not turned, instead of taking over
    // the pose of its parent.
    stage.SetPosition({50, 0, 0});
    stage.SetEulerAngles({0, 90, 0});
    RunLua("stage:Init(image, 1) stage:SetMainModel(105, false)");
    Settle();
    const engine::Transform& model = m_stage->_Model->GetTransform();
    EXPECT_EQ(model.Parent(), Handle<engine::Transform>(&stage));
    support::ExpectNear(model.Position(), {0, 0.3f, 0});
    support::ExpectNear(model.EulerAngles(), {0, 0, 0});
}

TEST_F(Stages, ThePlayersOwnBodyHairAndFaceComeFromItsRecord) {
    const auto record = engine::MakeShared<NetWorkUnit::actor_attr>();
    record->set_body(100);
    // Highest byte first: hat 5, face 3, hair 2 * 256 + 1.
    record->set_hair(0x05030201u);
    // The hair id 513 is 2 * 256 + 1, from the two low bytes, and the hat id 5 is the top byte.
    // Each needs a row to load from; the face gets none here and is read through CurrentFace.
    support::WriteTable("attachmentConfig",
                        R"([{"id": 513, "AssetbundleName": "hair.ab", "HPName": "HP_HEAD"}])",
                        "config/rawdata/hair");
    support::WriteTable("attachmentConfig",
                        R"([{"id": 5, "AssetbundleName": "hair.ab", "HPName": "HP_HEAD"}])",
                        "config/rawdata/hat");
    ActorModelBuilder::ClearModelConfig();
    ActorModelBuilder::LoadModelConfig(R"({"bodyConfig": "config/rawdata/charactermodelconfig",
        "loadConfig": [{"bodyFile": "config/rawdata/hair", "bodyPart": 2},
                       {"bodyFile": "config/rawdata/hat", "bodyPart": 3}]})");
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(record);
    // No table here has a body row 999. With true as the second argument the id is passed over,
    // and the record's body 100 is used.
    RunLua(R"(
        stage:Init(image, 1)
        stage:SetMainModel(999, true))");
    Settle();
    UI3DModel& model = *m_stage->_Model;
    EXPECT_EQ(model.GetNode().Name(), "PetModel");
    EXPECT_EQ(model.GetActor()->GetAttachmentID("BODY"), 100);
    EXPECT_EQ(model.GetActor()->CurrentFace(), 3);
    EXPECT_EQ(model.GetActor()->GetAttachmentID("HP_HAIR"), 513);
    EXPECT_EQ(model.GetActor()->GetAttachmentID("HP_HAT"), 5);
    EXPECT_EQ(model.GetActor()->ModelBuilder()->LoadQueue().size(), 0u);
    // Instance() gives one shared object that outlives this test, so the record is taken out again
    // before it can reach another test.
    ConfigData::PlayerAvatarModel::Instance().SetAttribute(nullptr);
    EXPECT_THAT(ErrorOf("stage:Init(nil, 1)"), testing::HasSubstr("raw image"));
}

TEST_F(Stages, AStageActorBuildsItsModelOnceUnderItsRootAndMinusOneTakesItAway) {
    const Handle<Node> parent = Node::Create("Stage");
    parent->GetTransform().SetPosition({10, 0, 0});
    // The owner is a node apart from the parent: the root hangs under the parent, while CheckActor
    // goes by the owner's instance id.
    const Handle<Node> owner = Node::Create("Slot");
    const Handle<UIStageActor> staged = UIStageActor::Create(*owner, 3, &parent->GetTransform(), {}, 105,
                                                             {1, 2, 3}, 2, 0, engine::Quaternion(1, 0, 0, 0));
    Settle();
    const Handle<engine::Transform> root = staged->ActorRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetNode().Name(), "ActorTransform_3");
    EXPECT_EQ(root->Parent(), Handle<engine::Transform>(&parent->GetTransform()));
    support::ExpectNear(root->LocalPosition(), {1, 2, 3});
    support::ExpectNear(root->LocalScale(), engine::Vector3(2));
    const Handle<Actor> actor = staged->GetActor();
    ASSERT_TRUE(actor && actor->IsBodyReady());
    EXPECT_EQ(actor->FindNode("Figure/Body")->GetNode().Layer(), SceneMap::SceneDefault::LAYER_3DGUI);

    // The id is unchanged, so the 3 given in place of the earlier 2 has no effect on the root's
    // scale.
    staged->RefreshData(105, 3, 0);
    Settle();
    EXPECT_EQ(staged->GetActor(), actor.Get()) << "the same model is not built again";
    support::ExpectNear(root->LocalScale(), engine::Vector3(2));
    // The number given to Create comes back for the owner's id, and -1 for the parent's id, which
    // is not the owner's.
    EXPECT_EQ(staged->CheckActor(owner->InstanceId()), 3);
    EXPECT_EQ(staged->CheckActor(parent->InstanceId()), -1);

    // With -1 the root and the actor go inside the call, with no Settle. The stage actor itself
    // stays and can build another model, for which it makes a new root.
    staged->RefreshData(-1, 1, 0);
    EXPECT_FALSE(root);
    EXPECT_FALSE(staged->GetActor());
    staged->RefreshData(100, 1, 0);
    Settle();
    ASSERT_TRUE(staged->ActorRoot() && staged->GetActor());
    EXPECT_EQ(staged->GetActor()->GetAttachmentID("BODY"), 100);
}

TEST(UIMovieStage, TheTextsShownOnAStageOutliveIt) {
    const Handle<Node> texts = Node::Create("Texts");
    texts->AddComponent<engine::Canvas>();
    texts->AddComponent<CSGUI::CSGUIHUDTextCanvas>();
    const Handle<Node> stage = Node::Create("Stage");
    stage->AddComponent<UIMovieStage>();
    const Handle<Node> number = Node::Create("Number", stage);
    number->AddComponent<engine::RectTransform>();
    number->AddComponent<CSGUI::CSGUIHUDController>();
    // Destroying a node takes its children with it, so the number survives only if it is moved to
    // the text canvas while the stage is being destroyed.
    engine::DestroyNow(stage);
    ASSERT_TRUE(number);
    EXPECT_EQ(number->Parent().Get(), texts.Get());
}

}  // namespace
}  // namespace ActorSystem

/*
 * Tests showcases, which hold a camera and stands far from the origin and show 3D objects for a 2D
 * window. On activation a showcase takes a place in space and, if it is layered, a render layer;
 * the tests follow who holds these and when they are free again. The first half works with
 * showcases, their manager and a window's creator. The second puts actors, entities and loaded
 * objects on a stand, partly through a window's Lua calls and partly by direct calls. Both
 * fixtures make the manager before a showcase is activated.
 */
#include "actor/uiview/show_case.h"

#include <gmock/gmock.h>

#include "actions/runtime/action_manager.h"
#include "actions/runtime/action_status.h"
#include "actor/uiview/display_stand_component.h"
#include "actor/uiview/follow_camera.h"
#include "actor_fixture.h"
#include "engine/render/meshes/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "scene/loading/scene_default.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/vectors.h"
#include "support/game/table_builder.h"
#include "ui/core/widget_base.h"
#include "ui_scene_fixture.h"

namespace CSGUI {
namespace {

using engine::Handle;
using engine::Node;
using engine::Vector3;

/// A showcase with a camera and one stand, on a new node that wakes when it is activated.
Handle<CSGUI3DShowCase> MakeShowCase(bool layered, const std::string& name = "ShowCase") {
    const Handle<Node> node = Node::Create(name);
    // The node is inactive while the fields are set. Activating it later wakes the showcase, which
    // then finds its camera, its stand and the layer switch in place.
    node->SetActive(false);
    const Handle<CSGUI3DShowCase> showcase = node->AddComponent<CSGUI3DShowCase>();
    const auto camera = Node::Create("Camera", node)->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    showcase->m_gui3DCamera = camera;
    const Handle<Node> stand_node = Node::Create("Stand", node);
    const Handle<CSGUI3DDisplayStand> stand = layered ? stand_node->AddComponent<CSGUI3DLayeredDisplayStand>()
                                                      : stand_node->AddComponent<CSGUI3DDisplayStand>();
    stand->m_modelRoot = &Node::Create("ModelRoot", stand_node)->GetTransform();
    showcase->m_displayStand = {stand};
    showcase->m_changeLayer = layered;
    return showcase;
}

class ShowCases : public testing::Test {
protected:
    Handle<CSGUI3DShowCaseManager> m_manager =
        Node::Create("ShowCases")->AddComponent<CSGUI3DShowCaseManager>();
};

TEST_F(ShowCases, ChunksLineUpAlongNegativeXAndAFreedOneIsTakenAgain) {
    std::vector<Handle<CSGUI3DShowCase>> showcases;
    for (int i = 0; i < 3; ++i) {
        showcases.push_back(MakeShowCase(false));
        showcases.back()->GetNode().SetActive(true);
        // Places lie 200 apart along x: the showcases 0, 1 and 2 stand at 0, -200 and -400, with y
        // and z fixed at -200.
        support::ExpectNear(showcases.back()->GetTransform().LocalPosition(), {-200.0f * i, -200, -200});
    }
    // DestroyNow frees the middle place before the next showcase asks for one. The newcomer must
    // get that gap at -200 and not a fourth place further along the row.
    engine::DestroyNow(&showcases[1]->GetNode());
    const Handle<CSGUI3DShowCase> next = MakeShowCase(false);
    next->GetNode().SetActive(true);
    support::ExpectNear(next->GetTransform().LocalPosition(), {-200, -200, -200});
}

TEST_F(ShowCases, FourLayeredShowCasesTakeTheFourLayersAndAFifthRendersNothing) {
    std::vector<Handle<CSGUI3DShowCase>> showcases;
    for (int i = 0; i < 5; ++i) {
        showcases.push_back(MakeShowCase(true));
        showcases.back()->GetNode().SetActive(true);
    }
    // Four layers are handed out in this order, and -1 means that none was left. A showcase
    // without a layer stays alive with an empty culling mask instead of drawing on a layer that
    // another one holds.
    const std::vector<int> expected{13, 16, 18, 19, -1};
    for (std::size_t i = 0; i < showcases.size(); ++i) {
        EXPECT_EQ(showcases[i]->UsingLayer(), expected[i]) << i;
    }
    EXPECT_EQ(showcases[4]->gui3DCamera()->CullingMask(), 0);
    // What the fifth is given to show stays where it is, and its camera still renders nothing.
    const Handle<Node> shown = Node::Create("Shown");
    shown->AddComponent<engine::MeshRenderer>();
    shown->SetLayer(5);
    EXPECT_NO_THROW(showcases[4]->Apply(*shown));
    EXPECT_EQ(shown->Layer(), 5);
    EXPECT_EQ(showcases[4]->gui3DCamera()->CullingMask(), 0);
    // Switching the first showcase off gives layer 13 back. The fifth is then switched off and on,
    // since a layer is taken on activation.
    showcases[0]->GetNode().SetActive(false);
    showcases[4]->GetNode().SetActive(false);
    showcases[4]->GetNode().SetActive(true);
    EXPECT_EQ(showcases[4]->UsingLayer(), 13);
}

TEST_F(ShowCases, AStandStandsWhereItsCameraSeesTheAnchor) {
    const Handle<CSGUI3DShowCase> showcase = MakeShowCase(false);
    showcase->GetNode().SetActive(true);
    const Handle<Node> canvas_node = Node::Create("Canvas");
    canvas_node->AddComponent<engine::Canvas>();
    const auto anchor = Node::Create("Anchor", canvas_node)->AddComponent<engine::RectTransform>();
    anchor->SetPosition({120, 80, 0});
    showcase->SetDisplayStand(0, anchor, 0);
    const engine::Camera& camera = *showcase->gui3DCamera();
    // The stand's world position is projected back through the showcase's camera. It must land on
    // the anchor's pixel, x 120 and y 80, so that the 3D object lines up with the 2D element.
    const Vector3 seen = camera.WorldToScreenPoint(showcase->Stand(0).GetTransform().Position());
    EXPECT_NEAR(seen.x, 120, 1e-2);
    EXPECT_NEAR(seen.y, 80, 1e-2);
    EXPECT_NEAR(seen.z, 20, 1e-3) << "in front of the camera";
}

TEST_F(ShowCases, AWindowsCreatorMakesItsShowCaseUnderTheManagerAndPointsTheStandsAtItsAnchors) {
    const Handle<CSGUI3DShowCase> prefab = MakeShowCase(false, "Prefab");
    prefab->GetNode().SetActive(true);
    const Handle<Node> window = Node::Create("Window");
    // The window sleeps until its creator has the prefab, the target and the depth offset.
    // Activating it makes the creator build the showcase at once, with no frame in between.
    window->SetActive(false);
    const auto anchor = Node::Create("Anchor", window)->AddComponent<engine::RectTransform>();
    const auto creator = window->AddComponent<CSGUI3DShowCaseCreator>();
    creator->m_showCasePrefab = &prefab->GetNode();
    creator->m_target = {anchor};
    creator->m_depthOffset = 3;
    window->SetActive(true);
    const Handle<CSGUI3DShowCase> made = creator->ShowCase();
    ASSERT_TRUE(made);
    EXPECT_NE(made, prefab);
    EXPECT_EQ(made->GetTransform().Parent(), Handle<engine::Transform>(&m_manager->GetTransform()));
    // The prefab took the first chunk.
    support::ExpectNear(made->GetTransform().LocalPosition(), {-200, -200, -200});
    EXPECT_EQ(made->Stand(0).m_gui2DRoot, anchor);
    // The window goes at once, but its showcase hangs under the manager and so does not go as a
    // child of the window. A frame is run before its end is checked.
    engine::DestroyNow(window);
    support::RunFrames(1);
    EXPECT_FALSE(made) << "the showcase goes with its window";
}

}  // namespace
}  // namespace CSGUI

namespace ActorSystem {
namespace {

using engine::Handle;
using engine::Node;

// Wires a window to a layered showcase. The window's child 0 is an element whose component points
// at that showcase, so a Lua call on the window reaches the stand through the element.
class StandFigures : public UISceneFixture, public support::LuaSandbox {
protected:
    StandFigures() {
        Node::Create("ShowCases")->AddComponent<CSGUI::CSGUI3DShowCaseManager>();
        m_showcase = CSGUI::MakeShowCase(true);
        m_showcase->GetNode().SetActive(true);
        const Handle<Node> window = Node::Create("Window");
        const auto widget = window->AddComponent<CSGUI::CSGUIWidgetBase>();
        const Handle<Node> element = Node::Create("Element", window);
        // The element stays inactive until m_showcaseGameObject is set, so the component wakes
        // with its showcase known.
        element->SetActive(false);
        m_stand = element->AddComponent<CSGUI::CSGUI3DDisplayStandUIComponent>();
        m_stand->m_showcaseGameObject = &m_showcase->GetNode();
        element->SetActive(true);
        widget->ChildTransformArray = {&element->GetTransform()};
        SetGlobal("window", widget);
        SetGlobal("placed", engine::Vector3(0, 0.5f, 3));
        SetGlobal("turned", engine::Vector3(0, 30, 0));
        SetGlobal("offset", engine::Vector3(9, 9, 9));
    }

    Handle<CSGUI::CSGUI3DShowCase> m_showcase;
    Handle<CSGUI::CSGUI3DDisplayStandUIComponent> m_stand;
};

TEST_F(StandFigures, AWindowPutsAModelOnAStandOnTheShowCasesOwnLayerWithItsWeapon) {
    // Asked for before there is a body, the skill plays once the body has come.
    RunLua("window:Use3DDisplaySkill(0, 601)");
    RunLua("window:SetChild3DDisplayStand(0, 0, {100, 7, -1}, 2.5, placed, turned, 0, offset)");
    Settle();
    Actor* actor = m_stand->GetActor();
    ASSERT_TRUE(actor && actor->IsBodyReady());
    const auto actions = actor->GetNode().GetComponent<ActionSystem::ActionManager>();
    ASSERT_TRUE(actions) << "the skill waited for the body";
    EXPECT_EQ(actions->CurrentActionStatus(), ActionSystem::ActionStatus::Running);
    const Handle<engine::Transform> root = m_showcase->Stand(0).ModelRoot();
    EXPECT_EQ(actor->GetTransform().Parent(), root);
    // The root takes the vector named placed as it is; the offset of 9 on each axis that was
    // passed along does not show here.
    support::ExpectNear(root->LocalPosition(), {0, 0.5f, 3});
    EXPECT_NEAR(root->LocalEulerAngles().y, 30, 1e-3);
    EXPECT_FLOAT_EQ(m_showcase->gui3DCamera()->OrthographicSize(), 2.5f);
    EXPECT_EQ(actor->GetAttachmentID("HP_RH"), 7) << "the weapon waited for the body";
    // This is the first layered showcase of the test and so holds 13, the first of the four
    // layers. The body and the camera's mask must agree on it, or the model would not be drawn.
    const int layer = m_showcase->UsingLayer();
    ASSERT_EQ(layer, 13);
    EXPECT_EQ(actor->FindNode("Figure/Body")->GetNode().Layer(), layer);
    EXPECT_EQ(m_showcase->gui3DCamera()->CullingMask(), SceneMap::SceneDefault::MaskOf(layer));

    // Weapon 0 removes both hands; -1 leaves them.
    RunLua("window:SetChild3DDisplayStand(0, 0, {100, 0, -1}, 2.5, placed, turned, 0, offset)");
    // There is no Settle before this check: the actor stays and the weapon comes off inside the
    // call.
    EXPECT_EQ(actor->GetAttachmentID("HP_RH"), 0);
    EXPECT_THAT(ErrorOf("window:SetChild3DDisplayStand(0, 0, {100}, 2.5, placed, turned, 0, offset)"),
                testing::HasSubstr("three ids"));
    // A skill without a row plays nothing.
    support::WriteTable("skillconfig", "[]");
    // The table was just emptied, so the skill id 5 finds no row. The call must end without an
    // error, and clearing the stand afterwards must work too.
    RunLua("window:Use3DDisplaySkill(0, 5) window:Clear3DDisplayCommon(0)");
}

TEST_F(StandFigures, AnEntityOnAStandHidesTheStandsOwnFigureAndIsNeitherMovedNorFilmed) {
    const auto manager = Node::Create("EntityManager")->AddComponent<GameLogic::EntityManager>();
    const Handle<Actor> actor = MakeActor("Wolf");
    const auto wolf = actor->GetNode().AddComponent<GameLogic::Creature>();
    wolf->InitActor(actor);
    manager->AddEntity(77, wolf);
    // The wolf stands away from the origin and from the showcase, so a move to the stand would
    // show in the position check below.
    actor->GetTransform().SetPosition({5, 0, 5});
    RunLua("window:SetChild3DDisplayStand(0, 0, {100, -1, -1}, 2.5, placed, turned, 0, offset)");
    Settle();
    const Handle<Actor> own = m_stand->GetActor();
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->GetNode().GetComponent<GameLogic::Creature>())
        << "the stand's figure is a display creature";

    // The two calls use two overloads, one with vectors and one with plain floats. The unknown
    // handle goes first, while the stand's own figure is showing, so that the figure can be seen
    // to stay.
    m_stand->SetTarget(0, std::int64_t{99}, 1.0f, engine::Vector3(), engine::Vector3(), 0, engine::Vector3());
    EXPECT_FALSE(m_stand->Target()) << "an unknown handle changes nothing";
    EXPECT_TRUE(own->GetNode().ActiveSelf());
    m_stand->SetTarget(0, std::int64_t{77}, 1.0f, 0.0f, 0.0f, 0.0f, 0);
    EXPECT_EQ(m_stand->Target(), wolf);
    EXPECT_FALSE(own->GetNode().ActiveSelf());
    support::ExpectNear(actor->GetTransform().Position(), {5, 0, 5});
    EXPECT_FALSE(actor->GetNode().GetComponentInChildren<ActorSystem::FollowCamera>());
}

TEST_F(StandFigures, AStandClonesWhatItLoadsOntoTheShowCasesLayerAndHandsTheCloneBack) {
    // The template's layer 5 is not one that a showcase hands out, so the clone's layer tells
    // whether it was moved.
    AddBundle(
        "decor.ab",
        {{"decor.template", R"({"name": "Decor", "layer": 5, "components": [{"type": "MeshRenderer"}]})"}},
        support::Arrival::Warm);
    // The callback receives the id passed to the load, first 4 and later 5, together with the
    // clone, so a caller can match an answer to its request.
    std::vector<std::pair<int, Handle<Node>>> told;
    const auto tell = [&told](int id, const Handle<Node>& clone) { told.emplace_back(id, clone); };
    m_showcase->LoadDisplayStand(0, "decor.ab", "", 4, tell, false);
    Settle();
    CSGUI::CSGUI3DDisplayStand& stand = m_showcase->Stand(0);
    ASSERT_EQ(stand.LoadedObjects().size(), 1u);
    const Handle<Node> first = stand.LoadedObjects()[0];
    EXPECT_EQ(first->Parent().Get(), &stand.GetNode());
    EXPECT_EQ(first->Layer(), m_showcase->UsingLayer()) << "a layered stand moves it to its layer";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, 4);
    EXPECT_EQ(told[0].second, first) << "the caller is told of the clone";

    // Unloading the old ones first destroys them and lets the stand load again.
    m_showcase->LoadDisplayStand(0, "decor.ab", "", 5, tell, true);
    Settle();
    // The old clone is destroyed and has also left the stand's list, which is why the list has one
    // entry again and not two.
    EXPECT_FALSE(first);
    ASSERT_EQ(stand.LoadedObjects().size(), 1u);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].first, 5);
    EXPECT_EQ(told[1].second, stand.LoadedObjects()[0]);
}

}  // namespace
}  // namespace ActorSystem

#include "camera/story/story_system.h"

#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "core/settings/user_default.h"
#include "creatures/players/player_avatar.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/entity_attr.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/resource_fixture.h"
#include "support/game/table_builder.h"
#include "ui/core/gui_manager.h"
#include "ui/core/window_masks.h"
#include "ui/widgets/pointer/touch_event.h"

namespace GameLogic {
namespace {

using CSGUI::GUIWindowType;
using engine::Handle;
using engine::Node;

constexpr int kUIMask = 32;
constexpr int kBottomMask = 64;
constexpr int kHiddenWindows =
    static_cast<int>(GUIWindowType::ModelAnd3DUI) | static_cast<int>(GUIWindowType::UISystemMsgTip);

class Story : public support::ResourceFixture, public support::LuaSandbox {
protected:
    Story() {
        m_ui = AddCamera("UI_Camera", kUIMask);
        m_bottom = AddCamera("UI_Camera_Bottom", kBottomMask);
        m_masks = Node::Create("Masks")->AddComponent<CSGUI::CSGUIMaskManager>();
        for (const GUIWindowType type : {GUIWindowType::ModelAnd3DUI, GUIWindowType::UISystemMsgTip}) {
            const auto part = Node::Create("Part")->AddComponent<CSGUI::GUIMaskGameObject>();
            part->windowType = type;
        }
        m_sky =
            support::Instantiate(
                R"({"name": "ThisMapOnly", "children": [{"name": "LOD2", "children": [{"name": "SkyTexture"}]}]})")
                ->FindChild("LOD2/SkyTexture");
        AddBundle(std::string(StorySystem::kStoryCanvasBundle), {{"storycanvas.template", R"({"name": "Bars",
            "children": [{"name": "StoryCanvas", "children": [{"name": "Story", "children": [
                {"name": "BlackTop", "children": [{"name": "Skip", "components": [{"type": "Button"}]}]},
                {"name": "BlackBottom"}]}]}]})"}});
        AddBundle(std::string(StorySystem::kJumpCanvasBundle), {{"jumpcanvas.template", R"({"name": "Block",
            "children": [{"name": "JumpCanvas", "components": [{"type": "TouchEvent"}]}]})"}});
        // The parts join the mask manager when they start.
        support::RunFrames(1);
    }

    static Handle<engine::Camera> AddCamera(const std::string& tag, int mask) {
        const Handle<Node> node = Node::Create(tag);
        node->SetTag(tag);
        const auto camera = node->AddComponent<engine::Camera>();
        camera->SetCullingMask(mask);
        return camera;
    }

    static StorySystem& System() { return StorySystem::Instance(); }

    float TopBar() const {
        return System()
            .BlackSide()
            ->FindChild("StoryCanvas/Story/BlackTop")
            ->GetTransform()
            .LocalPosition()
            .y;
    }
    float BottomBar() const {
        return System()
            .BlackSide()
            ->FindChild("StoryCanvas/Story/BlackBottom")
            ->GetTransform()
            .LocalPosition()
            .y;
    }

    void ExpectNormalScreen() const {
        EXPECT_EQ(m_ui->CullingMask(), kUIMask);
        EXPECT_EQ(m_bottom->CullingMask(), kBottomMask);
        EXPECT_EQ(m_masks->CurrentMask(), 0);
        EXPECT_TRUE(m_sky->ActiveSelf());
    }

    Handle<engine::Camera> m_ui;
    Handle<engine::Camera> m_bottom;
    Handle<CSGUI::CSGUIMaskManager> m_masks;
    Handle<Node> m_sky;
    support::LogCapture m_log;
};

TEST_F(Story, TheBarsSlideInOverTheInterfaceAndOutAgainGivingTheScreenBack) {
    System().StartBlackSide(0.5f, false, true);
    Settle();
    ASSERT_TRUE(System().BlackSide());
    EXPECT_EQ(System().BlackSide()->Name(), "Story_GUI");
    EXPECT_EQ(m_ui->CullingMask(), 0);
    EXPECT_EQ(m_bottom->CullingMask(), 0);
    EXPECT_EQ(m_masks->CurrentMask(), kHiddenWindows);
    EXPECT_FALSE(m_sky->ActiveSelf());
    support::RunFor(0.25);
    EXPECT_GT(TopBar(), StorySystem::kBarIn);
    EXPECT_LT(TopBar(), StorySystem::kBarOut);
    support::RunFor(0.35);
    EXPECT_FLOAT_EQ(TopBar(), StorySystem::kBarIn);
    EXPECT_FLOAT_EQ(BottomBar(), -StorySystem::kBarIn);

    // A second start finds the windows hidden already; the end must still give them back.
    System().StartBlackSide(0.5f, false, true);
    support::RunFor(0.6);
    System().EndBlackSide(0.2f, true);
    support::RunFor(0.1);
    EXPECT_NE(System().CurrentStoryState, StorySystem::eSuccess) << "not before the bars are out";
    support::RunFor(0.2);
    EXPECT_FLOAT_EQ(TopBar(), StorySystem::kBarOut);
    EXPECT_FLOAT_EQ(BottomBar(), -StorySystem::kBarOut);
    EXPECT_EQ(System().CurrentStoryState, StorySystem::eSuccess);
    EXPECT_FALSE(System().BlackSide()->ActiveSelf());
    ExpectNormalScreen();

    // Loaded once: the next start only shows the canvas again.
    System().StartBlackSide(0, false, true);
    support::RunFor(0.1);
    EXPECT_TRUE(System().BlackSide()->ActiveSelf());
    EXPECT_FLOAT_EQ(TopBar(), StorySystem::kBarIn);
}

TEST_F(Story, BarsThatGoWithoutRestoringLeaveTheInterfaceHidden) {
    System().StartBlackSide(0, false, true);
    Settle();
    System().EndBlackSide(0, false);
    support::RunFor(0.1);
    EXPECT_FLOAT_EQ(TopBar(), StorySystem::kBarOut);
    EXPECT_EQ(System().CurrentStoryState, StorySystem::eNone);
    EXPECT_EQ(m_masks->CurrentMask(), kHiddenWindows);
    System().ShowNormalGUI();
    ExpectNormalScreen();
}

TEST_F(Story, JumpModeWithoutATeleportedPlayerShowsNothing) {
    System().StartBlackSide(0, true, true);
    Settle();
    EXPECT_FALSE(System().BlackSide());
    EXPECT_EQ(m_ui->CullingMask(), kUIMask);
    EXPECT_FALSE(System().IsPlayJump());
}

TEST_F(Story, JumpModeGoesOnWhileTheMainPlayerIsTeleported) {
    const auto player = engine::Node::Create("player")->AddComponent<GameLogic::PlayerAvatar>();
    player->SetAbnormalCondition(GameLogic::eAbnormalConditions::eTeleported, true, false);
    System().StartBlackSide(0, true, false);
    EXPECT_TRUE(System().IsPlayJump());
}

TEST_F(Story, TheBlockingCanvasLoadsOnceAndHidesTheSkyWhileShown) {
    System().StartBlockUI(true);
    Settle();
    ASSERT_TRUE(System().JumpBlockUI());
    EXPECT_EQ(System().JumpBlockUI()->Name(), "Jump_BlockGUI");
    EXPECT_TRUE(System().JumpBlockUI()->ActiveSelf());
    EXPECT_TRUE(
        System().JumpBlockUI()->FindChild("JumpCanvas")->GetComponent<CSGUI::TouchEvent>()->OnClickListen)
        << "it answers clicks itself";
    EXPECT_FALSE(m_sky->ActiveSelf());
    System().StartBlockUI(false);
    EXPECT_FALSE(System().JumpBlockUI()->ActiveSelf());
    EXPECT_TRUE(m_sky->ActiveSelf());
    const Handle<Node> canvas = System().JumpBlockUI();
    System().StartBlockUI(true);
    EXPECT_EQ(System().JumpBlockUI(), canvas);
    EXPECT_TRUE(canvas->ActiveSelf());

    // Gone with its scene, it loads anew.
    engine::Destroy(canvas);
    support::RunFrames(1);
    System().StartBlockUI(true);
    Settle();
    ASSERT_TRUE(System().JumpBlockUI());
    EXPECT_TRUE(System().JumpBlockUI()->ActiveSelf());
}

TEST_F(Story, AStartIsRefusedWhileOneRunsOrWithoutAThreeJobRow) {
    support::WriteTable("movieconfig", R"([
        {"id": 1, "bundleName": ["a.ab", "b.ab", "c.ab"], "direction": [0, 0, 0], "type": 1},
        {"id": 2, "bundleName": ["a.ab", "b.ab"], "direction": [0, 0]}])");
    EXPECT_EQ(StorySystem::LocalCacheLastStoryID(), -1);
    for (const int id : {2, 9}) {
        System().StoryStart({}, id, {});
        EXPECT_EQ(m_log.Count("sconfig == null"), 1) << id;
        m_log.Clear();
        EXPECT_EQ(System().StoryID, 0);
    }
    RunLua("StorySystem.Instance:StoryStart(nil, 9, function(state) end)");
    EXPECT_EQ(m_log.Count("sconfig == null"), 1) << "the scripts start stories";
    m_log.Clear();
    System().SetStoryState(StorySystem::eFail);
    System().StoryStart({}, 1, {});
    EXPECT_EQ(System().CurrentStoryState, StorySystem::eNone);
    EXPECT_EQ(System().StoryID, 1);
    EXPECT_EQ(StorySystem::LocalCacheLastStoryID(), 1);
    GameCore::UserDefault::Instance().SetInt(GameCore::UserDefault::SELECT_ROLE_INDEX, 2);
    EXPECT_EQ(StorySystem::LocalCacheLastStoryID(), -1) << "each role has its own";

    System().SetStoryState(StorySystem::eRunning);
    const Handle<Node> anchor = Node::Create("Anchor");
    System().StoryStart(anchor, 2, {});
    EXPECT_EQ(m_log.Count("story is playing!!"), 1);
    EXPECT_EQ(m_log.Count("sconfig == null"), 0);
    EXPECT_TRUE(System().IsPlayStory());
}

TEST_F(Story, TheStoryEnvironmentHidesTheMapAndWakesTheAnchor) {
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
        "children": [{"name": "Zoom", "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]}]})")
                         ->GetComponent<MapCamera>();
    support::WriteTable("movieconfig", R"([{"id": 3, "bundleName": ["a.ab", "b.ab", "c.ab"]}])");
    const Handle<Node> anchor = Node::Create("Anchor");
    System().StoryStart(anchor, 3, {});
    anchor->SetActive(false);
    System().StoryEnv(true);
    EXPECT_FALSE(rig->IsMapCameraEnabled());
    EXPECT_TRUE(anchor->ActiveSelf());
    EXPECT_EQ(System().StoryID, 0);
    System().StoryEnv(false);
    EXPECT_TRUE(rig->IsMapCameraEnabled());
}

/// A creature of the story tests.
class Extra : public Creature {
public:
    void CreateHUD() override {}
};

REGISTER_CLASS(Extra, Creature);

TEST_F(Story, MonstersShrinkOutOfSightForTheStoryAndComeBackOnceToTheirSize) {
    const auto manager = Node::Create("#EntityManager")->AddComponent<EntityManager>();
    const auto add = [&](std::int64_t handle, ConfigData::eEntityType type) {
        const auto creature = Node::Create("extra")->AddComponent<Extra>();
        auto record = engine::MakeShared<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(type));
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        manager->AddEntity(handle, creature);
        return creature;
    };
    const auto wolf = add(1, ConfigData::eEntityType::TYPE_MONSTER);
    const auto sleeper = add(2, ConfigData::eEntityType::TYPE_MONSTER);
    const auto npc = add(3, ConfigData::eEntityType::TYPE_NPC);
    sleeper->GetNode().SetActive(false);
    System().StoryEnv(true);
    EXPECT_FLOAT_EQ(wolf->GetTransform().LocalScale().x, 0.0001f);
    EXPECT_FLOAT_EQ(sleeper->GetTransform().LocalScale().x, 1) << "only the active ones";
    EXPECT_FLOAT_EQ(npc->GetTransform().LocalScale().x, 1);
    SetGlobal("npc", engine::Handle<Creature>(npc));
    RunLua("StorySystem.Instance:AddEntityToHide(npc)  StorySystem.Instance:HideEntity(1)");
    EXPECT_FLOAT_EQ(npc->GetTransform().LocalScale().x, 0.0001f);
    EXPECT_FLOAT_EQ(wolf->GetTransform().LocalScale().x, 0.0001f) << "hidden once however often asked";

    System().StoryEnv(false);
    RunLua("StorySystem.Instance:ShowEnity()");
    EXPECT_NEAR(wolf->GetTransform().LocalScale().x, 1, 1e-4) << "shown once however often asked";
    EXPECT_NEAR(npc->GetTransform().LocalScale().x, 1, 1e-4);
    EXPECT_EQ(System().HiddenCount(), 0u);
}

TEST_F(Story, ScriptsReachTheStateAndTheJumpRecords) {
    ExpectTexts(std::vector<std::tuple<std::string, std::string, std::string>>{
        {"", "StorySystem.Instance.CurrentStoryState", "0"},
        {"StorySystem.Instance:SetStoryState(StorySystem.eJump)",
         "tostring(StorySystem.Instance:IsPlayJump()) .. tostring(StorySystem.Instance:IsPlayStory())",
         "truefalse"},
        {"StorySystem.Instance.CurrentStoryState = StorySystem.eRunning",
         "StorySystem.Instance:IsPlayStory()", "true"},
        // A state of the scripts' own is kept as they set it.
        {"StorySystem.Instance:SetStoryState(99)",
         "tostring(StorySystem.Instance:IsPlayStory()) .. StorySystem.Instance.CurrentStoryState", "false99"},
        {"StorySystem.Instance.StoryID = 4  StorySystem.Instance.JumpUIMaskValue = 6  "
         "StorySystem.Instance.mIsShowJumpBlockUI = true",
         "StorySystem.Instance.StoryID + StorySystem.Instance.JumpUIMaskValue", "10"},
        {"StorySystem.Instance:AddEffectID(7)  StorySystem.Instance:AddEffectID(7)  "
         "StorySystem.Instance:SetJumpPositon(90, 1.5, -2)",
         "StorySystem.Instance.mIsShowJumpBlockUI", "true"},
    });
    EXPECT_EQ(System().NeedDelEffectIDs(), std::set<int>{7});
    EXPECT_EQ(System().JumpPosition(), engine::Vector3(1.5f, 0, -2));
    EXPECT_EQ(System().JumpDirection(), 90);
    RunLua("StorySystem.Instance:ClearEffects()  StorySystem.Instance:ShowNormalGUI()");
    EXPECT_TRUE(System().NeedDelEffectIDs().empty());
    EXPECT_EQ(System().JumpPosition(), engine::Vector3(0));
    EXPECT_EQ(System().CurrentStoryState, StorySystem::eSuccess);
}

class StoryInTheUI : public support::ResourceFixture {};

TEST_F(StoryInTheUI, BlanksBothCamerasOfTheApplicationsUI) {
    const auto ui = CSGUI::CSGUIManager::CreateUIRoot();
    const int bottom_mask = ui->BottomUICamera->CullingMask();
    StorySystem::Instance().ShowNormals(false);
    EXPECT_EQ(ui->UICamera->CullingMask(), 0);
    EXPECT_EQ(ui->BottomUICamera->CullingMask(), 0);
    StorySystem::Instance().ShowNormals(true);
    EXPECT_EQ(ui->BottomUICamera->CullingMask(), bottom_mask);
}

}  // namespace
}  // namespace GameLogic

#include "camera/story/story_system.h"

#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "core/settings/user_default.h"
#include "creatures/players/player_avatar.h"
#include "creatures/trains/train.h"
#include "effects/effect_fixture.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/render/view/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "entity/creature/creature.h"
#include "entity/manager/entity_manager.h"
#include "net/attributes/actor_attr.h"
#include "net/attributes/entity_attr.h"
#include "net/net_work_service.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "server/connection.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/log_capture.h"
#include "support/engine/lua_fixture.h"
#include "support/game/loopback_server.h"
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

class Story : public GameEffects::testing::EffectFixture, public support::LuaSandbox {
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

    /// The main player, of that job.
    static engine::Handle<PlayerAvatar> AddPlayer(int job) {
        const auto player = Node::Create("player")->AddComponent<PlayerAvatar>();
        auto record = PoolSystem::ContainerObjectPoolManager::Alloc<NetWorkUnit::actor_attr>();
        record->set_handle(1);
        record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MAIN_PLAYER));
        record->set_job(job);
        player->SetHandle(1);
        player->SetEntityAttr(record);
        return player;
    }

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
    RunLua("StorySystem.Instance:StartBlackSide(0.5, false, true)");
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
    RunLua("StorySystem.Instance:EndBlackSide(0.2, true)");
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
    RunLua("StorySystem.Instance:StartBlockUI(true)");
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
    AddPlayer(1);
    AddBundle("a.ab", {{"a.template", R"({"name": "A"})"}});
    System().SetStoryState(StorySystem::eFail);
    System().StoryStart({}, 1, {});
    EXPECT_EQ(System().CurrentStoryState, StorySystem::eNone) << "accepted, and waiting for its template";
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
    RunLua("StorySystem.Instance:StoryEnv(true)");
    EXPECT_FALSE(rig->IsMapCameraEnabled());
    EXPECT_TRUE(anchor->ActiveSelf());
    EXPECT_EQ(System().StoryID, 0);
    RunLua("StorySystem.Instance:StoryEnv(false)");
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

/// The template of a story whose root carries a tree made of `root`.
support::BundleEntries StoryTemplate(const std::string& root) {
    return {{"story.template",
             R"({"name": "Story", "components": [{"type": "BehaviorTree", "externalBehavior": "plot"}]})"},
            {"plot.tree", R"({"root": )" + root + "}"}};
}

class StoryPlay : public Story {
protected:
    StoryPlay() {
        entities = Node::Create("#EntityManager")->AddComponent<EntityManager>();
        support::WriteTable("movieconfig", R"([
            {"id": 5, "bundleName": ["story/one.ab", "story/two.ab", "story/three.ab"], "direction": [0, 90, 0]},
            {"id": 6, "bundleName": ["story/skip.ab", "story/skip.ab", "story/skip.ab"], "type": 1},
            {"id": 7, "bundleName": ["story/skip.ab", "story/skip.ab", "story/skip.ab"], "type": 2},
            {"id": 8, "bundleName": ["story/gone.ab", "story/gone.ab", "story/gone.ab"]},
            {"id": 9, "bundleName": ["story/bare.ab", "story/bare.ab", "story/bare.ab"]},
            {"id": 10, "bundleName": ["story/stop.ab", "story/stop.ab", "story/stop.ab"]},
            {"id": 11, "bundleName": ["story/next.ab", "story/next.ab", "story/next.ab"]}])");
        AddBundle("story/two.ab", StoryTemplate(R"({"task": "Sequence", "children": [
            {"task": "StoryStart", "fields": {"duration": 0.5, "isShowBlack": true}},
            {"task": "WaitEx", "fields": {"waitTime": 2}}]})"));
        AddBundle("story/skip.ab", StoryTemplate(R"({"task": "Sequence", "children": [
            {"task": "StoryStart", "fields": {"duration": 0, "isShowBlack": true}}, {"task": "Idle"}]})"));
        AddBundle("story/stop.ab", StoryTemplate(R"({"task": "Sequence", "children": [
            {"task": "StoryStart", "fields": {"duration": 0, "isShowBlack": true}},
            {"task": "WaitMs", "fields": {"waitTime": 1000}}, {"task": "StoryEnd", "fields": {"duration": 0}},
            {"task": "StopThisBehavior"}, {"task": "Idle"}]})"));
        AddBundle("story/next.ab", StoryTemplate(R"({"task": "Idle"})"), support::Arrival::Warm);
        AddBundle("story/gone.ab", {}, support::Arrival::Never);
        AddBundle("story/bare.ab", {{"bare.template", R"({"name": "Bare"})"}});
    }

    engine::Handle<Creature> AddMonster(std::int64_t handle, float scale) {
        const auto creature = Node::Create("monster")->AddComponent<Extra>();
        auto record = engine::MakeShared<NetWorkUnit::monster_attr>();
        record->set_handle(handle);
        record->set_type(static_cast<int>(ConfigData::eEntityType::TYPE_MONSTER));
        creature->SetHandle(handle);
        creature->SetEntityAttr(record);
        creature->GetTransform().SetLocalScale(engine::Vector3(scale));
        entities->AddEntity(handle, creature);
        return creature;
    }

    /// Starts the story, noting each state that its callback hears.
    void Start(Handle<Node> anchor, int id) {
        System().StoryStart(anchor, id, [this](StorySystem::eStoryState state) { heard.push_back(state); });
    }

    struct Boarded {
        Handle<PlayerAvatar> player;
        Handle<TrainStation> station;
        Handle<Train> ride;
    };

    /// A main player aboard the ride of a station with one carriage; the ride is null when none left.
    static Boarded BoardARide() {
        const Handle<PlayerAvatar> player = AddPlayer(1);
        player->InitialBehaviorTree(2);
        const auto station = Node::Create("station")->AddComponent<TrainStation>();
        const Handle<Node> carriage_template = Node::Create("train");
        carriage_template->SetActive(false);
        station->TrainList = {carriage_template->AddComponent<Train>()};
        const Handle<Train> ride = station->BuyTicket(0);
        if (ride) {
            ride->GetOn(player);
        }
        return {player, station, ride};
    }

    engine::Handle<EntityManager> entities;
    std::vector<StorySystem::eStoryState> heard;
};

TEST_F(StoryPlay, APlayerPlaysTheStoryOfItsJobAndGetsTheWorldBackAsItWas) {
    AddPlayer(2);
    const auto wolf = AddMonster(11, 1.5f);
    const Handle<Node> place = Node::Create("Place");
    place->GetTransform().SetPosition({3, 0, 4});
    const Handle<Node> anchor = Node::Create("Anchor", place);
    anchor->GetTransform().SetLocalPosition({1, 0, 0});
    Start(anchor, 5);
    EXPECT_EQ(System().StoryID, 5) << "until the template arrives";
    Settle();
    ASSERT_TRUE(System().IsPlayStory());
    EXPECT_EQ(System().StoryID, 0);
    EXPECT_EQ(StorySystem::LocalCacheLastStoryID(), 5);
    const Handle<Node> root = System().StoryRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetTransform().Parent(), Handle<engine::Transform>(&place->GetTransform()));
    EXPECT_EQ(root->GetTransform().LocalPosition(), engine::Vector3(4, 0, 4))
        << "at the anchor's world place";
    EXPECT_NEAR(wolf->GetTransform().LocalScale().x, 1.5e-4f, 1e-9f);

    // The tree's first task brings the bars in over the hidden interface.
    support::RunFrames(1);
    ASSERT_TRUE(System().BlackSide());
    EXPECT_EQ(m_ui->CullingMask(), 0);
    EXPECT_EQ(m_bottom->CullingMask(), 0);
    EXPECT_GT(TopBar(), StorySystem::kBarIn);
    EXPECT_LE(TopBar(), StorySystem::kBarOut);
    support::RunFor(0.6);
    EXPECT_FLOAT_EQ(TopBar(), StorySystem::kBarIn);
    EXPECT_FLOAT_EQ(BottomBar(), -StorySystem::kBarIn);

    // Culled out, and in again elsewhere, mid-story: it comes back to its own size all the same.
    wolf->GetNode().SetActive(false);
    const auto latecomer = AddMonster(12, 1);
    EXPECT_TRUE(support::RunUntil([&] { return !System().IsPlayStory(); }));
    EXPECT_EQ(heard, std::vector{StorySystem::eSuccess});
    EXPECT_EQ(System().CurrentStoryState, StorySystem::eSuccess);
    EXPECT_FALSE(root) << "the root goes with its story";
    EXPECT_FLOAT_EQ(wolf->GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(latecomer->GetTransform().LocalScale().x, 1);
    EXPECT_EQ(System().HiddenCount(), 0u);
    // The tree ended by itself: the bars and the hidden interface wait for the story's end.
    EXPECT_FLOAT_EQ(TopBar(), StorySystem::kBarIn);
    EXPECT_EQ(m_masks->CurrentMask(), kHiddenWindows);
    support::RunFor(0.5);
    EXPECT_EQ(heard.size(), 1u) << "one call";
}

TEST_F(StoryPlay, ASkipEndsTheStoryAtOnceAndStopsItsEffects) {
    NetWorkUnit::CreateLooperForTest();
    support::ConnectedServer server;
    AddPlayer(3);
    for (const auto& [id, reported] : {std::pair{6, true}, std::pair{7, false}}) {
        heard.clear();
        Start({}, id);
        Settle();
        ASSERT_TRUE(System().IsPlayStory()) << id;
        support::RunFrames(2);
        const int effect = Play(kLooping)->Handle();
        System().AddEffectID(effect);
        EXPECT_EQ(m_ui->CullingMask(), 0);

        RunLua("StorySystem.Instance:OnClickSkipBtn()");
        EXPECT_EQ(heard, std::vector{StorySystem::eSuccess}) << id;
        EXPECT_FALSE(System().StoryRoot());
        EXPECT_FALSE(System().CurrentTree());
        EXPECT_TRUE(System().NeedDelEffectIDs().empty());
        EXPECT_TRUE(support::RunUntil([&] { return !IsLive(effect); })) << id;
        // The bars go in no time and give the screen back.
        support::RunFrames(2);
        EXPECT_FLOAT_EQ(TopBar(), StorySystem::kBarOut);
        ExpectNormalScreen();
        EXPECT_EQ(System().CurrentStoryState, StorySystem::eSuccess);

        RunLua("StorySystem.Instance:OnClickSkipBtn()");
        EXPECT_EQ(heard.size(), 1u) << "a second skip finds no story";
        support::RunFrames(1);
        if (reported) {
            ASSERT_TRUE(server.Peer().HasInput(std::chrono::seconds(5)));
            const server::Request request = server.Peer().Receive();
            EXPECT_EQ(request.system, 6);
            EXPECT_EQ(request.message, 19);
            EXPECT_EQ(request.fields.Rest(), "\xF3\x03\x04");
        }
        EXPECT_FALSE(server.Peer().HasInput(std::chrono::milliseconds(100))) << id;
    }
}

TEST_F(StoryPlay, AStoryThatEndsItsBarsAndStopsItselfGivesTheScreenBackAndTellsTheScripts) {
    AddPlayer(1);
    const auto wolf = AddMonster(11, 2);
    RunLua(
        "ended = {}  StorySystem.Instance:StoryStart(nil, 10, function(state) ended[#ended + 1] = state "
        "end)");
    Settle();
    EXPECT_TRUE(System().IsPlayStory());
    EXPECT_EQ(m_ui->CullingMask(), 0);
    // The root, tree and all, goes inside the tree's own task.
    EXPECT_TRUE(support::RunUntil([&] { return !System().IsPlayStory(); }));
    support::RunFrames(2);
    EXPECT_EQ(Eval<std::string>("#ended .. ':' .. ended[1]"), "1:3");
    EXPECT_FALSE(System().StoryRoot());
    EXPECT_FLOAT_EQ(wolf->GetTransform().LocalScale().x, 2);
    EXPECT_FLOAT_EQ(TopBar(), StorySystem::kBarOut);
    ExpectNormalScreen();
}

TEST_F(StoryPlay, TheNextStoryThatASkippedStorysCallbackStartsPlaysOn) {
    AddPlayer(1);
    System().StoryStart({}, 7, [](StorySystem::eStoryState) { System().StoryStart({}, 11, {}); });
    Settle();
    ASSERT_TRUE(System().IsPlayStory());
    System().OnClickSkipBtn();
    const Handle<engine::BehaviorTree> next = System().CurrentTree();
    ASSERT_TRUE(next) << "the next story's tree is kept";
    support::RunFrames(2);
    EXPECT_TRUE(next->IsRunning());
    System().OnClickSkipBtn();
    EXPECT_FALSE(System().StoryRoot()) << "and a second skip ends it";
}

TEST_F(StoryPlay, ASkipWithoutAStoryEndsTheRideAndLandsThePlayerAtTheJumpsPlace) {
    const auto [player, station, ride] = BoardARide();
    ASSERT_TRUE(ride);
    ASSERT_TRUE(ride->IsRunning());
    System().SetTrain(ride);
    System().SetJumpPositon(90.7f, 5, 6);
    System().StartBlackSide(0, false, true);
    Settle();
    EXPECT_EQ(m_ui->CullingMask(), 0);

    System().OnClickSkipBtn();
    EXPECT_FALSE(ride->IsRunning());
    EXPECT_FALSE(System().CurrentTrain());
    EXPECT_FLOAT_EQ(player->GetPosition3D().x, 5);
    EXPECT_FLOAT_EQ(player->GetPosition3D().z, 6);
    EXPECT_FLOAT_EQ(player->Dir(), 90) << "whole degrees";
    EXPECT_EQ(System().JumpPosition(), engine::Vector3(0));
    ExpectNormalScreen();

    // A jump of no direction lands the player facing as it was.
    const Handle<Train> second = station->BuyTicket(0);
    second->GetOn(player);
    System().SetTrain(second);
    System().SetJumpPositon(-1, 7, 8);
    System().OnClickSkipBtn();
    EXPECT_FLOAT_EQ(player->GetPosition3D().x, 7);
    EXPECT_FLOAT_EQ(player->Dir(), 90);

    // A ride that has stopped is only reported.
    m_log.Clear();
    System().SetTrain(ride);
    System().OnClickSkipBtn();
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("FroceEndTrain error"));
}

TEST_F(StoryPlay, AStoryThatCannotPlayFailsOnceAndLeavesTheWorldAlone) {
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
        "children": [{"name": "Zoom", "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]}]})")
                         ->GetComponent<MapCamera>();
    const auto player = AddPlayer(1);
    const auto wolf = AddMonster(11, 1);
    for (const int id : {8, 9}) {
        heard.clear();
        Start({}, id);
        Settle();
        EXPECT_EQ(heard, std::vector{StorySystem::eFail}) << id;
        EXPECT_EQ(System().CurrentStoryState, StorySystem::eFail);
        EXPECT_FALSE(System().StoryRoot());
        EXPECT_TRUE(rig->IsMapCameraEnabled());
        EXPECT_FLOAT_EQ(wolf->GetTransform().LocalScale().x, 1);
    }
    EXPECT_FALSE(engine::Node::Find("Bare(Clone)")) << "a root without a tree is destroyed";

    // A job that the row has no template for.
    player->attribute()->set_job(4);
    heard.clear();
    m_log.Clear();
    Start({}, 5);
    EXPECT_EQ(heard, std::vector{StorySystem::eFail});
    EXPECT_THAT(m_log.Errors(), testing::ElementsAre("story 5 has no template for job 4"));
}

TEST_F(Story, AScriptHidesTheInterfaceForAStoryAndShowsItAgain) {
    RunLua("StorySystem.Instance:ShowNormals(false)");
    EXPECT_EQ(m_ui->CullingMask(), 0);
    EXPECT_EQ(m_bottom->CullingMask(), 0);
    EXPECT_NE(m_masks->CurrentMask(), 0);
    EXPECT_FALSE(m_sky->ActiveSelf());
    RunLua("StorySystem.Instance:ShowNormals(true)");
    EXPECT_EQ(m_ui->CullingMask(), kUIMask);
    EXPECT_EQ(m_bottom->CullingMask(), kBottomMask);
    EXPECT_EQ(m_masks->CurrentMask(), 0);
}

TEST_F(StoryPlay, AScriptHandsTheStoryTheRideThatASkipEnds) {
    const auto [player, station, ride] = BoardARide();
    ASSERT_TRUE(ride);
    SetGlobal("ride", ride);
    RunLua("StorySystem.Instance:SetTrain(ride)");
    EXPECT_EQ(System().CurrentTrain(), ride);
    System().OnClickSkipBtn();
    EXPECT_FALSE(ride->IsRunning());
}

class StoryInTheUI : public support::ResourceFixture {};

TEST_F(StoryInTheUI, BlanksBothCamerasOfTheApplicationsUIAndThoseOfAUIRootMadeAnew) {
    const auto ui = CSGUI::CSGUIManager::CreateUIRoot();
    const int bottom_mask = ui->BottomUICamera->CullingMask();
    StorySystem::Instance().ShowNormals(false);
    EXPECT_EQ(ui->UICamera->CullingMask(), 0);
    EXPECT_EQ(ui->BottomUICamera->CullingMask(), 0);
    StorySystem::Instance().ShowNormals(true);
    EXPECT_EQ(ui->BottomUICamera->CullingMask(), bottom_mask);

    Handle<Node> root(&ui->GetNode());
    while (root->GetTransform().Parent()) {
        root = &root->GetTransform().Parent()->GetNode();
    }
    engine::DestroyNow(root);
    support::RunFrames(1);
    const auto again = CSGUI::CSGUIManager::CreateUIRoot();
    StorySystem::Instance().ShowNormals(false);
    EXPECT_EQ(again->UICamera->CullingMask(), 0);
    EXPECT_EQ(again->BottomUICamera->CullingMask(), 0);
    StorySystem::Instance().ShowNormals(true);
    EXPECT_EQ(again->BottomUICamera->CullingMask(), bottom_mask);
}

}  // namespace
}  // namespace GameLogic

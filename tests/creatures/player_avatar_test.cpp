/*
 * Checks the main player, from a bare avatar on a record up to one spawned by the entity manager
 * with a body and AI machines. The first fixtures call the avatar directly for its region, arrow,
 * shadow, formation, guide line, commands and attribute texts, partly again through Lua.
 * AnnouncedKinds writes the tables that spawning reads and sends records through the manager,
 * which registers creatures by handle. StationDeparture builds on it with bodies that arrive late,
 * to show when a station jump may start. Several tests depend on stepping frames between a change
 * and its check.
 */
#include "creatures/players/player_avatar.h"

#include <gmock/gmock.h>

#include "actor/actor_fixture.h"
#include "camera/story/story_system.h"
#include "config/models/scene_region_model.h"
#include "control/ai/ai_state_manager.h"
#include "control/ai/ai_state_manager_behavior.h"
#include "control/player/player_avatar_control.h"
#include "core/loop/msg_dispatcher.h"
#include "creatures/drops/drop_object_collector.h"
#include "creatures/monsters/monster.h"
#include "creatures/players/actor_formation.h"
#include "creatures/trains/train.h"
#include "effects/particles/shared_particle_effects.h"
#include "engine/canvas/text/text.h"
#include "entity/creature/shadow_node.h"
#include "entity/decorations/entity_static_prefabs.h"
#include "entity/defines/entity_defines.h"
#include "entity/manager/entity_manager.h"
#include "hud/notices/system_msg_tip.h"
#include "hud/notices/system_msg_tip_mult.h"
#include "kinds_fixture.h"
#include "net/net_work_service.h"
#include "resources/keyed_pools/entity_pool.h"
#include "resources/pools/pool_keeper.h"
#include "resources/pools/spawn_pool.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/map_res_info.h"
#include "script/facades/option_interface.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/nav_builder.h"
#include "support/game/entity_pools.h"
#include "support/game/game_fixture.h"
#include "support/game/station_map.h"
#include "support/game/table_builder.h"
#include "ui/core/gui_manager.h"

namespace GameLogic::testing_kinds {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using testing::ElementsAre;

class MainPlayer : public support::GameFixture {
protected:
    // Made while the fixture is constructed, so what a derived fixture writes in its own
    // constructor comes later than this player.
    engine::Handle<PlayerAvatar> player = MakeKind<PlayerAvatar>(ActorRecord());
    // Declared after player, because it is bound through it.
    NetWorkUnit::actor_attr& record = *player->attribute();
};

TEST_F(MainPlayer, ItIsTheCurrentOneUntilItGoes) {
    EXPECT_EQ(PlayerAvatar::Current(), player);
    // Destroyed at once, not at the end of a frame, so that the next line can already ask for the
    // current player.
    engine::DestroyNow(&player->GetNode());
    EXPECT_FALSE(PlayerAvatar::Current());
}

/// Region 2 east of x = 10, region 1 west of it.
class EastRegion : public ConfigData::IAreaRegion {
public:
    // Ignores the polygon and reports success, because the split is worked out in GetRegionIdx and
    // needs no stored areas.
    bool Fill(std::span<const engine::Vector2> /*polygon*/, int /*index*/) override { return true; }
    int GetRegionIdx(int x, int /*y*/) const override { return x >= 10 ? 2 : 1; }
};

TEST_F(MainPlayer, TheRegionIsReportedOnceReadyAndAgainOnlyWhenItChanges) {
    // A frame before the model has regions must leave the index at -1 and not store a false first
    // region.
    support::RunFrames(1);
    EXPECT_EQ(player->LastRegionIdx(), -1) << "no regions yet";
    ConfigData::SceneRegionModel::Instance().InitAreaRegion(engine::MakeShared<EastRegion>());
    support::RunFrames(1);
    EXPECT_EQ(player->LastRegionIdx(), 1);
    // 12.5 lies east of the border whether it is cut to 12 or rounded to 13.
    player->ThisTransform().SetPosition({12.5f, 0, 3});
    support::RunFrames(1);
    EXPECT_EQ(player->LastRegionIdx(), 2);

    // A new map's areas: the player forgets where it stood, and its next step tells again.
    SceneMap::ScenePlayer::DirtyRegion();
    EXPECT_EQ(player->LastRegionIdx(), -1);
    // The player has not moved since. The cleared index alone makes the next frame look the region
    // up again.
    support::RunFrames(1);
    EXPECT_EQ(player->LastRegionIdx(), 2);
}

/// The scene's templates: a blob shadow from its pool and a direction arrow.
class DecoratedPlayer : public MainPlayer {
protected:
    // The player was made by the base fixture before these templates existed, so the tests call
    // InitShadow themselves once they are ready.
    DecoratedPlayer() {
        // The pool that the shadow copies come from has to exist before SetupShadow is called.
        PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::ShadowNode);
        const engine::Handle<engine::Node> holder = engine::Node::Create("templates");
        // The holder stays off until both template lists are filled, so the component on it first
        // becomes active with its lists complete.
        holder->SetActive(false);
        // Kept switched off, as a scene keeps its templates.
        const engine::Handle<engine::Node> blob = engine::Node::Create("blob", holder);
        blob->SetActive(false);
        blob->AddComponent<ShadowNode>();
        const engine::Handle<engine::Node> arrow = engine::Node::Create("arrow", holder);
        arrow->AddComponent<GameEffects::RefHolderParticle>();
        const auto templates = holder->AddComponent<Framework::EntityStaticPrefabs>();
        templates->ShadowPrefabs = {blob};
        templates->DirectionalPrefabs = {arrow};
        holder->SetActive(true);
    }
};

TEST_F(DecoratedPlayer, TheArrowHangsUnderThePlayerAndTheShadowFollowsIt) {
    // Set before the shadow is made; the copy's scale is compared with it at the end.
    player->mShadowScale = 1.5f;
    player->InitShadow(0);
    // The copy carries the template's name with the suffix "(Clone)", and is found as a child of
    // the player's own node.
    const engine::Handle<engine::Node> arrow = player->GetNode().FindChild("arrow(Clone)");
    ASSERT_TRUE(arrow);
    player->ShowDirectionArrow(false);
    EXPECT_FALSE(arrow->ActiveSelf());
    player->ShowDirectionArrow(true);
    EXPECT_TRUE(arrow->ActiveSelf());
    // A second InitShadow has to keep the arrow that is already there. A new copy would leave two
    // under the player.
    player->InitShadow(0);
    EXPECT_EQ(arrow, player->GetNode().FindChild("arrow(Clone)")) << "one arrow";
    // The request to show is made again in each state, so it is the story state that overrules it.
    for (const StorySystem::eStoryState story : {StorySystem::eRunning, StorySystem::eJump}) {
        StorySystem::Instance().SetStoryState(story);
        player->ShowDirectionArrow(true);
        EXPECT_FALSE(arrow->ActiveSelf()) << "hidden while a story or a jump plays";
    }
    // With the story over, the arrow is asked for again before it is expected back.
    StorySystem::Instance().SetStoryState(StorySystem::eNone);
    player->ShowDirectionArrow(true);
    EXPECT_TRUE(arrow->ActiveSelf());

    player->SetupShadow();
    const engine::Handle<ShadowNode> shadow = player->ShadowNodeOf();
    ASSERT_TRUE(shadow);
    EXPECT_TRUE(shadow->GetNode().ActiveSelf()) << "the copy of a switched-off template shows";
    ASSERT_TRUE(shadow);
    EXPECT_FLOAT_EQ(shadow->GetTransform().LocalScale().x, 1.5f);
}

TEST_F(MainPlayer, WithoutTemplatesThePlayerHasNoArrowAndNoShadow) {
    // No templates exist in this fixture, so the calls below must pass quietly, with nothing to
    // copy and no arrow to switch.
    player->InitShadow(0);
    player->SetupShadow();
    EXPECT_FALSE(player->ShadowNodeOf());
    EXPECT_NO_THROW(player->ShowDirectionArrow(true));
}

TEST_F(MainPlayer, HitPointsKeepAll64Bits) {
    record.set_hp(5'000'000'000);
    record.set_maxHP(6'000'000'000);
    EXPECT_EQ(player->HP(), 5'000'000'000u);
    EXPECT_EQ(player->MAXHP(), 6'000'000'000u);
}

TEST_F(MainPlayer, TheFormationTurnsWithThePlayerAndKeepsBlockedPoints) {
    // Walkable ground from x 11 to 14 only: the points ahead of a player facing +x stand on it.
    support::AddNavSurface(support::NavGeometry().Floor({11, 0}, {14, 20}).Bake());
    player->SetTargetDir(90);
    // This is a reference to the player's own list, not a copy. The second capture below changes
    // what points shows, without another assignment.
    const std::vector<ActorSystem::FormationUnit>& points = player->CapturePosition({10, 0, 10});
    // An assert, because the lines below index up to 7.
    ASSERT_EQ(points.size(), 8u);
    // The mesh lies a little above its floor.
    const auto near = [](engine::Vector3 a, engine::Vector3 b) {
        // Tight across the ground and loose in height, as the baked surface does not lie exactly
        // at the floor's height.
        return std::abs(a.x - b.x) < 0.05f && std::abs(a.y - b.y) < 0.5f && std::abs(a.z - b.z) < 0.05f;
    };
    // Two metres ahead of (10, 0, 10), facing +x, is x 12, which lies on the floor between 11 and
    // 14.
    EXPECT_TRUE(near(points[0].mPosition, {12, 0, 10})) << points[0].mPosition.y;
    EXPECT_EQ(points[0].mOwner, ActorSystem::ActorFormation::kUsable);
    EXPECT_TRUE(near(points[1].mPosition, {12, 0, 12})) << "(-2, 2) is ahead on the left";
    // These three lie behind the player at x 8, off the floor. A blocked point is marked but not
    // moved, so it still has its initial zero position.
    for (std::size_t i = 5; i < 8; ++i) {
        EXPECT_EQ(points[i].mOwner, ActorSystem::ActorFormation::kBlocked) << i;
        EXPECT_TRUE(near(points[i].mPosition, {0, 0, 0})) << "they keep where they were";
    }

    // Far from the floor, even the point ahead, at x 32, finds no ground. It turns from usable to
    // blocked and keeps the place from the first capture.
    player->CapturePosition({30, 0, 10});
    EXPECT_EQ(points[0].mOwner, ActorSystem::ActorFormation::kBlocked);
    EXPECT_TRUE(near(points[0].mPosition, {12, 0, 10})) << "the last capture's place";
}

TEST_F(MainPlayer, GuideLineMarkersLieTheGapApartFromTheStart) {
    // A gap of 2 along 5 m puts markers at 0, 2 and 4, since 6 would pass the end. The last
    // argument lifts them, here to y 1.
    player->ShowGuideLine({{0, 0, 0}, {0, 0, 5}}, 2, 1);
    EXPECT_THAT(player->GuideLinePoints(),
                ElementsAre(engine::Vector3(0, 1, 0), engine::Vector3(0, 1, 2), engine::Vector3(0, 1, 4)));
    // The repeated point makes a segment of length 0, which has no direction to walk along. The 3
    // m after it give markers at 0 and 2, and the markers of the call before are gone.
    player->ShowGuideLine({{0, 0, 0}, {0, 0, 0}, {0, 0, 3}}, 2, 0);
    EXPECT_THAT(player->GuideLinePoints(), ElementsAre(engine::Vector3(0, 0, 0), engine::Vector3(0, 0, 2)))
        << "a segment of no length is skipped";
    // One point makes no segment, so there is not even a marker at the start.
    player->ShowGuideLine({{0, 0, 0}}, 2, 0);
    EXPECT_THAT(player->GuideLinePoints(), testing::IsEmpty());
    // A step of 0 or less would never reach the end of the line. NaN is listed apart because it
    // compares false with everything, so a plain test for gap <= 0 would let it through.
    for (const float gap : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        player->ShowGuideLine({{0, 0, 0}, {0, 0, 5}}, gap, 0);
        EXPECT_THAT(player->GuideLinePoints(), testing::IsEmpty()) << gap;
    }
}

TEST_F(MainPlayer, ASkillThatCannotBeUsedSaysWhy) {
    std::vector<std::string> warnings;
    // Collects the first argument of each warning, the message key, in the order in which they are
    // sent.
    MsgDispatcher::AddEventListener(
        GlobalEventType::SYSTEM_WARNING_MSG,
        [&warnings](const engine::Values& args) { warnings.push_back(args.at(0).As<std::string>()); });
    player->InitComponents(2, false, false);
    // The free case comes first. It must add no warning, or the list at the end would have more
    // than three entries.
    EXPECT_TRUE(player->CommandCondition());
    // One obstacle at a time is set and then lifted, so that each refusal can be traced to a
    // single reason.
    player->SetSwitchingWeapon(true);
    EXPECT_FALSE(player->CommandCondition());
    player->SetSwitchingWeapon(false);
    record.set_hp(0);
    EXPECT_FALSE(player->CommandSkill(1, 1, false, 0, 0, 0));
    // Brought back to life, or the next refusal could be put down to the death and not to the
    // teleport.
    record.set_hp(100);
    player->SetAbnormalCondition(eAbnormalConditions::eTeleported, true, false);
    EXPECT_FALSE(player->CommandCondition()) << "a teleport takes the skills away";
    EXPECT_THAT(warnings, ElementsAre("skillUse_SwitchWeapon", "skillUse_Dead", "skillUse_Disabled"));
}

TEST_F(MainPlayer, DuringAStoryNothingRunsAndWhileTeleportedOnlyATeleport) {
    player->InitComponents(2, false, false);
    StorySystem::Instance().SetStoryState(StorySystem::eRunning);
    // Refused without a command being left behind; the caller gets no error.
    player->CommandIdle();
    EXPECT_EQ(player->RunningMainCommand(), nullptr);
    StorySystem::Instance().SetStoryState(StorySystem::eNone);
    player->SetAbnormalCondition(eAbnormalConditions::eTeleported, true, false);
    player->CommandIdle();
    EXPECT_EQ(player->RunningMainCommand(), nullptr);
    player->SetAbnormalCondition(eAbnormalConditions::eTeleported, false, false);
    // The same call now works, which shows that the two refusals came from the story and the
    // teleport and not from missing setup.
    player->CommandIdle();
    EXPECT_NE(player->RunningMainCommand(), nullptr);
}

class DecoratedPlayerScripts : public DecoratedPlayer, public support::LuaSandbox {
protected:
    // The base fixture has built the player and the templates by now; the script reaches the same
    // object as the C++ checks.
    DecoratedPlayerScripts() { SetGlobal("player", player); }
};

TEST_F(DecoratedPlayerScripts, AScriptHangsTheArrowShowsItAndATrainRideHidesIt) {
    RunLua("player:InitShadow(0)");
    const engine::Handle<engine::Node> arrow = player->GetNode().FindChild("arrow(Clone)");
    ASSERT_TRUE(arrow);
    RunLua("player:ShowDirectionArrow(false)");
    EXPECT_FALSE(arrow->ActiveSelf());
    RunLua("player:ShowDirectionArrow(true)");
    EXPECT_TRUE(arrow->ActiveSelf());
    // Boarding hides an arrow that was showing. Leaving the train brings it back without another
    // ShowDirectionArrow.
    RunLua("player:EnableTrain(true)");
    EXPECT_FALSE(arrow->ActiveSelf()) << "no arrow on the train";
    RunLua("player:EnableTrain(false)");
    EXPECT_TRUE(arrow->ActiveSelf());
}

class MainPlayerScripts : public MainPlayer, public support::LuaSandbox {
protected:
    // Scripts and C++ share one player, so a change made on one side is visible on the other.
    MainPlayerScripts() { SetGlobal("player", player); }
};

TEST_F(MainPlayerScripts, AScriptIdlesThePlayerButNotDuringAStoryAndADeadPlayerCastsNothing) {
    RunLua("player:InitComponents(2, false, false)");
    StorySystem::Instance().SetStoryState(StorySystem::eRunning);
    RunLua("player:CommandIdle()");
    // The story gate must also hold for a command that comes from a script.
    EXPECT_EQ(player->RunningMainCommand(), nullptr);
    StorySystem::Instance().SetStoryState(StorySystem::eNone);
    RunLua("player:CommandIdle()");
    EXPECT_NE(player->RunningMainCommand(), nullptr);

    std::vector<std::string> warnings;
    MsgDispatcher::AddEventListener(
        GlobalEventType::SYSTEM_WARNING_MSG,
        [&warnings](const engine::Values& args) { warnings.push_back(args.at(0).As<std::string>()); });
    // Written straight into the record. The script's next call sees it, as the player reads its
    // hit points from there.
    record.set_hp(0);
    EXPECT_FALSE(Eval<bool>("player:CommandSkill(1, 1, false, 0, 0, 0)"));
    EXPECT_THAT(warnings, ElementsAre("skillUse_Dead"));
}

TEST_F(MainPlayerScripts, AScriptCapturesTheFormationAroundATarget) {
    // The same floor and facing as in the C++ formation test, so the places can be compared one to
    // one.
    support::AddNavSurface(support::NavGeometry().Floor({11, 0}, {14, 20}).Bake());
    player->SetTargetDir(90);
    ASSERT_TRUE(player->actorFormation());
    // In Lua the formation is a property, read without a call.
    EXPECT_TRUE(Eval<bool>("player.actorFormation ~= nil"));
    // The target is passed as a plain table with x, y and z.
    RunLua("points = player:CapturePosition({x = 10, y = 0, z = 10})");
    // Lua counts from 1, so points[1] here is points[0] in C++, and points[6] is points[5].
    EXPECT_EQ(Eval<int>("#points"), 8);
    EXPECT_NEAR(Eval<float>("points[1].mPosition.x"), 12, 0.05f);
    EXPECT_NEAR(Eval<float>("points[1].mPosition.z"), 10, 0.05f);
    EXPECT_NEAR(Eval<float>("points[2].mPosition.z"), 12, 0.05f) << "(-2, 2) is ahead on the left";
    EXPECT_EQ(Eval<int>("points[1].mType"), 1) << "in front";
    EXPECT_EQ(Eval<int>("points[4].mType"), 0) << "beside";
    // 0 on the floor and -1 off it are the values that the C++ test names kUsable and kBlocked.
    EXPECT_EQ(Eval<int>("points[1].mOwner"), 0) << "on the floor";
    EXPECT_EQ(Eval<int>("points[6].mOwner"), -1) << "(0, -2) lies 2 m behind, at x 8, off the floor";
}

TEST_F(MainPlayerScripts, AScriptReadsAndForgetsTheWalkThatThePlayerKeeps) {
    // Without a kept walk the script sees nil, not an empty command.
    EXPECT_TRUE(Eval<bool>("player.mTailCommand == nil"));
    // The walk's target, (3, 0, 4), comes back to the script as param0.
    player->SetTailCommand(TailCommand(eCommandType::eWalkCommand, {3, 0, 4}));
    EXPECT_EQ(Eval<int>("player.mTailCommand.type"), static_cast<int>(eCommandType::eWalkCommand));
    EXPECT_NEAR(Eval<float>("player.mTailCommand.param0.z"), 4, 1e-6f);
    EXPECT_GT(Eval<float>("player.mTailCommand.duetimeout"), 0);
    // Assigning nil in Lua clears the command on the C++ side as well, which the next line checks.
    RunLua("player.mTailCommand = nil");
    EXPECT_FALSE(player->TailCommandOf());
}

TEST_F(MainPlayerScripts, AScriptTurnsTheAutomaticPickupOfAKindOffAndOnThroughThePlayer) {
    // Put on the player's own node, so that the player has a collector to pass the setting on to.
    const auto collector = player->GetNode().AddComponent<DropObjectCollector>();
    // A copy of the whole map, so that the comparison at the end also notices an added or missing
    // key.
    const std::map<eDropObjectType, bool> before = collector->autoPickupSetting;
    // The script names the kind by its number; 2 changes Item and leaves Equipment as it was.
    RunLua("player:SetAutoPickupSetting(2, false)");
    EXPECT_FALSE(collector->autoPickupSetting.at(eDropObjectType::Item));
    EXPECT_TRUE(collector->autoPickupSetting.at(eDropObjectType::Equipment)) << "only the kind named";
    // Item goes back on, and 99, which is no kind, must not create an entry.
    RunLua("player:SetAutoPickupSetting(2, true) player:SetAutoPickupSetting(99, false)");
    EXPECT_EQ(collector->autoPickupSetting, before) << "an unknown kind adds nothing";
}

/// Every line the list holds, shown or waiting to show.
std::vector<std::string> BottomLines(const CSGUI::BottomMsgTip& bottom) {
    const CSGUI::SystemMsgTipMult& view =
        engine::Require(bottom.GetNode().GetComponentInChildren<CSGUI::SystemMsgTipMult>(), bottom.GetNode());
    std::vector<std::string> lines;
    // Goes through the groups and their lines in the order the view keeps them, which is the order
    // the test expects.
    for (const engine::Handle<CSGUI::TipMult>& group : view.ShowingGroups()) {
        for (const engine::Handle<engine::Text>& line : group->Lines()) {
            // A place in a group may be empty or hold a line that is switched off. Neither counts
            // as text.
            if (line && line->GetNode().ActiveSelf()) {
                lines.push_back(line->GetText());
            }
        }
    }
    return lines;
}

TEST_F(MainPlayer, AttributeTextsArePacedIntoTheBottomListAndNoneWithoutADelay) {
    // The root and the bottom list are built before the first change, which sends its text at
    // once.
    const engine::Handle<CSGUI::CSGUIManager> ui = CSGUI::CSGUIManager::CreateUIRoot();
    const engine::Handle<CSGUI::BottomMsgTip> bottom = CSGUI::BottomMsgTip::CreateBuiltIn(*ui);
    // {0} is the description. For id 7 {1} is the change, with separate patterns for up and down.
    // Id 8 has just num_desc, where {1} is the new value.
    support::WriteTable("entity_attr_desc", R"([{"id": 7, "desc": "Lv", "up_desc": "{0} +{1}",
        "down_desc": "{0} {1}", "num_desc": "{0} = {1}"}, {"id": 8, "desc": "HP", "show_type": 1,
        "num_desc": "{0} = {1}"}])");
    // The arguments are id, new value and old value: 12 from 10 gives "Lv +2". The next line, 9
    // from 12, gives "Lv -3", where the minus belongs to the number and not to the pattern.
    player->OnIntChange(7, 12, 10);
    player->OnIntChange(7, 9, 12);
    player->OnUlongChange(8, 5'000'000'000, 1);
    // Id 99 has no row, so it makes no text.
    player->OnIntChange(99, 1, 0);
    EXPECT_THAT(player->FlowAttrQueue(), ElementsAre("Lv -3", "HP = 5000000000"))
        << "the first, Lv +2, left the queue at once";
    // Long enough for one delay but not two: one of the two waiting texts goes and the other
    // stays.
    support::RunFor(0.6);
    EXPECT_EQ(player->FlowAttrQueue().size(), 1u) << "one a delay";
    support::RunFor(1.2);
    EXPECT_THAT(player->FlowAttrQueue(), testing::IsEmpty());
    EXPECT_THAT(BottomLines(*bottom), ElementsAre("Lv +2", "Lv -3", "HP = 5000000000"));
    player->OnIntChange(7, 1, 0);
    // The largest 32-bit value less -1 is 2147483648, one more than 32 signed bits hold, so the
    // difference has to be taken in a wider type. The change before it has already left, which is
    // why one text waits.
    player->OnIntChange(7, std::numeric_limits<std::int32_t>::max(), -1);
    EXPECT_THAT(player->FlowAttrQueue(), ElementsAre("Lv +2147483648")) << "the change does not wrap";
    // Drains the queue, so that the last check does not see an older text.
    support::RunFor(1.2);

    OptionInterface::PlayerDisplay_HUD_AttrChange_Delay = 0;
    player->OnIntChange(7, 20, 10);
    // A delay of 0 switches the texts off: the change of 10 is not queued.
    EXPECT_THAT(player->FlowAttrQueue(), testing::IsEmpty());
}

/// The kinds as the entity manager makes them from the server's records, wearing the figure of the actor
/// tests.
class AnnouncedKinds : public ActorSystem::ActorFixture {
protected:
    static constexpr int kBody = 100;

    // Warm arrival is the default. A derived fixture can ask for late arrival and then decides
    // itself when a body comes in. The rows written here have to be in place before a test spawns
    // something; the option rows 1, 2 and 20 match the kinds that the tests pass to the manager.
    explicit AnnouncedKinds(support::Arrival arrival = support::Arrival::Warm) : ActorFixture(arrival) {
        support::WriteTable("actorinitconfig", R"([{"id": 0, "fMoveSpeed": 3}])");
        support::WriteTable("monsterconfig", R"([{"id": 1, "monsterType": 1}])");
        support::WriteTable("monstertype", R"([{"id": 1, "selectable": true}])");
        support::WriteTable("pet_common_config", "[]");
        // Row -1 serves a player without a row of its own. 800, 600 and 1200 cm are read as 8, 6
        // and 12 m.
        support::WriteTable("petaiconfig", R"([{"id": -1, "awareRange": 800, "autoSelectRange": 600,
                                               "autoDeSelectRange": 1200}])");
        // Components, properties, visibility, camp and finish, as the game configures its kinds.
        support::WriteTable("entityscriptoptions", R"([
            {"id": 1, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 2, "collider3D": true},
            {"id": 2, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 2, "collider3D": true},
            {"id": 20, "spawnSteps": [true, true, true, true, false, true], "behaviorCount": 2, "collider3D": true}])");
    }

    /// Body 100 at (1250, 300) cm, under the handle.
    template <class Record>
    static engine::Shared<Record> Placed(engine::Shared<Record> record, std::int64_t handle) {
        // Changes the record in place and returns the same one, so that a call can wrap the
        // function that makes it.
        record->set_handle(handle);
        record->set_body(kBody);
        record->set_x(1250);
        record->set_y(300);
        // Hit points equal to the maximum, so that the creature does not enter the scene dead.
        record->set_hp(10);
        record->set_maxHP(10);
        return record;
    }

    /// The registered creature of the handle, checked to stand with its body at (12.5, 3).
    engine::Handle<Creature> Standing(std::int64_t handle) {
        // Pending loading has to finish first, or the body check below would look too early.
        Settle();
        engine::Handle<Creature> creature;
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used
        // in a function that returns one. The null case is therefore handled by hand.
        EXPECT_TRUE(manager->FindEntity(handle, creature)) << handle;
        if (!creature) {
            return creature;
        }
        EXPECT_TRUE(creature->hasActor() && creature->actor()->IsBodyReady()) << handle;
        EXPECT_FLOAT_EQ(creature->GetPosition3D().x, 12.5f) << handle;
        EXPECT_FLOAT_EQ(creature->GetPosition3D().z, 3) << handle;
        return creature;
    }

    // The manager keeps across scenes and so goes last: the pool goes with it, after it has given its
    // monsters back.
    engine::Handle<EntityManager> manager =
        engine::Node::Create("EntityManager")->AddComponent<EntityManager>();
    engine::Handle<PoolSystem::EntityPool> m_entities = support::KeptEntityPool();
};

TEST_F(AnnouncedKinds, AMainPlayerAnNPCAndAMonsterStandWithTheirModels) {
    const auto player_record = Placed(ActorRecord(), 1);
    // The main player is created first and then handed over together with its record. The NPC and
    // the monster below use the form in which the manager makes the creature from the record.
    manager->SpawnAndAddCreature(EntityManager::CreatePlayer(*player_record), player_record, 20,
                                 SceneObject::TeamPlayer);
    const engine::Handle<Creature> player = Standing(1);
    ASSERT_TRUE(player.As<PlayerAvatar>());
    EXPECT_EQ(PlayerAvatar::Current(), player);
    // The value may carry flags besides the camp, so the mask cuts them off before the comparison.
    EXPECT_EQ(player->CampValue() & ConfigData::EntityDefines::Values().CampMask,
              ConfigData::EntityDefines::Values().CampPlayerFriendlyValue)
        << "the main player is always player-friendly";
    EXPECT_EQ(player->TeamID(), SceneObject::TeamPlayer);
    // Without its own AI row the player takes row -1's ranges, in metres, and its three machines, none
    // running.
    const auto avatar = player.As<PlayerAvatar>();
    EXPECT_FLOAT_EQ(avatar->AverageAwareRange, 8);
    EXPECT_FLOAT_EQ(avatar->AutoSelectEnemyRange, 6);
    EXPECT_FLOAT_EQ(avatar->AutoDeselectEnemyRange, 12);
    ASSERT_TRUE(avatar->AIState());
    EXPECT_EQ(avatar->AIState()->AIStateManagerList.size(), 3u);
    // Index 2 is the last of the three machines; the aware range has to reach it too, not just the
    // avatar.
    EXPECT_FLOAT_EQ(avatar->AIState()->Manager(2)->AverageAwareRange, 8);
    EXPECT_EQ(avatar->AIState()->CurrentAIManagerIndex, -1);
    EXPECT_FALSE(avatar->AIState()->Enabled());

    // The kind given to the manager is the same 2 that the record is made with, and it selects the
    // spawn options.
    manager->SpawnAndAddCreature(Placed(MonsterRecord(2), 2), 2);
    ASSERT_TRUE(Standing(2).As<NPC>());

    manager->SpawnAndAddCreature(Placed(MonsterRecord(1), 3), 1);
    const engine::Handle<Creature> monster = Standing(3);
    ASSERT_TRUE(monster.As<Monster>());
    // The monster remembers the pool it belongs to.
    EXPECT_EQ(monster->poolID(), Monster::Monster_PoolID);
    EXPECT_EQ(monster->CampValue() & ConfigData::EntityDefines::Values().CampMask,
              ConfigData::EntityDefines::Values().CampHostileValue);
}

TEST_F(AnnouncedKinds, ASummonIsNeutralAndTurnsAsItsOwnerFaces) {
    const auto owner = MakeKind<PlayerAvatar>(Placed(ActorRecord(), 1));
    owner->SetDir(90);
    // The summon knows its owner only by the handle in its record. The owner therefore has to be
    // registered under 1, and already turned, before InitAIProperty looks for it.
    manager->AddEntity(1, owner);
    auto record = MonsterRecord(1);
    record->set_owner(1);
    const auto summon = MakeKind<Summon>(record);
    summon->InitAIProperty();
    EXPECT_FLOAT_EQ(summon->TargetDir(), 90);
    // The neutral camp and no team hold although the owner is a main player.
    EXPECT_EQ(summon->CampValue(), ConfigData::EntityDefines::Values().CampNeutralValue);
    EXPECT_EQ(summon->TeamID(), SceneObject::TeamNone);
}

/// Notes the animations that it is told to play.
class AnimatedPlayer : public PlayerAvatar {
public:
    void RunAnimator(int animationID, bool bLeaveState, float PlaySpeed) override {
        // Noted before the real call, so the order of the list is the order of the requests.
        animations.push_back(animationID);
        PlayerAvatar::RunAnimator(animationID, bLeaveState, PlaySpeed);
    }
    std::vector<int> animations;
};

REGISTER_CLASS(AnimatedPlayer, PlayerAvatar);

TEST_F(MainPlayerScripts, AScriptStartsAndStopsThePlayersWalkAndMaySwitchWeaponsAtAnyTime) {
    const auto walker = MakeKind<AnimatedPlayer>(ActorRecord());
    // Handed over as the base type. The call still reaches the noting override, because
    // RunAnimator is virtual.
    SetGlobal("walker", engine::Handle<PlayerAvatar>(walker));
    RunLua("walker:WalkAnimation(true)  walker:WalkAnimation(false)");
    // Starting plays the walk, and stopping plays animation 0.
    EXPECT_THAT(walker->animations, ElementsAre(PlayerAvatar::kWalkAnimation, 0));
    EXPECT_TRUE(Eval<bool>("walker:CommandSwitchWeapon()"));
}

TEST_F(MainPlayerScripts, AScriptSetsThePetsFormationUpAroundWhereThePlayerStands) {
    support::AddNavSurface(support::NavGeometry().Floor({11, 0}, {14, 20}).Bake());
    player->SetTargetDir(90);
    // No target is passed to SetupFormation, so the player's own place becomes the centre. That
    // makes the expected points the same as in the capture tests.
    player->ThisTransform().SetPosition({10, 0, 10});
    RunLua("PetInterface.SetupFormation(nil)");
    // Read from the formation itself, because the script call hands nothing back here.
    const std::vector<ActorSystem::FormationUnit>& points = player->actorFormation()->formationRuntime();
    ASSERT_EQ(points.size(), 8u);
    EXPECT_NEAR(points[0].mPosition.x, 12, 0.05f);
    EXPECT_NEAR(points[0].mPosition.z, 10, 0.05f);
    EXPECT_EQ(points[0].mOwner, ActorSystem::ActorFormation::kUsable);
}

/// The main player as the entity manager makes it, with bodies that arrive when delivered, on a map whose
/// station 4 stands at teleport point 4.
class StationDeparture : public AnnouncedKinds, public support::LuaSandbox {
protected:
    // With late arrival a body comes in when a test calls Deliver, which lets a test hold the
    // player in the state between two bodies.
    StationDeparture() : AnnouncedKinds(support::Arrival::Late) {
        // The jumps are asked for through the network service, unconnected here.
        NetWorkUnit::CreateLooperForTest();
        // Puts up the station that both tests depart from; the 4 is the first argument of
        // DepartFromTeleport.
        support::PlaceStationMap(4);
    }

    // Spawns the player, brings its first body in and makes it the controlled one. The record has
    // to be placed under handle 1, as the lookup below uses that number.
    engine::Handle<PlayerAvatar> Arrived(const engine::Shared<NetWorkUnit::actor_attr>& record) {
        manager->SpawnAndAddCreature(EntityManager::CreatePlayer(*record), record, 20,
                                     SceneObject::TeamPlayer);
        Deliver("body_a.ab");
        engine::Handle<Creature> found;
        EXPECT_TRUE(manager->FindEntity(1, found));
        const auto player = found.As<PlayerAvatar>();
        // DepartFromTeleport is static and takes no player, so the control has to be told
        // beforehand whom it moves.
        GameState::PlayerAvatarControl::SetPlayerAvatar(player);
        // The table appends each flag it is woken with. One call leaves "false" and two would
        // leave "falsefalse", so the text counts the calls as well.
        player->SetLuaTable(
            Eval<lua::Table>("{woken = '', NativeCallFakeAwake = function(self, flag) self.woken = "
                             "self.woken .. tostring(flag) end}"));
        SetGlobal("player_table", *player->GetLuaTable());
        return player;
    }
};

TEST_F(StationDeparture, AStationPointWakesThePlayerAndJumpsAtOnceWithItsBodyIn) {
    const auto player = Arrived(Placed(ActorRecord(), 1));
    // Makes sure that this is the case without waiting: with the body in, the jump is expected
    // directly after the call, without a frame in between.
    ASSERT_TRUE(player->IsBodyLoaded());
    GameState::PlayerAvatarControl::DepartFromTeleport(4, 5, 6, 90, 7);
    EXPECT_EQ(Eval<std::string>("player_table.woken"), "false");
    EXPECT_TRUE(player->IsSendJumpActively);
    EXPECT_TRUE(player->GetAbnormalCondition(eAbnormalConditions::eTeleported));
}

TEST_F(StationDeparture, AStationPointWaitsForTheBodyThatLoadsAndThenJumps) {
    const auto record = Placed(ActorRecord(), 1);
    const auto player = Arrived(record);
    // Asks for another body whose file has not been delivered, which starts the wait.
    player->ChangeAvatar(101, 0, 0, 0, 0, false, false, false);
    // While the new body loads, the old one still stands and counts as ready, but IsBodyLoaded is
    // already false. The departure has to go by the latter, or it would jump in the middle of the
    // change.
    ASSERT_TRUE(player->actor()->IsBodyReady());
    ASSERT_FALSE(player->IsBodyLoaded());
    GameState::PlayerAvatarControl::DepartFromTeleport(4, 5, 6, 90, 7);
    // The waking does not wait for the body; it happens with the call.
    EXPECT_EQ(Eval<std::string>("player_table.woken"), "false");
    // Several frames pass, so a jump that was merely put off to the next frame would show up here.
    support::RunFrames(3);
    EXPECT_FALSE(player->IsSendJumpActively) << "no jump before the body is in";
    // The arrival of the body sets the jump off; the departure is not asked for a second time.
    Deliver("body_b.ab");
    EXPECT_TRUE(player->IsSendJumpActively);
    EXPECT_TRUE(player->GetAbnormalCondition(eAbnormalConditions::eTeleported));
    EXPECT_EQ(Eval<std::string>("player_table.woken"), "false") << "woken once";
}

}  // namespace
}  // namespace GameLogic::testing_kinds

/*
 * Tests how fog, camera effects, footstep dust and footstep sounds answer to the ground under the
 * player. A test marks a grid cell with event bits, puts the player on it and lets time run until
 * a controller's poll notices; the index of the bit then picks a row from the current map's
 * settings. The grid, the map manager and the scene's fog are shared state, which is why the
 * fixture lays a fresh grid and map and some tests set the fog first. Waits of 0.35 s recur
 * because they are a little longer than one poll of at most 0.3 s.
 */
#include <gmock/gmock.h>

#include "actor/anim/actor_anim_control.h"
#include "core/io/raw_file.h"
#include "core/loop/game_frame.h"
#include "effect_fixture.h"
#include "effects/mapevents/ground_camera_effect_control.h"
#include "effects/mapevents/ground_envir_sound_control.h"
#include "effects/mapevents/ground_fog_control.h"
#include "effects/mapevents/ground_run_effect_control.h"
#include "effects/mapevents/map_event_interface.h"
#include "effects/mapevents/map_event_trigger.h"
#include "effects/timers/timer_manager.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/scene/node.h"
#include "engine/scene/transform.h"
#include "engine/scene/types/type.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "scene/loading/map_loader.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/map_res_info.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"

namespace GameEffects::testing {
namespace {

using SceneMap::Ground_CameraEffectConfig;
using SceneMap::Ground_FogEffectConfig;
using SceneMap::Ground_RunEffectConfig;
using ::testing::ElementsAre;

/// The main player as the ground controllers see it.
class FakeOwner : public engine::Component, public IMapEventOwner {
public:
    std::optional<engine::Vector3> FootPosition() const override { return foot; }
    int FootstepModelId() const override { return model; }
    bool IsMainPlayer() const override { return true; }

    // Empty until a test sets it; the dust tests that count new effects do so before the first
    // footstep.
    std::optional<engine::Vector3> foot;
    int model = 0;
};

REGISTER_CLASS(FakeOwner, engine::Component);

constexpr int kGridSize = 12;

/// One bit of a ground's event type: index `index` of type `type`.
int Bit(GroundEventType type, int index) {
    // Each type owns five neighbouring bits, so the index must be 0 to 4 or it runs into the next
    // type. For a type of value 1, index 2 gives 1 << 7 = 128. Bits of several grounds can be
    // combined with a bitwise or.
    return 1 << (static_cast<int>(type) * 5 + index);
}

Ground_FogEffectConfig Fog(float near, float far) {
    Ground_FogEffectConfig row;
    row.startDistance = near;
    row.endDistance = far;
    return row;
}

class MapEvents : public EffectFixture {
protected:
    MapEvents() {
        // A flat grid of 12 by 12 cells, one unit wide, so the cells that StandOn may use are 0 to
        // 11.
        AStarPathFinder::ASNodeInfoList grid{.unitLength = 1, .numCol = kGridSize, .numRow = kGridSize};
        for (int x = 0; x < kGridSize; ++x) {
            for (int z = 0; z < kGridSize; ++z) {
                grid.nodeArray.push_back({.x = x, .y = 0, .z = z});
            }
        }
        ConfigData::RawFile file;
        file.StartWrite(1 << 14);
        grid.Write(file);
        const engine::ByteView written = file.Package();
        // The package is only a view of the written file, while the grid is initialised from a
        // byte buffer, hence the copy.
        const engine::Bytes bytes(written.begin(), written.end());
        AStarPathFinder::GridMap::Instance().initAStar(&bytes);
        SceneMap::MapManager::Create();
        LoadMap();
        // The controllers are added to this same node later, and find here the component that
        // answers for the player's foot and model.
        player->AddComponent<FakeOwner>();
    }

    /// A new map's resource node, with the fog rows 0 to 3 and the given rows of the other kinds.
    engine::Handle<SceneMap::MapResInfo> LoadMap(std::vector<Ground_CameraEffectConfig> cameras = {},
                                                 std::vector<Ground_RunEffectConfig> runs = {}) {
        // Every call makes a new node and leaves the former map's node alone, so a test can still
        // look at the old settings. Controllers that already hold rows are not told by this call;
        // a test raises GroundEventsLoaded or calls ResetAllEffectConfig for that.
        const auto map = engine::Node::Create("map")->AddComponent<SceneMap::MapResInfo>();
        // The starts are unevenly spaced, so that half way between rows 2 and 3, at 30, does not
        // coincide with the start of any row.
        map->_Ground_FogEffectConfig = std::vector{Fog(0, 100), Fog(10, 110), Fog(20, 120), Fog(40, 140)};
        map->_Ground_CameraEffectConfig = std::move(cameras);
        map->_Ground_RunEffectConfig = std::move(runs);
        SceneMap::MapManager::Instance()->SetMapResInfo(map);
        return map;
    }

    /// Puts the player on a cell whose ground has those bits.
    void StandOn(int x, int bits) {
        // The centre of cell x in the first row: x = 2 gives (2.5, 0, 0.5). The bits stay on the
        // cell after the player leaves, so tests move to another cell to change the ground.
        const engine::Vector3 place(static_cast<float>(x) + 0.5f, 0, 0.5f);
        AStarPathFinder::GridMap::Instance().SetAstarGridEvent(place, bits);
        player->GetTransform().SetPosition(place);
    }

    static const engine::Fog& SceneFog() { return engine::Environment::Current().fog; }

    engine::Handle<engine::Node> player = engine::Node::Create("player");
};

TEST_F(MapEvents, FogBlendsToTheGroundsRowOverASecondFromWhenTheGroundIsNoticed) {
    StandOn(2, Bit(GroundEventType::Fog, 2));
    MapEventInterface::Create_Ground_FogEffectControl(*player);
    const auto fog = player->GetComponent<MapEvent_Ground_FogEffectControler>();
    // The first wait lets the poll notice the ground, the second outlasts the blend of one second.
    support::RunFor(0.35);
    support::RunFor(1.2);
    EXPECT_EQ(SceneFog().start, 20) << "from the map's default row to ground 2";

    StandOn(3, Bit(GroundEventType::Fog, 3));
    // The poll may fall anywhere within 0.3 s, which would blur a measurement taken half way.
    // Stepping single frames until the status turns to Running ties the half second below to the
    // blend's real start.
    bool noticed = false;
    for (float waited = 0; waited < 0.3f && !noticed; waited += support::kFrameSeconds) {
        support::RunFrames(1);
        noticed = fog->ExecutionStatus() == MapEvent_Ground_FogEffectControler::Status::Running;
    }
    ASSERT_TRUE(noticed) << "within one poll";
    support::RunFor(0.5);
    // After 0.5 s the start is 20 + 0.5 x 20 = 30 and the end 120 + 0.5 x 20 = 130. The tolerance
    // of 1.5 allows for 0.075 s of blending at 20 units a second.
    EXPECT_NEAR(SceneFog().start, 30, 1.5f) << "half way from 20 to 40";
    EXPECT_NEAR(SceneFog().end, 130, 1.5f);
    support::RunFor(0.7);
    EXPECT_EQ(SceneFog().start, 40);
    EXPECT_EQ(fog->ExecutionStatus(), MapEvent_Ground_FogEffectControler::Status::Idle);

    StandOn(4, Bit(GroundEventType::Fog, 1));
    // The poll takes at most 0.3 s of this, so the blend from 40 to 10 has run for between 0.1 and
    // 0.4 s when it is switched off, and is certainly unfinished.
    support::RunFor(0.4);
    fog->isOn = false;
    support::RunFrames(1);
    EXPECT_EQ(SceneFog().start, 10) << "switched off mid-blend, it completes at once";
}

TEST_F(MapEvents, AControllerRegisteredTwiceStandsOnceAtTheEnd) {
    MapEventInterface::Create_Ground_FogEffectControl(*player);
    MapEventInterface::Create_Ground_RunEffectControl(*player);
    // Creating the fog control again changes neither the list nor its order, while the explicit
    // Add below moves an entry that is already there to the end.
    MapEventInterface::Create_Ground_FogEffectControl(*player);
    MapEventInterface& events = MapEventInterface::Instance();
    const engine::Handle<MapEventControlerBase> fog =
        player->GetComponent<MapEvent_Ground_FogEffectControler>();
    const engine::Handle<MapEventControlerBase> run =
        player->GetComponent<MapEvent_Ground_RunEffectControl>();
    EXPECT_THAT(events.Registered(), ElementsAre(fog, run));
    events.Add(fog);
    EXPECT_THAT(events.Registered(), ElementsAre(run, fog));

    // Only takes the player's controllers off the list; the components remain on the node.
    events.RemovePlayerEffect(*player);
    EXPECT_TRUE(events.Registered().empty());
    EXPECT_TRUE(fog) << "the controllers stay";
}

TEST_F(MapEvents, ANewMapsSettingsReplaceTheOldOnesWithoutEmptyingThem) {
    Ground_RunEffectConfig dust;
    dust.effectIds = {kLooping};
    const auto first = LoadMap({}, {dust});
    MapEventInterface::Create_Ground_RunEffectControl(*player);
    const auto run = player->GetComponent<MapEvent_Ground_RunEffectControl>();
    // The row is read at the first poll, not necessarily at creation, so its validity is checked
    // only after this wait.
    support::RunFor(0.35);
    EXPECT_TRUE(run->IsEffectVaild(0));

    Ground_RunEffectConfig spoiled;
    spoiled.effectIds = {0, kLooping};
    LoadMap({}, {spoiled});
    // The new map is already current, but the control goes on using the old rows until this event
    // makes it read them again.
    SceneMap::MapLoader::GroundEventsLoaded().Raise();
    EXPECT_FALSE(run->IsEffectVaild(0)) << "a row with one id of 0 is invalid as a whole";
    // The list may be absent, so that is ruled out before its size is read. Emptying the control's
    // settings in place, when they are shared with the map, would show here as a size of 0.
    ASSERT_TRUE(first->_Ground_RunEffectConfig);
    EXPECT_EQ(first->_Ground_RunEffectConfig->size(), 1U) << "the old map keeps its list";
}

class ScriptedMapEvents : public MapEvents, public support::LuaSandbox {};

TEST_F(ScriptedMapEvents, TheScriptsReachTheRegistryThroughItsInstance) {
    Ground_RunEffectConfig dust;
    dust.effectIds = {kLooping};
    LoadMap({}, {dust});
    MapEventInterface::Create_Ground_RunEffectControl(*player);
    const auto run = player->GetComponent<MapEvent_Ground_RunEffectControl>();
    support::RunFor(0.35);
    ASSERT_TRUE(run->IsEffectVaild(0));
    Ground_RunEffectConfig spoiled;
    spoiled.effectIds = {0};
    LoadMap({}, {spoiled});
    // The second way to the refresh that the previous test reached through the event.
    RunLua("MapEventInterface.Instance:ResetAllEffectConfig()");
    EXPECT_FALSE(run->IsEffectVaild(0)) << "the new map's rows";

    // Handed over as a handle to the base type, the type in which the registry lists its
    // controllers.
    SetGlobal("run", engine::Handle<MapEventControlerBase>(run));
    RunLua("MapEventInterface.Instance:Remove(run)");
    EXPECT_TRUE(MapEventInterface::Instance().Registered().empty());
    RunLua("MapEventInterface.Instance:Add(run) MapEventInterface.Instance:Add(nil)");
    EXPECT_EQ(MapEventInterface::Instance().Registered().size(), 1U) << "nil registers nothing";
}

TEST_F(MapEvents, AFootstepRaisesTheDustOfItsIndexOnTheGround) {
    Ground_RunEffectConfig dust;
    dust.effectIds = {kLooping, kLooping};
    // The empty first row belongs to ground 0, which puts the dust row at index 1, where the bit
    // set below points.
    LoadMap({}, {Ground_RunEffectConfig{}, dust});
    player->GetComponent<FakeOwner>()->foot = engine::Vector3(3.5f, 0.1f, 0.5f);
    StandOn(3, Bit(GroundEventType::RunEffect, 1));
    MapEventInterface::Create_Ground_RunEffectControl(*player);
    const auto run = player->GetComponent<MapEvent_Ground_RunEffectControl>();
    support::RunFor(0.35);
    // The looping effects do not end during the test, so each footstep that raises dust adds
    // exactly one to this count.
    const int before = manager->EffectObjectCount();

    // The last argument is the index into the row's effects. The row has two, so 0 and 1 are valid
    // and 2 is refused without starting anything.
    run->ShowFootEffect(0, 2);
    EXPECT_EQ(manager->EffectObjectCount(), before) << "the row has no effect 2";
    run->ShowFootEffect(0, 1);
    EXPECT_EQ(manager->EffectObjectCount(), before + 1);
    run->ShowFootEffect(2.0f, 0.0f, 0);
    EXPECT_EQ(manager->EffectObjectCount(), before + 2);

    StandOn(4, 0);
    // No time runs between the move to cell 4 and this step, so the ground has to be read at the
    // footstep itself. An index kept from the last poll would still find the dust row and add a
    // third effect.
    run->ShowFootEffect(0, 0);
    EXPECT_EQ(manager->EffectObjectCount(), before + 2) << "ground 0's row is valid but has no effect 0";
}

TEST_F(MapEvents, TheModelsFootstepEventsReachTheGroundControlAboveIt) {
    Ground_RunEffectConfig dust;
    dust.effectIds = {kLooping, kLooping};
    LoadMap({}, {Ground_RunEffectConfig{}, dust});
    player->GetComponent<FakeOwner>()->foot = engine::Vector3(3.5f, 0.1f, 0.5f);
    StandOn(3, Bit(GroundEventType::RunEffect, 1));
    const auto model = engine::Node::Create("model", player)->AddComponent<ActorAnimator::ActorAnimControl>();
    // A step taken before any control exists must pass quietly, and must not make the model
    // remember that there is none.
    model->Foot_Ground_FrameEventBack(0);

    MapEventInterface::Create_Ground_RunEffectControl(*player);
    support::RunFor(0.35);
    int count = manager->EffectObjectCount();
    model->Foot_Ground_FrameEventBack(0);
    EXPECT_EQ(manager->EffectObjectCount(), ++count) << "a control added after the first step is found";
    // Raises the row's second effect, which is why the dust row lists two.
    model->Foot_Ground_FrameEventBack_Index_1(0);
    EXPECT_EQ(manager->EffectObjectCount(), ++count);
    model->Foot_Ground_FrameEventBackEx("0.5,1.5,2");
    EXPECT_EQ(manager->EffectObjectCount(), ++count);
    // An empty text, too few numbers, a bad first number and a bad third one: each is refused as a
    // whole, without a partly read position being used.
    for (const char* spoiled : {"", "0.5", "a,1.5", "0.5,1.5,b"}) {
        model->Foot_Ground_FrameEventBackEx(spoiled);
        EXPECT_EQ(manager->EffectObjectCount(), count) << spoiled;
    }

    engine::Destroy(player->GetComponent<MapEvent_Ground_RunEffectControl>());
    // Lets the destruction finish before the count is taken anew. The model has already used this
    // control, so a handle it had kept would now point at a dead component.
    support::RunFrames(1);
    count = manager->EffectObjectCount();
    model->Foot_Ground_FrameEventBack(0);
    EXPECT_EQ(manager->EffectObjectCount(), count) << "a destroyed control is not kept";
}

TEST_F(MapEvents, AFootstepSoundIsLookedUpForTheModelOrMountThatTreads) {
    support::WriteTable("scenesoundindexconfig", R"([{"id": 7, "model_sound_map": [[100, 5], [200, 6]]}])");
    MapEventInterface::Create_Ground_EnvirSoundControl(*player);
    const auto sound = player->GetComponent<MapEvent_Ground_EnvirSoundControler>();
    const auto owner = player->GetComponent<FakeOwner>();
    // The lookup takes two steps: the owner's model id first, then the pair for that model in the
    // row. Here model 200 in row 7 leads to sound 6. Both failures give -1 rather than some
    // default sound.
    owner->model = 200;
    EXPECT_EQ(sound->GetOwnerModelId(), 200);
    EXPECT_EQ(sound->GetSoundIndex(7, sound->GetOwnerModelId()), 6);
    EXPECT_EQ(sound->GetSoundIndex(7, 300), -1) << "an unknown model plays nothing";
    EXPECT_EQ(sound->GetSoundIndex(8, 100), -1) << "nor does an unknown row";
}

TEST_F(MapEvents, TheFirstFogGroundBringsTheFogNearerOverASecondAndLeavingAllFogRestoresIt) {
    // The trigger works on the scene's own fog and not on the map's fog rows, so the result
    // depends on this value: 30 - 100 = -70, and 30 again once all fog grounds are left.
    engine::Environment::Current().fog.start = 30;
    StandOn(5, 0);
    // Starts on ground without fog, so that stepping onto cell 6 is a change from none to some.
    MapEventTrigger::Create_MapEventTrigger(*player);
    support::RunFor(0.35);
    StandOn(6, Bit(GroundEventType::Fog, 0));
    support::RunFor(0.35);
    support::RunFor(1.2);
    EXPECT_NEAR(SceneFog().start, -70, 1e-3f) << "100 nearer once its second has run";
    // Still fog ground, though with one more bit. Counting it as a new entry would bring the fog
    // nearer a second time, towards -170.
    StandOn(7, Bit(GroundEventType::Fog, 0) | Bit(GroundEventType::Fog, 1));
    support::RunFor(0.35);
    EXPECT_NEAR(SceneFog().start, -70, 1e-3f) << "other bits change nothing";
    StandOn(8, 0);
    // Shorter than the second that the approach took, so the old value must be put back in one
    // step and not blended in.
    support::RunFor(0.35);
    EXPECT_EQ(SceneFog().start, 30);
}

TEST_F(MapEvents, TheFogTriggerCancelsOnlyTheTimersItRegistered) {
    const auto timers = Framework::TimerManager::Create();
    const int other = timers->RegisterTickTimer([](Framework::TimerObject&) {});
    // Zero is a valid id here. A trigger that used 0 to mean that it holds no timer, and cancelled
    // that, would remove this foreign timer; the check makes sure the test really covers that
    // case.
    ASSERT_EQ(other, 0) << "the service's first timer";
    StandOn(5, 0);
    MapEventTrigger::Create_MapEventTrigger(*player);
    support::RunFor(0.35);
    // Together with the first poll on cell 5, this gives the trigger both a start without fog and
    // a change onto it, each a chance to cancel the wrong timer.
    StandOn(6, Bit(GroundEventType::Fog, 0));
    support::RunFor(0.35);
    EXPECT_NE(timers->GetTimerObject(other), nullptr)
        << "each change of fog ground cancels the trigger's own";
}

class CameraRoot : public engine::Component, public GameCore::IMapCameraRoot {
public:
    engine::Handle<engine::Camera> mapCamera() const override {
        // Looks on its own node, so the root has to be added to the node that holds the camera.
        return GetNode().GetComponent<engine::Camera>();
    }
};

REGISTER_CLASS(CameraRoot, engine::Component);

class CameraEffects : public MapEvents {
protected:
    CameraEffects() {
        const auto camera = engine::Node::Create("map camera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::RadialBlur>();
        root = camera->AddComponent<CameraRoot>();
        // The camera root is registered before the control is created, so the control can find its
        // camera from the first poll on.
        GameCore::GameFrame::SetMainMapCameraRoot(root);
        Ground_CameraEffectConfig row;
        row.effectID = kLooping;
        row.pos = {0, 0, 2};
        // Row 0 is empty, so plain ground shows nothing. Rows 1 and 2 are identical, which means
        // that two different objects for them can only come from keeping one effect for each
        // ground.
        LoadMap({Ground_CameraEffectConfig{}, row, row});
        MapEventInterface::Create_Ground_CameraEffectControl(*player);
        control = player->GetComponent<MapEvent_Ground_CameraEffectControler>();
    }

    engine::Handle<CameraRoot> root;
    engine::Handle<MapEvent_Ground_CameraEffectControler> control;
};

TEST_F(CameraEffects, LeavingAGroundHidesItsEffectASecondLaterAndReturningShowsTheSameOne) {
    StandOn(1, Bit(GroundEventType::CameraEffect, 1));
    support::RunFor(0.35);
    const auto first = control->Shown();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetTransform().LocalPosition(), engine::Vector3(0, 0, 2));

    StandOn(2, 0);
    // The change is noticed within 0.3 s, so at most 0.35 s of the fade has passed. The control
    // gives the effect up at once, while its node stays active until the second is over.
    support::RunFor(0.35);
    EXPECT_FALSE(control->Shown());
    EXPECT_TRUE(first->GetNode().ActiveSelf()) << "its particles fade for a second";
    support::RunFor(1);
    EXPECT_FALSE(first->GetNode().ActiveSelf());

    StandOn(1, Bit(GroundEventType::CameraEffect, 1));
    support::RunFor(0.35);
    EXPECT_EQ(control->Shown(), first);
    EXPECT_TRUE(first->GetNode().ActiveSelf());

    StandOn(3, Bit(GroundEventType::CameraEffect, 2));
    support::RunFor(0.35);
    const auto second = control->Shown();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    // The first effect is now in its own fade second, and the second effect is the one shown.
    EXPECT_TRUE(first->GetNode().ActiveSelf());
    StandOn(4, 0);
    // Only 0.7 s have passed since the player left the first ground, so its second cannot have run
    // out. What hides it is the next change, which leaves room for one fading effect at a time.
    support::RunFor(0.35);
    EXPECT_FALSE(first->GetNode().ActiveSelf())
        << "a change within the second hides the waiting effect at once";
    EXPECT_TRUE(second->GetNode().ActiveSelf());
}

TEST_F(CameraEffects, ReturningWithinTheSecondOfItsFadeKeepsTheEffectShown) {
    StandOn(1, Bit(GroundEventType::CameraEffect, 1));
    support::RunFor(0.35);
    const auto first = control->Shown();
    ASSERT_TRUE(first);
    StandOn(2, 0);
    support::RunFor(0.35);
    StandOn(1, Bit(GroundEventType::CameraEffect, 1));
    support::RunFor(0.35);
    // By now more than a second has passed since the ground was left. If returning did not cancel
    // the pending hide, the effect would be switched off here while still shown.
    support::RunFor(1);
    EXPECT_EQ(control->Shown(), first);
    EXPECT_TRUE(first->GetNode().ActiveSelf());
}

TEST_F(CameraEffects, ANewMapEndsTheEffectsKeptForTheOldMapsGrounds) {
    StandOn(1, Bit(GroundEventType::CameraEffect, 1));
    support::RunFor(0.35);
    const int handle = control->Shown()->Handle();
    LoadMap();
    // The effects must end inside this call, as no frame runs before the checks that follow.
    MapEventInterface::Instance().ResetAllEffectConfig();
    EXPECT_FALSE(IsLive(handle));
    EXPECT_FALSE(control->IsEffectObjVaild(1));
    // Time for at least two polls. The player still stands on the cell with bit 1, so the control
    // looks for that row again and must cope with a list that lacks it.
    support::RunFor(0.7);
    EXPECT_FALSE(control->Shown()) << "the new map has no camera effect for that ground";
}

}  // namespace
}  // namespace GameEffects::testing

namespace GameEffects::testing {
namespace {

TEST_F(MapEvents, AFogIndexPastTheListIsRememberedAndStartsNoBlendEitherWay) {
    const engine::Handle<SceneMap::MapResInfo> map = LoadMap();
    // Cuts the list to two rows before the control exists, so index 3 lies past its end.
    map->_Ground_FogEffectConfig = std::vector{Fog(0, 100), Fog(10, 110)};
    engine::Environment::Current().fog.start = 55;
    StandOn(2, Bit(GroundEventType::Fog, 3));
    MapEventInterface::Create_Ground_FogEffectControl(*player);
    // One poll, the blend's second and some slack; a blend that had been started would be finished
    // by now.
    support::RunFor(1.5);
    EXPECT_EQ(SceneFog().start, 55) << "the map has no row 3";
    // Ground 1 has a row, but a blend also needs the row it comes from, and the remembered index
    // is still 3. The fog stays at 55, and index 1 is remembered in its turn, which lets the step
    // onto plain ground below blend from row 1 to row 0.
    StandOn(3, Bit(GroundEventType::Fog, 1));
    support::RunFor(1.5);
    EXPECT_EQ(SceneFog().start, 55) << "nor a row to come from";
    StandOn(4, 0);
    support::RunFor(1.5);
    EXPECT_EQ(SceneFog().start, 0) << "from row 1 to the default row";
}

TEST_F(MapEvents, ARunRowWithAnEffectOfNoIdRaisesNoDustAtAll) {
    Ground_RunEffectConfig dust;
    dust.effectIds = {0, kLooping};
    LoadMap({}, {Ground_RunEffectConfig{}, dust});
    StandOn(3, Bit(GroundEventType::RunEffect, 1));
    MapEventInterface::Create_Ground_RunEffectControl(*player);
    const auto run = player->GetComponent<MapEvent_Ground_RunEffectControl>();
    support::RunFor(0.35);
    const int before = manager->EffectObjectCount();
    // Asks for the second effect, whose own id is good, so only the zero beside it can be the
    // cause of the refusal.
    run->ShowFootEffect(0, 1);
    EXPECT_EQ(manager->EffectObjectCount(), before) << "the row is invalid as a whole";
}

}  // namespace
}  // namespace GameEffects::testing

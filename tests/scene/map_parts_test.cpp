/*
 * Checks the pieces a game map is run from by building small node trees out of JSON text, driving
 * them with direct calls, simulated frames, bus messages or Lua, and reading the resulting state.
 * The MapParts fixture owns a map manager that exists before a test body runs, so nodes
 * instantiated later can register with it. Authored components, table rows and path data have to
 * be in place before the call that reads them. Some state is static or lives in singletons and
 * outlasts a test, which is why a few bodies end by putting it back. Path cursors, straight-line
 * casts and editor spheres are tested further down with lighter setups.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "app/modes/game_mode_manager.h"
#include "camera/rig/map_camera.h"
#include "config/models/scene_model.h"
#include "core/io/data_loader.h"
#include "core/io/game_path.h"
#include "core/io/raw_file.h"
#include "core/loop/msg_dispatcher.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/base/time.h"
#include "engine/behavior/behavior_tree.h"
#include "engine/io/files.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/render/effects/image_effect.h"
#include "engine/render/effects/radial_blur.h"
#include "engine/render/view/camera.h"
#include "engine/render/view/environment.h"
#include "engine/render/view/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/types/authored.h"
#include "engine/scene/types/type.h"
#include "graphics/shaders/shader_helper.h"
#include "resources/bundles/asset_bundle_cache_manager.h"
#include "scene/areas/area_trigger.h"
#include "scene/areas/area_trigger_config.h"
#include "scene/areas/area_trigger_manager.h"
#include "scene/editor/se_runtime_load_object.h"
#include "scene/editor/se_spheres.h"
#include "scene/editor/se_trigger_rect_data.h"
#include "scene/grid/as_node_info.h"
#include "scene/grid/grid_map.h"
#include "scene/helpers/map_helper.h"
#include "scene/helpers/nav_mesh_path_ex.h"
#include "scene/helpers/physics_util.h"
#include "scene/helpers/scene_player.h"
#include "scene/loading/level_loading_manager.h"
#include "scene/loading/map_manager.h"
#include "scene/loading/map_res_info.h"
#include "scene/loading/scene_loader.h"
#include "scene/loading/standalone_scene.h"
#include "scene/routes/teleport_model.h"
#include "scene/streaming/dynamic_obj_base.h"
#include "scene/streaming/scene_obj_config.h"
#include "scene/streaming/selective_obstacle.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/engine/nav_builder.h"
#include "support/game/game_fixture.h"
#include "support/game/record_bytes.h"
#include "support/game/table_builder.h"

namespace SceneMap {
namespace {

using GameCore::GlobalEventType;
using GameCore::MsgDispatcher;
using testing::ElementsAre;

// The test is strict and compares the squared distance with the squared view radius plus the
// bound, which is not squared. At radius 20, x 19.9 gives 396.01 < 400 and is seen, while exactly
// 20 is not. With bound 9 the limit is 409: 20.1 gives 404.01 and passes, 20.3 gives 412.09 and
// fails. Adding the bound to the radius instead would let 20.3 through.
TEST(SceneObjConfig, ReachesBoundsBySquaredViewRadiusPlusTheBoundAsItIs) {
    SceneObjConfig config;
    struct Case {
        float x;
        float bound;
        bool visible;
    };
    for (const Case& test :
         {Case{19.9f, 0, true}, Case{20, 0, false}, Case{20.1f, 9, true}, Case{20.3f, 9, false}}) {
        // The heights are 53 apart, far more than the radius, so the visible cases pass only if
        // height is ignored.
        config.position = {test.x, 50, 0};
        config.activeBoundRadius = test.bound;
        EXPECT_EQ(config.CheckIsVisible({0, -3, 0}, 20), test.visible) << test.x << " bound " << test.bound;
    }
    // The config still holds x 20.3 and bound 9 from the last case, which was not visible. The
    // offset moves the tested point to 19.3, and 372.49 is under 409. Reordering the cases above
    // would change what this check proves.
    config.activeBoundOffset = {-1, 0, 0};
    EXPECT_TRUE(config.CheckIsVisible({0, 0, 0}, 20));
}

// Gives a test its own map manager on top of the game fixture, along with a ready-made set of
// selectable obstacles.
class MapParts : public support::GameFixture {
protected:
    /// A map given to the manager, whose obstacles a and b open for selection 3 with the values 1 and 2.
    struct SelectiveObstacles {
        // Keeps the root reachable so that obstacles can be looked up by path after the manager
        // has taken over the resource info.
        engine::Handle<engine::Node> map;

        // An obstacle counts as blocking while its NavMeshObstacle component is enabled; the
        // node's active flag plays no part. The lookup is not checked for null, so ask only for
        // names that exist and not after the obstacles have been cleared.
        bool Blocks(const char* name) const {
            return map->FindChild(std::string("Selective/") + name)
                ->GetComponent<engine::NavMeshObstacle>()
                ->Enabled();
        }
    };

    /// With `unselected`, the map also has an obstacle c of no selection.
    SelectiveObstacles MakeSelectiveObstacles(bool unselected) {
        // The fragment starts with a comma because it is spliced in right after obstacle b.
        // Without it the children array closes after b and the JSON stays valid either way.
        const std::string c = unselected ? R"(,
            {"name": "c", "components": [{"type": "NavMeshObstacle"}, {"type": "SelectiveObstacle", "mType": 0, "mValue": 0}]})"
                                         : "";
        const engine::Handle<engine::Node> map = support::Instantiate(R"({"name": "Res", "components": [
        {"type": "MapResInfo", "_selectiveObstacleRoot": "./Selective"}],
        "children": [{"name": "Selective", "children": [
            {"name": "a", "components": [{"type": "NavMeshObstacle"}, {"type": "SelectiveObstacle", "mType": 3, "mValue": 1}]},
            {"name": "b", "components": [{"type": "NavMeshObstacle"}, {"type": "SelectiveObstacle", "mType": 3, "mValue": 2}]})" +
                                                                      c + "]}]}");
        // InitSelectiveObstacle takes no argument, so the manager must already hold the resource
        // info that names the obstacle root.
        manager->SetMapResInfo(map->GetComponent<MapResInfo>());
        manager->InitSelectiveObstacle();
        return {map};
    }

    // Initialised after the GameFixture base and before the test body, so the fixture's services
    // are up when the manager is created and the manager is there when a test instantiates its
    // nodes.
    engine::Handle<MapManager> manager = MapManager::Create();
};

// Two objects share index 5 and the lookup returns the one activated last. Destroying the first
// empties the lookup for that index, although the second node still exists.
TEST_F(MapParts, TriggeredObjectsAreFoundByTheirIndexAndEmptyThemselves) {
    const auto make = [](const char* name) {
        // The authored node is inactive, so it becomes active only through the SetActive call
        // below, once its index and remove time have been read.
        const engine::Handle<engine::Node> node = support::Instantiate(
            std::string(R"({"name": ")") + name +
            R"(", "active": false, "components": [{"type": "DynamicObjBase", "_index": 5, "_removeTime": 3}],
                "children": [{"name": "spark"}]})");
        node->SetActive(true);
        return node;
    };
    const engine::Handle<engine::Node> first = make("first");
    const engine::Handle<engine::Node> second = make("second");
    EXPECT_EQ(&manager->GetTriggerredObjByIndex(5)->GetNode(), second.Get());

    // The remove time is 3 seconds. After 2.5 the child is still there, and after 3.5 in total it
    // is gone. Only the children are removed: the node itself stays active.
    manager->SetTriggerObjActive(5, true);
    support::RunFor(2.5);
    EXPECT_EQ(second->ChildCount(), 1);
    support::RunFor(1);
    EXPECT_EQ(second->ChildCount(), 0);
    EXPECT_TRUE(second->ActiveSelf());

    engine::DestroyNow(first);
    EXPECT_FALSE(manager->GetTriggerredObjByIndex(5));
}

// Covers two kinds of switchable object. One maps active to a clip player's playing state, the
// other to the enabled flag of an animator found below it.
TEST_F(MapParts, AnimatedObjectsPlayWhileActiveAndMapObjectsSwitchTheirAnimators) {
    const engine::Handle<engine::Node> node = engine::Node::Create("mill");
    const engine::Handle<engine::ClipPlayer> player = node->AddComponent<engine::ClipPlayer>();
    const auto clip = engine::MakeShared<engine::AnimationClip>("turn");
    // A looping clip does not run out by itself, so a change in IsPlaying can come only from the
    // calls under test.
    clip->ExtendTo(2);
    clip->SetLoops(true);
    player->SetClip(clip);
    // Stopped explicitly so that the object starts from a known inactive state, whatever setting a
    // clip does to the player.
    player->Stop();
    const engine::Handle<GameLogic::SceneAnimationObj> animated =
        node->AddComponent<GameLogic::SceneAnimationObj>();
    EXPECT_FALSE(animated->IsObjActive());
    animated->SetObjActive(true);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(animated->IsObjActive());
    animated->SetObjActive(false);
    EXPECT_FALSE(player->IsPlaying());
    // Test starts playback again after the switch-off, without going through SetObjActive.
    animated->Test();
    EXPECT_TRUE(player->IsPlaying());
    // DestroyObj must leave the node alone. A frame is run before looking because a deferred
    // destruction would not show straight away.
    animated->DestroyObj();
    support::RunFrames(1);
    EXPECT_TRUE(node);

    const engine::Handle<engine::Node> house = support::Instantiate(
        R"({"name": "house", "components": [{"type": "SERuntimeMapObject", "m_withAnimator": true}],
            "children": [{"name": "door", "components": [{"type": "Animator"}]}]})");
    const auto map_object = house->GetComponent<SceneEditor::SERuntimeMapObject>();
    const engine::Handle<engine::Animator> door = house->GetComponentInChildren<engine::Animator>();
    // Switching on first makes the following switch-off a real change of state. The animator sits
    // on a child, so the object has to reach into its hierarchy.
    map_object->SetObjActive(true);
    map_object->SetObjActive(false);
    EXPECT_FALSE(door->Enabled());
    map_object->SetObjActive(true);
    EXPECT_TRUE(door->Enabled());
}

// Sleep and awake are opposites on both settings: sleeping disables the map camera and raises the
// high effect flag, waking restores the camera and clears the flag.
TEST_F(MapParts, SleepingSwitchesTheMapCameraOffAndTheHighEffectsOn) {
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
            "children": [{"name": "Zoom", "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]}]})")
                         ->GetComponent<GameLogic::MapCamera>();
    // Nothing handed the rig to the manager here; instantiating it while the manager exists is
    // enough for the manager to know it.
    EXPECT_EQ(manager->GetMapCamera(), rig);
    // A resource info without any authored fields is enough for both the sleep and the awake call.
    manager->SetMapResInfo(support::Instantiate(R"({"name": "Res", "components": [{"type": "MapResInfo"}]})")
                               ->GetComponent<MapResInfo>());
    manager->SetSceneSleep(false);
    EXPECT_FALSE(rig->IsMapCameraEnabled());
    EXPECT_TRUE(GameLogic::ShaderHelper::IsHighEffect());
    manager->SetSceneAwake(false);
    EXPECT_TRUE(rig->IsMapCameraEnabled());
    EXPECT_FALSE(GameLogic::ShaderHelper::IsHighEffect());
}

// Walks one trigger through a full visit: outside, entering, staying, leaving. Entering starts the
// tree of group 0 and leaving starts the tree of group 1. DisableBehavior then stops both.
TEST_F(MapParts, AnAreaTriggerRestartsTheTreesOfItsEnterAndLeaveGroups) {
    const engine::Handle<engine::Node> node = support::Instantiate(
        R"({"name": "gate", "components": [{"type": "AreaTrigger", "_totalUseCount": 2},
            {"type": "BehaviorTree", "group": 0}, {"type": "BehaviorTree", "group": 1}]})");
    const nlohmann::json idle = nlohmann::json::parse(R"({"root": {"task": "Idle"}})");
    const auto asset = engine::BehaviorTreeAsset::Read(engine::Authored(idle, "idle.tree"), "idle");
    const auto trees = node->GetComponents<engine::BehaviorTree>();
    // The authored trees carry only a group number, so they need an asset before the trigger can
    // start them. Both share the same one.
    for (const auto& tree : trees) {
        tree->SetTreeAsset(asset);
    }
    const auto trigger = node->GetComponent<AreaTrigger>();
    EXPECT_EQ(trigger->CheckEventState({5, 0, 0}), TriggerState::OutSide);
    EXPECT_EQ(trigger->CheckEventState({0, 0, 0}), TriggerState::Enter);
    // The trees come in authored order, so index 0 is the enter group and index 1 the leave group.
    // The second must not run yet.
    EXPECT_TRUE(trees[0]->IsRunning());
    EXPECT_FALSE(trees[1]->IsRunning());
    EXPECT_EQ(trigger->CheckEventState({0, 0, 0}), TriggerState::Inside);
    EXPECT_EQ(trigger->CheckEventState({5, 0, 0}), TriggerState::Leave);
    EXPECT_TRUE(trees[1]->IsRunning());
    trigger->DisableBehavior();
    EXPECT_FALSE(trees[0]->IsRunning() || trees[1]->IsRunning());
}

// Follows single-use triggers through their states, records the events they send, then checks
// numbering and cleanup for triggers added at run time.
TEST_F(MapParts, AreaTriggersFollowTheirStatesAndIndexAddedRootsAfterTheirOwn) {
    // Braces are doubled because the text is a format string; only {0} and {1} are filled in. The
    // raw JSON elsewhere in this test does not go through Format and keeps single braces.
    const auto trigger = [](const char* name, int uses) {
        return engine::Format(
            R"({{"name": "{0}", "components": [{{"type": "AreaTrigger", "_totalUseCount": {1},
            "_eventID": 5, "_sendEventToScripts": true}}]}})",
            name, uses);
    };
    const engine::Handle<engine::Node> node = support::Instantiate(
        R"({"name": "Triggers", "components": [{"type": "AreaTriggerManager"}], "children": [)" +
        trigger("a", 1) + "," + trigger("b", 1) + "," + trigger("c", 1) + "]}");
    const auto triggers = node->GetComponent<AreaTriggerManager>();
    // Indices are given out here in child order: a, b and c get 0, 1 and 2. The events and the
    // later additions both rely on that numbering.
    triggers->Init();
    std::vector<std::tuple<int, int, int>> events;
    AreaTriggerManager::AreaEvents().Add(
        [&](int type, int event_id, int index) { events.emplace_back(type, event_id, index); });

    const auto first = node->GetComponentInChildren<AreaTrigger>();
    // No radius is authored. A point 1 above the centre is outside and one 0.9 above is inside, so
    // height counts towards the distance and the default limit is exclusive at 1.
    EXPECT_EQ(first->CheckEventState({0, 1, 0}), TriggerState::OutSide);
    EXPECT_EQ(first->CheckEventState({0, 0.9f, 0}), TriggerState::Enter);
    // Out again at the very next check: no leave.
    EXPECT_EQ(first->CheckEventState({0, 5, 0}), TriggerState::OutSide);
    // The single use was spent by the first entry, so coming back in gives Dead. Of the four
    // checks only the entry sent an event: type 1, event 5, index 0. Neither the quick exit nor
    // the dead state adds one.
    EXPECT_EQ(first->CheckEventState({0, 0, 0}), TriggerState::Dead);
    EXPECT_THAT(events, ElementsAre(std::make_tuple(1, 5, 0)));

    const auto second = node->GetComponentsInChildren<AreaTrigger>()[1];
    // While its node is inactive, a trigger reports OutSide even for its own centre. This does not
    // spend its use, since it still enters normally once the node is active again.
    second->GetNode().SetActive(false);
    EXPECT_EQ(second->CheckEventState({0, 0, 0}), TriggerState::OutSide);
    second->GetNode().SetActive(true);
    EXPECT_EQ(second->CheckEventState({0, 0, 0}), TriggerState::Enter);
    EXPECT_EQ(second->CheckEventState({0, 0, 0}), TriggerState::Inside);
    // Leaving the scene finishes a trigger that is currently occupied: it sends type 3 and becomes
    // Dead. The last event is the second trigger's, so c, which was never entered, sends nothing
    // after it.
    triggers->OnLeaveScene();
    EXPECT_EQ(second->State(), TriggerState::Dead);
    EXPECT_EQ(events.back(), std::make_tuple(3, 5, 1));

    // The added root has no trigger of its own, only two children that do. They continue the
    // numbering after 0 to 2 with 3 and 4, and the root is moved under the manager's node.
    const engine::Handle<engine::Node> added = support::Instantiate(
        R"({"name": "Added", "children": [)" + trigger("d", 1) + "," + trigger("e", 1) + "]}");
    triggers->AddTrigger(added);
    const auto fresh = added->GetComponentsInChildren<AreaTrigger>();
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[0]->Index(), 3);
    EXPECT_EQ(fresh[1]->Index(), 4);
    EXPECT_EQ(added->Parent(), node);
    // Clearing destroys the added root, which is why the handle turns false, and also switches the
    // trigger system off.
    triggers->ClearTrigger();
    EXPECT_FALSE(added);
    EXPECT_FALSE(triggers->TriggerSystemEnabled());
}

// A round trip from the editor component through bytes and back, so that the writing and reading
// sides cannot drift apart unnoticed.
TEST_F(MapParts, EditorTriggersExportTheirPlaceIn24Bytes) {
    const engine::Handle<engine::Node> node = support::Instantiate(
        R"({"name": "gate", "position": [1, 2, 3], "components": [{"type": "SESceneAreaTrigger", "eventID": 9,
            "radiu": 2.5, "useCount": 3}]})");
    const AreaTriggerConfig data = node->GetComponent<SESceneAreaTrigger>()->AsData();
    const engine::Bytes bytes = support::Written(data);
    // The size fits three floats of position plus four bytes each for radius, event and use count.
    // It is asserted before reading, because decoding a record of another length would give
    // misleading failures.
    ASSERT_EQ(bytes.size(), 24u);
    ConfigData::RawFile reader;
    reader.ReadFromBytes(bytes);
    AreaTriggerConfig read;
    read.Read(reader);
    EXPECT_EQ(read.position, engine::Vector3(1, 2, 3));
    EXPECT_EQ(read.radiu, 2.5f);
    EXPECT_EQ(read.eventID, 9);
    EXPECT_EQ(read.useCount, 3);
}

// A key that is present overwrites its setting and the others keep their values, down to single
// fields inside the fog object.
TEST_F(MapParts, RenderSettingsTakeTheKeysThatNameThemAndKeepTheRest) {
    // A reference to the live settings, so the expectations below see the effect of later calls.
    // The sun rotation is copied beforehand to have something to compare with.
    engine::Environment& environment = engine::Environment::Current();
    const engine::Vector3 sun = environment.sun_rotation;
    Helpers::MapHelper::SetRenderSettings(
        R"({"ambient": "#FF0000", "fog": {"enabled": true, "end": 80}, "fogMode": "Linear"})");
    EXPECT_EQ(environment.ambient, engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(environment.fog.enabled);
    EXPECT_FLOAT_EQ(environment.fog.end, 80);
    // The fog object gave an end but no start, so start keeps the value of a freshly built Fog.
    EXPECT_FLOAT_EQ(environment.fog.start, engine::Fog().start);
    EXPECT_EQ(environment.sun_rotation, sun);
    // Text that does not parse and a field of the wrong type both throw. The fog end is still 80
    // afterwards, so the failed calls left it untouched.
    EXPECT_THROW(Helpers::MapHelper::SetRenderSettings("{ambient"), engine::Error);
    EXPECT_THROW(Helpers::MapHelper::SetRenderSettings(R"({"fog": {"end": "far"}})"), engine::Error);
    EXPECT_FLOAT_EQ(environment.fog.end, 80);
}

/// An effect that has found that it cannot run here.
class FailedEffect final : public engine::ImageEffect {
public:
    // Exposes strength to the JSON reader under its name. Without this the helper could not set
    // the field anyway, and finding it unchanged would prove nothing.
    static void Describe(engine::Type<FailedEffect>& type) {
        type.Field("strength", &FailedEffect::strength);
    }
    void Process(const engine::Shared<engine::RenderTexture>&,
                 const engine::Shared<engine::RenderTexture>&) override {}
    // Reports an error from the start, which is the condition under which the helper must leave an
    // effect alone.
    bool HasError() const override { return true; }

    float strength = 0;
};

// Registration makes the class known by name, which is all the helper receives.
REGISTER_CLASS(FailedEffect, engine::ImageEffect);

// Covers which components of the map camera's node the helper may change, then how a config row
// and JSON overrides combine.
TEST_F(MapParts, ScriptsSetAndSwitchOffTheMapCamerasImageEffects) {
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
            "children": [{"name": "Lens", "components": [{"type": "Camera"},
                {"type": "RadialBlur", "enabled": false}]}]})")
                         ->GetComponent<GameLogic::MapCamera>();
    const auto blur = rig->ChildCamera->GetNode().GetComponent<engine::RadialBlur>();
    // Setting fields also enables the effect. The unknown key is passed over without spoiling the
    // known one beside it.
    Helpers::MapHelper::SetCameraShaderComponent("RadialBlur", R"({"strength": 0.7, "notAField": 1})");
    EXPECT_TRUE(blur->Enabled());
    EXPECT_FLOAT_EQ(blur->Strength(), 0.7f);
    // An unknown effect name is ignored quietly, unlike malformed JSON, which throws further down.
    Helpers::MapHelper::SetCameraShaderComponent("NoSuchEffect", "{}");
    const auto failed = rig->ChildCamera->GetNode().AddComponent<FailedEffect>();
    // Switched off first so that an unwanted enable would be visible. The effect must neither be
    // enabled nor have its strength written.
    failed->SetEnabled(false);
    Helpers::MapHelper::SetCameraShaderComponent("FailedEffect", R"({"strength": 0.5})");
    EXPECT_FALSE(failed->Enabled());
    EXPECT_EQ(failed->strength, 0);
    // A Camera sits on the same node and has a depth, but it is not an image effect, so the helper
    // must not write to it.
    Helpers::MapHelper::SetCameraShaderComponent("Camera", R"({"depth": 5})");
    EXPECT_NE(rig->ChildCamera->Depth(), 5);
    EXPECT_THROW(Helpers::MapHelper::SetCameraShaderComponent("RadialBlur", "{strength"), engine::Error);
    Helpers::MapHelper::DisableCameraBaseEffect();
    EXPECT_FALSE(blur->Enabled());

    support::WriteTable("camera_config", R"([{"id": 4, "distance": 12, "angles": [30, 10, 0]}])");
    // Row 4 supplies distance 12 and its id is remembered by the rig. JSON passed along with the
    // same id takes precedence and gives 20. When the JSON is malformed the call throws and the
    // distance stays 20, so the row's 12 is not applied halfway.
    Helpers::MapHelper::SetMapCameraConfig(4, "", true, 0, engine::Ease::Unset);
    EXPECT_EQ(rig->StoredCameraParamsID(), 4);
    EXPECT_FLOAT_EQ(rig->distance, 12);
    Helpers::MapHelper::SetMapCameraConfig(4, R"({"distance": 20, "max_distance": 30})", true, 0,
                                           engine::Ease::Unset);
    EXPECT_FLOAT_EQ(rig->distance, 20);
    EXPECT_THROW(Helpers::MapHelper::SetMapCameraConfig(4, "{", true, 0, engine::Ease::Unset), engine::Error);
    EXPECT_FLOAT_EQ(rig->distance, 20);
}

// Exactly one pair of type and value is selected at a time; an obstacle opens when it carries that
// pair and blocks otherwise.
TEST_F(MapParts, SelectiveObstaclesOpenOnlyForTheirSelection) {
    const SelectiveObstacles obstacles = MakeSelectiveObstacles(true);
    const auto blocks = [&](const char* name) { return obstacles.Blocks(name); };
    // Before anything is chosen the selection is 0 and 0, which is what c carries, so c is open
    // while a and b block.
    EXPECT_FALSE(blocks("c"));
    EXPECT_TRUE(blocks("a"));
    // This moves the selection to type 3, value 1: a opens, b keeps blocking and c closes because
    // 0 and 0 no longer match.
    manager->TestSelectiveObstacle();
    EXPECT_FALSE(blocks("a"));
    EXPECT_TRUE(blocks("b"));
    EXPECT_TRUE(blocks("c"));
    // Value 2 is not the current selection, so hiding it changes nothing: b blocks as before, a
    // stays open and the selected value is still 1.
    manager->HideSelectiveObstacle(3, 2);
    EXPECT_TRUE(blocks("b"));
    EXPECT_FALSE(blocks("a"));
    EXPECT_EQ(MapManager::s_Value, 1);
    // Clearing removes the obstacle nodes themselves, so blocks must not be called from here on.
    manager->ClearSelectiveObstacle();
    EXPECT_EQ(obstacles.map->FindChild("Selective")->ChildCount(), 0);
    // The selection is static and survives the manager. Left at 3 and 1, it would make a later
    // test start with a open and c closed.
    MapManager::s_type = 0;
    MapManager::s_Value = 0;
}

TEST_F(MapParts, ResourceNodesSwitchTheirLevelsOfDetailAndKeepTheSceneFog) {
    const engine::Handle<engine::Node> map = support::Instantiate(R"({"name": "Res", "components": [
        {"type": "MapResInfo", "SceneLODRoot": ["./l0", "./l1", "./l2", "./l3"]}],
        "children": [{"name": "l0"}, {"name": "l1"}, {"name": "l2"}, {"name": "l3"}]})");
    const engine::Handle<MapResInfo> info = map->GetComponent<MapResInfo>();
    // The given level and those after it stay active, the ones before it are switched off: level 2
    // leaves l2 and l3 on.
    info->SetLOD(2);
    EXPECT_THAT((std::vector{map->FindChild("l0")->ActiveSelf(), map->FindChild("l1")->ActiveSelf(),
                             map->FindChild("l2")->ActiveSelf(), map->FindChild("l3")->ActiveSelf()}),
                ElementsAre(false, false, true, true));
    // Level 4 lies past the last of the four roots, and l1 stays off.
    info->SetLOD(4);
    EXPECT_FALSE(map->FindChild("l1")->ActiveSelf());
    // The authored data lists no fog config, yet there is one entry with ID 0. The size is
    // asserted because front on an empty list would be undefined.
    ASSERT_EQ(info->_Ground_FogEffectConfig->size(), 1u);
    EXPECT_EQ(info->_Ground_FogEffectConfig->front().ID, 0);

    // The manager has no run effect config to give before it holds a resource info. Once it has
    // one, its fog config is the info's list with the single entry.
    EXPECT_FALSE(manager->Get_Ground_RunEffectConfig());
    manager->SetMapResInfo(info);
    EXPECT_EQ(manager->Get_Ground_FogEffectConfig()->value().size(), 1u);
}

// Follows one rectangle's obstacle from creation through hiding to reuse, counting the manager's
// children to catch duplicates.
TEST_F(MapParts, RectanglesRaiseTheirObstacleOnceAndReuseItAfterLeaving) {
    const auto rectangle = engine::MakeShared<SceneEditor::SETriggerRectData>();
    // The rectangle is shared with the trigger given to the manager, so changing it here later is
    // what raises the obstacle.
    rectangle->id = 3;
    rectangle->left = 1;
    rectangle->right = 3;
    rectangle->top = 4;
    manager->SetObstacle(
        engine::MakeShared<AStarPathFinder::ObstacleTrigger>(AStarPathFinder::ObstacleTrigger{rectangle}));
    // Activating twice must not raise a second obstacle, hence the single child.
    rectangle->SetIsActive(true);
    rectangle->SetIsActive(true);
    ASSERT_EQ(manager->GetNode().ChildCount(), 1);
    const engine::Handle<engine::Node> obstacle = manager->GetNode().Child(0);
    EXPECT_TRUE(obstacle->ActiveSelf());
    // The centre is the middle of the edges: x (1 + 3) / 2 = 2 and z (0 + 4) / 2 = 2, the unset
    // edge counting as 0. The size is 2 wide and 4 deep; the height of 5 comes from none of the
    // fields set here.
    EXPECT_EQ(obstacle->GetTransform().Position(), engine::Vector3(2, 0, 2));
    EXPECT_EQ(obstacle->GetComponent<engine::NavMeshObstacle>()->Size(), engine::Vector3(2, 5, 4));

    // Preparing for a load hides the obstacle and empties the list but keeps the node. Showing the
    // rectangle again therefore reactivates that node instead of adding a second child.
    manager->PrepareForLoading(true);
    EXPECT_FALSE(obstacle->ActiveSelf());
    EXPECT_TRUE(manager->ObstacleList()->empty());
    manager->ShowNavMeshObstacle(*rectangle, true);
    EXPECT_EQ(manager->GetNode().ChildCount(), 1);
    EXPECT_TRUE(obstacle->ActiveSelf());
}

// A route between maps is a row of teleport ids with walking pieces put in between, chosen by the
// areas the teleports connect.
TEST_F(MapParts, RoutesListEachTeleportOnceAfterThePieceThatLeadsToIt) {
    support::WriteTable("teleportconfig", R"([
        {"id": 1, "fromSceneid": 1, "toSceneid": 2, "areaid": [5, 1]},
        {"id": 2, "fromSceneid": 2, "toSceneid": 3, "areaid": [2, 3]},
        {"id": 3, "fromSceneid": 9, "toSceneid": 3, "toPosx": 40, "toPosy": 40, "areaid": [0, 4]},
        {"id": 4, "fromSceneid": 8, "toSceneid": 3, "toPosx": 12, "toPosy": 10, "areaid": [0, 6]}])");
    TeleportModel& model = TeleportModel::Instance();
    // A row reads as start map, end map, start area, end area and ids. The first one names the
    // teleports from map 1 to map 3; the rows within a single map supply the pieces between areas.
    model.SetPathData({{1, 3, 0, 0, {1, 2}},
                       {1, 1, -1, 5, {11}},
                       {2, 2, 1, 2, {21}},
                       {3, 3, 3, 6, {31}},
                       {3, 3, -1, -1, {99}}});
    // Piece 11 leads to area 5, where teleport 1 starts. It arrives in area 1 of map 2, and 21
    // leads on to area 2, where teleport 2 starts. That one arrives in area 3. The target (10, 10)
    // is taken to be in area 6, because teleport 4 arrives nearest to it at (12, 10), so 31 closes
    // the route.
    EXPECT_THAT(*model.FindTeleport(1, 3, 10, 10), ElementsAre(11, 1, 21, 2, 31));
    EXPECT_THAT(model.CurrentBigMapPath(), ElementsAre(1, 2));
    EXPECT_TRUE(model.IsAutoSearchPath);
    // Within one map no teleport is needed and the row with areas -1 and -1 answers directly. A
    // pair of maps without a row gives no route at all.
    EXPECT_THAT(*model.FindTeleport(3, 3, 100, 100), ElementsAre(99));
    EXPECT_FALSE(model.FindTeleport(2, 7, 0, 0));

    // Teleport 77 is not in the table, so no route comes back. The list of teleports was still
    // stored as the current path, as removing its first entry leaves 77.
    model.SetPathData({{1, 3, 0, 0, {1, 77}}});
    EXPECT_FALSE(model.FindTeleport(1, 3, 10, 10));
    model.RemoveCurrent();
    EXPECT_THAT(model.CurrentBigMapPath(), ElementsAre(77));
}

// The player stands in area 5 of map 1 on a grid where every cell is area 5.
TEST_F(MapParts, RoutesTakeTheFirstOfEqualRowsAndNeedNoPieceFromTheTeleportsOwnArea) {
    support::WriteTable("teleportconfig", R"([
        {"id": 1, "fromSceneid": 1, "toSceneid": 2, "areaid": [5, 7]},
        {"id": 2, "fromSceneid": 9, "toSceneid": 2, "toPosx": 15, "toPosy": 10, "areaid": [0, 8]},
        {"id": 3, "fromSceneid": 8, "toSceneid": 2, "toPosx": 5, "toPosy": 10, "areaid": [0, 9]}])");
    // Sixteen cells, all of area 5, so any position on the grid resolves to the same area for
    // player and target alike.
    AStarPathFinder::ASNodeInfoList grid;
    grid.numCol = 4;
    grid.numRow = 4;
    for (int x = 0; x < 4; ++x) {
        for (int z = 0; z < 4; ++z) {
            grid.nodeArray.push_back({.x = x, .z = z, .areaID = 5});
        }
    }
    AStarPathFinder::GridMap::Instance().initASNodeInfoList(grid);
    const engine::Handle<engine::Node> player = engine::Node::Create("player");
    player->GetTransform().SetPosition({1.5f, 0, 2.5f});
    // The position source captures the handle by value, so it can keep answering after this
    // statement. It is static and is reset at the end, so that other tests do not find a player.
    ScenePlayer::s_position = [player]() -> std::optional<engine::Vector3> {
        return player->GetTransform().Position();
    };
    TeleportModel& model = TeleportModel::Instance();
    model.SetPathData({{1, 1, 5, 5, {40}},
                       {1, 1, 5, 5, {41}},
                       {1, 2, 0, 0, {1}},
                       {1, 2, 0, 0, {6}},
                       {2, 2, 7, 8, {50}},
                       {2, 2, 7, 9, {60}}});
    using Ids = std::optional<std::vector<std::int32_t>>;
    // Start and target are both in area 5 and two rows match. The first listed wins, giving 40
    // rather than 41.
    EXPECT_EQ(model.FindTeleport(1, 1, 3, 3), Ids({40}));
    // Teleports 2 and 3 arrive 5 away from (10, 10): the first of the table leads on, through area 8.
    EXPECT_EQ(model.FindTeleport(1, 2, 10, 10), Ids({1, 50}));
    // Teleport 3 arrives at (5, 10), 1 away from the target, while teleport 2 arrives 9 away at
    // (15, 10). The end area is therefore 9 and the closing piece 60. Nothing precedes teleport 1,
    // since the player already stands in its area 5.
    EXPECT_EQ(model.FindTeleport(1, 2, 6, 10), Ids({1, 60}));
    ScenePlayer::s_position = nullptr;
}

// A scene tried on its own has no start-up before it: the component makes the loop, the log and the bundle
// cache.
TEST_F(MapParts, ASceneTriedOnItsOwnBringsUpTheServicesItNeeds) {
    const engine::Handle<engine::Node> node = support::Instantiate(R"({"name": "Test", "components": [
        {"type": "StandaloneSceneStarter", "assetBundleName": "scenemap/7/7.ab", "sceneName": "7"}]})");
    const engine::Handle<StandaloneSceneStarter> test = node->GetComponent<StandaloneSceneStarter>();
    // Start-up is spread over frames, so the component is not ready straight after instantiation.
    // The assertion that follows matters because the later checks use the services it creates.
    EXPECT_FALSE(test->IsReady());
    ASSERT_TRUE(support::RunUntil([&] { return test->IsReady(); }));
    EXPECT_TRUE(AssetBundleBuilder::AssetBundleCacheManager::Instance());
    EXPECT_EQ(AssetBundleBuilder::AssetBundleCacheManager::WritableFilePath(),
              GameCore::GamePath::WritableAssetBundlePath());
    EXPECT_EQ(AssetBundleBuilder::AssetBundleCacheManager::StreamingPath(),
              GameCore::GamePath::StreamingAssetsAssetBundlePath());
    EXPECT_TRUE(engine::FileExists(GameCore::GamePath::LogPath() + "log.txt"));

    // The loop it made delivers the bus's delayed events.
    bool delivered = false;
    // The listener goes in before the message is sent. The test never pumps the bus itself, so
    // delivery shows that a running loop does it.
    MsgDispatcher::AddEventListener(GlobalEventType::EVT_ACTIVE_SCENE_UNLOADED_DONE,
                                    [&](const engine::Values&) { delivered = true; });
    MsgDispatcher::SendMessageDelay(GlobalEventType::EVT_ACTIVE_SCENE_UNLOADED_DONE, {std::string("7")});
    EXPECT_TRUE(support::RunUntil([&] { return delivered; }));
}

// The order of the bases matters: game services and map manager are built before the Lua sandbox
// and outlive it on the way down.
class ScriptedMapParts : public MapParts, public support::LuaSandbox {};

// What a script sets through the map helper: the render settings, the map camera's effects and row, the
// selective obstacles, the real world's sleep and the teleport route.
TEST_F(ScriptedMapParts, ScriptsSetTheMapsPartsThroughTheHelper) {
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
            "children": [{"name": "Lens", "components": [{"type": "Camera"},
                {"type": "RadialBlur", "enabled": false}]}]})")
                         ->GetComponent<GameLogic::MapCamera>();
    const auto blur = rig->ChildCamera->GetNode().GetComponent<engine::RadialBlur>();
    const SelectiveObstacles obstacles = MakeSelectiveObstacles(false);
    const auto blocks = [&](const char* name) { return obstacles.Blocks(name); };
    support::WriteTable("camera_config", R"([{"id": 4, "distance": 12, "angles": [30, 10, 0]}])");
    support::WriteTable("teleportconfig", R"([
        {"id": 1, "fromSceneid": 1, "toSceneid": 2, "areaid": [5, 1]},
        {"id": 2, "fromSceneid": 2, "toSceneid": 3, "areaid": [2, 3]}])");
    TeleportModel::Instance().SetPathData(
        {{1, 3, 0, 0, {1, 2}}, {1, 1, -1, 5, {11}}, {2, 2, 1, 2, {21}}, {3, 3, 3, 6, {31}}});

    // The JSON sits in single-quoted Lua strings so that its double quotes need no escaping.
    RunLua(R"(
        MapHelper.SetRenderSettings('{"ambient": "#00FF00"}')
        MapHelper.SetCameraShaderComponent("RadialBlur", '{"strength": 0.4}'))");
    EXPECT_EQ(engine::Environment::Current().ambient, engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(blur->Enabled());
    EXPECT_FLOAT_EQ(blur->Strength(), 0.4f);
    RunLua("MapHelper.DisableCameraBaseEffect()");
    EXPECT_FALSE(blur->Enabled());
    // The script passes the ease as a plain number. The JSON distance of 20 wins over the row's
    // 12, while the id of the row is still stored.
    RunLua(R"(MapHelper.SetMapCameraConfig(4, '{"distance": 20}', true, 0, 6))");
    EXPECT_EQ(rig->StoredCameraParamsID(), 4);
    EXPECT_FLOAT_EQ(rig->distance, 20);

    // Selecting type 3, value 2 opens b and keeps a closed. Hiding that same pair, which is now
    // the current one, closes b again.
    RunLua("MapHelper.ShowSelectiveObstacle(3, 2)");
    EXPECT_EQ(std::pair(blocks("a"), blocks("b")), std::pair(true, false));
    RunLua("MapHelper.HideSelectiveObstacle(3, 2)");
    EXPECT_TRUE(blocks("b"));
    // Puts the static selection back for the tests that follow.
    MapManager::s_type = 0;
    MapManager::s_Value = 0;

    // Switching the real world off disables both the map camera and the grid's use of its height
    // map; switching it on brings both back.
    RunLua("MapHelper.SetRealWorldActive(false)");
    EXPECT_FALSE(rig->IsMapCameraEnabled());
    EXPECT_FALSE(AStarPathFinder::GridMap::Instance().UsingHeightMap);
    RunLua("MapHelper.SetRealWorldActive(true)");
    EXPECT_TRUE(rig->IsMapCameraEnabled());
    EXPECT_TRUE(AStarPathFinder::GridMap::Instance().UsingHeightMap);

    // Only teleport 2 arrives in map 3 here, so the target counts as lying in its arrival area 3.
    // No closing piece is needed and 31 is left out, unlike in the longer table of the C++ test.
    EXPECT_EQ(Eval<std::string>("table.concat(MapHelper.FindTeleport(1, 3, 10, 10), ',')"), "11,1,21,2");
    EXPECT_TRUE(Eval<bool>("MapHelper.FindTeleport(2, 7, 0, 0) == nil"));
}

// A level is requested by a bus message, and its start and finish are observed as bus messages
// too, so the test needs no direct call to the loading manager.
TEST_F(MapParts, LevelsLoadFromTheApplicationAndAnnounceTheirEnd) {
    const engine::Handle<engine::Node> node = engine::Node::Create("Levels");
    node->AddComponent<GameLogic::LevelLoadingManager>();
    node->AddComponent<GameState::GameModeManager>();
    int started = 0;
    MsgDispatcher::AddEventListener(GlobalEventType::GSTATE_LOADLEVEL_START,
                                    [&](const engine::Values&) { ++started; });
    std::vector<std::string> finished;
    MsgDispatcher::AddEventListener(
        GlobalEventType::GSTATE_LOADLEVEL_FINISH,
        [&](const engine::Values& args) { finished.push_back(args.at(0).As<std::string>()); });
    // One frame passes first so that the two new components are running before the request goes
    // out.
    support::RunFrames(1);
    MsgDispatcher::SendMessage(GlobalEventType::LOAD_LEVEL, {std::string("Login")});
    // The bus hands out one delayed event a frame.
    ASSERT_TRUE(support::RunUntil([&] {
        // The condition has a side effect on purpose: it hands out a delayed event before looking
        // at the result. A test that only waited for the list to fill would depend on something
        // else running the bus.
        MsgDispatcher::Instance().CheckDelay();
        return !finished.empty();
    }));
    EXPECT_THAT(finished, ElementsAre("Login"));
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(engine::Scene::Find("Login"));
}

// Despite its name the file holds lines of key and value, with a hash for comments and optional
// quotes around a value. The level field appears twice and its last line wins, which leaves two
// entries.
TEST_F(MapParts, TheSceneTableTakesTheLastLineOfALevel) {
    WriteData("config/scene_config.json",
              "# levels\nfield:scenemap/a.ab\nLogin:login.ab\nfield:\"scenemap/b.ab\"\n");
    // The file is written first, then the data layer is set up, and only then is the scene table
    // read.
    ConfigData::JsonData::Init();
    GameLogic::LevelLoadingManager::Initialize();
    const auto& entries = GameLogic::LevelLoadingManager::sSceneEntrys;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.at("field").assetbundle, "scenemap/b.ab");
    EXPECT_EQ(entries.at("Login").assetbundle, "login.ab");
}

}  // namespace
}  // namespace SceneMap

namespace SceneMap {
namespace {

// The result of MoveToNextNode means that the path has ended, not that a corner was found. The
// first move skips the start and gives corner 1 with false. The second runs past the end, gives
// true and zeroes the corner, leaving the index at 2.
TEST(NavMeshPathEx, HandsOutTheCornersAfterTheStart) {
    NavMeshPathEx path;
    path.SetPath({.corners = {{0, 0, 0}, {4, 0, 0}}, .status = engine::NavMeshPathStatus::Complete});
    path.ResetPath();
    engine::Vector3 next;
    EXPECT_FALSE(path.MoveToNextNode(next));
    EXPECT_EQ(next, engine::Vector3(4, 0, 0));
    // At the last corner there still counts as being a next node; only the move past the end turns
    // this false.
    EXPECT_TRUE(path.HasNextNode());
    EXPECT_TRUE(path.MoveToNextNode(next));
    EXPECT_EQ(next, engine::Vector3(0));
    EXPECT_EQ(path.CurIndex(), 2);
    EXPECT_FALSE(path.HasNextNode());
    EXPECT_FALSE(path.GetNode(-1, next));
    EXPECT_TRUE(path.GetNode(1, next));

    // With no corners the first move reports the end at once.
    NavMeshPathEx empty;
    empty.ResetPath();
    EXPECT_TRUE(empty.MoveToNextNode(next));
}

// A script reads the corners of a path by index, walks it and starts it over.
TEST(NavMeshPathEx, AScriptReadsWalksAndResetsAPath) {
    const auto path = engine::MakeShared<NavMeshPathEx>();
    path->SetPath(
        {.corners = {{0, 0, 0}, {4, 0, 0}, {4, 0, 6}}, .status = engine::NavMeshPathStatus::Complete});
    path->ResetPath();
    support::LuaSandbox lua;
    lua.SetGlobal("path", path);
    // The corner that C++ returns through a reference arrives in Lua as a second result. With
    // three corners, two moves reach index 2, the third reports the end and leaves the index at 3.
    lua.RunLua(R"(
        found, corner = path:GetNode(2)
        assert(found and corner.x == 4 and corner.z == 6)
        assert(not path:GetNode(3))
        assert(path:HasNextNode() and path.CurIndex == 0 and path.pathID == 0)
        path:MoveToNextNode()
        path:MoveToNextNode()
        assert(path.CurIndex == 2 and path:MoveToNextNode())
        assert(not path:HasNextNode() and path.CurIndex == 3)
        path:ResetPath())");
    // Script and test hold the same path object, so the reset made in Lua is visible here.
    EXPECT_EQ(path->CurIndex(), 0);
    EXPECT_TRUE(path->HasNextNode());
}

// Unlike NavMeshPathEx, GetNextNode returns true while it still delivers a node. From index 2 of
// three nodes it gives (3, -3) once and then false. An index of -1 is refused, and clearing also
// puts the result back to failed.
TEST(APath, WalksItsNodesWithACursor) {
    APath path;
    for (const float x : {1.0f, 2.0f, 3.0f}) {
        path.AddNode({x, -x});
    }
    path.SetNextNodeIndex(2);
    EXPECT_TRUE(path.IsLastNode());
    float x = 0;
    float z = 0;
    EXPECT_TRUE(path.GetNextNode(x, z));
    EXPECT_EQ(z, -3);
    EXPECT_FALSE(path.GetNextNode(x, z));
    EXPECT_FALSE(path.GetNode(-1, x, z));
    EXPECT_EQ(path.GetNodeByIndex(0)->ToString(), "x:1 z:-1");
    path.Clear();
    EXPECT_EQ(path.TotalNun(), 0);
    EXPECT_EQ(path.resultType, PathResultType::FIND_FAILED);
}

}  // namespace
}  // namespace SceneMap

namespace Common {
namespace {

TEST(StraightLineCast, RefusesBordersTooCloseAndPullsBackFromFarOnes) {
    support::AddNavSurface(support::NavGeometry().Floor({0, 0}, {20, 20}).Bake());
    engine::NavMeshHit edge;
    ASSERT_TRUE(engine::Navigation::Raycast({10, 0, 10}, {30, 0, 10}, edge));
    // The border is measured rather than taken as 20, because a baked surface need not reach the
    // edge of its floor. The distances below are relative to this value.
    const float border = edge.position.x;

    engine::NavMeshHit hit;
    // A start 0.4 from the border is closer than the 0.5 demanded, so the cast refuses. From 3
    // away it succeeds and stops 0.05 short of the border. A target inside the surface is reached
    // as it is, with no pull-back.
    EXPECT_FALSE(PhysicsUtil::StraightLineCast({border - 0.4f, 0, 10}, {30, 0, 10}, hit, 0.5f, 0.05f));
    EXPECT_TRUE(PhysicsUtil::StraightLineCast({border - 3, 0, 10}, {30, 0, 10}, hit, 0.5f, 0.05f));
    EXPECT_NEAR(hit.position.x, border - 0.05f, 1e-3);
    EXPECT_TRUE(PhysicsUtil::StraightLineCast({5, 0, 5}, {6, 0, 6}, hit, 0.5f, 0.05f));
    EXPECT_NEAR(hit.position.x, 6, 1e-3);

    engine::Vector3 end;
    EXPECT_FALSE(PhysicsUtil::IsTwoPointConnected({-5, 0, -5}, {5, 0, 5}, end, 0.02f, 0.05f));
    // One turn of 360 is added to a negative angle and no more: -90 becomes 270, but -450 only
    // becomes -90. Callers cannot count on a result from 0 to 360 for larger negative input.
    EXPECT_EQ(PhysicsUtil::GetAngle(-90), 270);
    EXPECT_EQ(PhysicsUtil::GetAngle(-450), -90);
}

}  // namespace
}  // namespace Common

namespace SceneEditor {
namespace {

using testing::ElementsAre;

// Has no map manager of its own; a test that needs one creates it in its body.
class Spheres : public support::GameFixture {};

TEST_F(Spheres, CullTheirRenderersWhileTheVisibleSphereIsAway) {
    // Spheres join the manager that exists when they wake.
    const engine::Handle<SceneMap::MapManager> manager = SceneMap::MapManager::Create();
    const engine::Handle<engine::Node> node = support::Instantiate(
        R"({"position": [0, 50, 0], "components": [{"type": "SERendererEnableSphere", "Radius": 2}],
            "children": [{"name": "mesh", "components": [{"type": "MeshRenderer"}]}]})");
    const engine::Handle<SERendererEnableSphere> sphere = node->GetComponent<SERendererEnableSphere>();
    // Here the two radii are added before comparing: 2 + 1.5 reaches past the distance of 3, while
    // 2 + 1 only equals it and fails. The sphere's height of 50 does not count.
    EXPECT_TRUE(sphere->CheckIsVisible({3, 0, 0}, 1.5f));
    EXPECT_FALSE(sphere->CheckIsVisible({3, 0, 0}, 1));

    const auto renderer = node->FindChild("mesh")->GetComponent<engine::Renderer>();
    // At x 40 the sphere is well beyond 20 + 2 and its child's renderer must be off after 0.7
    // seconds. At x 10 it is in reach again, and 0.1 seconds are enough to switch the renderer
    // back on.
    manager->SetSceneLayerDirty({40, 0, 0}, 20);
    support::RunFor(0.7);
    EXPECT_TRUE(sphere->IsCulled());
    EXPECT_FALSE(renderer->Enabled());
    manager->SetSceneLayerDirty({10, 0, 0}, 20);
    support::RunFor(0.1);
    EXPECT_FALSE(sphere->IsCulled());
    EXPECT_TRUE(renderer->Enabled());
}

// A collider gives its own size; a renderer that is not a mesh counts as a box of side 4.
TEST_F(Spheres, AVisibleSphereGrowsToItsRenderersAndCentresAmongThem) {
    const engine::Handle<engine::Node> node = support::Instantiate(R"({"position": [1, 0, 1],
        "components": [{"type": "SEVisibleSphere", "Radius": 0.5}],
        "children": [
            {"name": "wall", "position": [2, 0, 0],
             "components": [{"type": "MeshRenderer"}, {"type": "BoxCollider", "size": [3, 1, 1]}]},
            {"name": "smoke", "position": [0, 0, 4], "components": [{"type": "ParticleSystem"}]}]})");
    const engine::Handle<SEVisibleSphere> sphere = node->GetComponent<SEVisibleSphere>();
    // Each renderer counts with half its largest side: the wall's collider gives 3 / 2 = 1.5 and
    // the particle system 4 / 2 = 2. The larger one replaces the authored 0.5. The mean of the two
    // positions is (2, 0, 3), which is (1, 0, 2) from the node at (1, 0, 1).
    sphere->AutoDetectSize();
    EXPECT_FLOAT_EQ(sphere->Radius, 2);
    // The renderers stand at (3, 0, 1) and (1, 0, 5).
    EXPECT_EQ(sphere->Offset, engine::Vector3(1, 0, 2));

    // With the wall alone the collider's 1.5 becomes the radius. In the case above it was hidden
    // behind the larger 2.
    const engine::Handle<engine::Node> small = support::Instantiate(R"({
        "components": [{"type": "SEVisibleSphere", "Radius": 0.5}],
        "children": [{"components": [{"type": "MeshRenderer"}, {"type": "BoxCollider", "size": [3, 1, 1]}]}]})");
    small->GetComponent<SEVisibleSphere>()->AutoDetectSize();
    EXPECT_FLOAT_EQ(small->GetComponent<SEVisibleSphere>()->Radius, 1.5f);
}

// Cells of side 2 from the origin; a sphere reaches the cells that its circle on the ground meets.
TEST_F(Spheres, AVisibleGridListsInEachCellTheSpheresThatReachIt) {
    // At height 40 this sphere is still listed, as only its circle on the ground counts. It spans
    // 0.5 to 1.5 on both axes and stays within the first cell.
    support::Instantiate(R"({"name": "near", "position": [1, 40, 1],
        "components": [{"type": "SEVisibleSphere", "Radius": 0.5}]})");
    support::Instantiate(R"({"name": "wide", "position": [0, 0, 0],
        "components": [{"type": "SEVisibleSphere", "Offset": [4, 0, 2], "Radius": 1.5}]})");
    const engine::Handle<engine::Node> node = support::Instantiate(
        R"({"components": [{"type": "SEVisibleGrid", "Row": 2, "Column": 3, "CellSize": 2}]})");
    const engine::Handle<SEVisibleGrid> grid = node->GetComponent<SEVisibleGrid>();
    grid->Fetch();
    ASSERT_EQ(grid->RectList.size(), 6u);
    std::vector<std::vector<std::string>> cells;
    for (std::size_t k = 0; k < grid->RectList.size(); ++k) {
        // Cells are numbered along the columns first, then by row: with three columns, column 1 of
        // row 1 is index 4, and its centre is (3, 3).
        EXPECT_EQ(grid->RectList[k].index, static_cast<int>(k));
        cells.push_back(grid->RectList[k].Childrens);
    }
    // "wide" stands at (4, 2): it meets the corner of cells (1, 0), (2, 0), (1, 1) and (2, 1).
    using V = std::vector<std::string>;
    EXPECT_THAT(cells, ElementsAre(V{"near"}, V{"wide"}, V{"wide"}, V{}, V{"wide"}, V{"wide"}));
    EXPECT_EQ(grid->RectList[4].center, engine::Vector2(3, 3));

    // Fetching again rebuilds the list instead of appending to it, so there are still 6 cells and
    // not 12.
    grid->Fetch();
    EXPECT_EQ(grid->RectList.size(), 6u);
}

}  // namespace
}  // namespace SceneEditor

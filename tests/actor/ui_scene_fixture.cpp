/*
 * Builds the world the viewer and showroom tests run in: config tables, an effect manager with its
 * pool, one runnable skill behaviour and two stage bundles. The constructor does this in a fixed
 * order, tables and pools before the manager that uses them. The showroom is left to the tests
 * that ask for it, and SpawnedFigures() lets a test compare pool use before and after.
 */
#include "ui_scene_fixture.h"

#include "actions/files/action_data_source.h"
#include "actions/runtime/action_group_pool.h"
#include "resources/pools/pool_keeper.h"
#include "support/engine/bundle_builder.h"
#include "support/game/action_trees.h"
#include "support/game/table_builder.h"

namespace ActorSystem {

namespace {

// The component's references are paths from its own node. "Turn" stands at z 4 and holds the actor
// root, so a swipe can turn the figure while "Eye" stays at the origin, and the camera lies one
// level below "Eye".
constexpr std::string_view kStage = R"({"name": "Stage", "components": [{"type": "UIActorStage",
    "_actorRoot": "./Turn/Actor@Transform", "_stageRotaionRoot": "./Turn@Transform",
    "_cameraRoot": "./Eye@Transform"}],
    "children": [{"name": "Turn", "position": [0, 0, 4], "children": [{"name": "Actor"}]},
                 {"name": "Eye", "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]}]})";

}  // namespace

UISceneFixture::UISceneFixture(support::Arrival arrival) : ActorFixture(arrival) {
    support::WriteTable("alarmconfig", "[]");
    // The lifetime is far beyond the length of a test, so an effect that disappears was removed
    // and did not run out.
    support::WriteTable("effectconfig", R"([{"id": 5, "assetbundleName": "bare.ab", "lifetime": 100000}])");
    // Warm whatever the arrival asked for: the tests vary when bodies and stages come, not when
    // effects do.
    AddBundle("bare.ab", {{"bare.template", R"({"components": [{"type": "ParticleSystemLoopController"}]})"}},
              support::Arrival::Warm);
    // The pool manager refers to the pool on its own node by id, and it must exist before the
    // effects' spawn pool is created next.
    support::Instantiate(R"({"name": "Pools", "id": "pools", "components": [{"type": "TransformIntKeyPool"},
        {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
    PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
    m_effects = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffects::GameEffectMgr>();
    // Reads the effectconfig table, so that table has to be written above this line.
    m_effects->LoadConfigs();
    m_effects->InitConfig();
    m_effects->StartupApplication();

    // Three cases: 601 has a behaviour to run, 602 has behaviour 0, and 603 adds an action id that
    // the empty skillaction table cannot answer.
    support::WriteTable("skillconfig", R"([{"id": 601, "name": "Wave", "behaviorid": 1, "behaviorTime": 2000},
        {"id": 602, "name": "Still", "behaviorid": 0},
        {"id": 603, "name": "Lost", "behaviorid": 1, "mActionId": 9}])");
    support::WriteTable("skillaction", "[]");
    support::WriteTable("skilllookup", "[]");
    support::WriteTable("buffconfig", R"([{"id": 3}, {"id": 4}, {"id": 7}, {"id": 8}])");
    // The behaviour's name leads to the tree registered below as "wave", and its #WAIT parameter
    // fills the slot of the same name in the tree's single Wait node.
    support::WriteTable("skill_behavior_config", R"([{"id": 1, "behavior": "wave",
        "fParam": [{"key": "#WAIT", "value": 5}]}])");
    ActionSystem::ActionGroupPool::Instance().AddActionDataSource(ActionSystem::ActionDataSource::FromBytes(
        support::ActionTreeFile(R"({"root": )" +
                                support::ActionNode("Wait", R"("slots": ["#WAIT"], "data": [{"bool": false},
                                    {"float": 0}, {"float": 0}])") +
                                "}"),
        "wave"));

    // Both bundles hold the same layout, so after a change of stage the same positions and angles
    // can be expected. These two follow the arrival the test chose.
    AddBundle("stage.ab", {{"stage.template", std::string(kStage)}}, arrival);
    AddBundle("stage2.ab", {{"stage2.template", std::string(kStage)}}, arrival);
}

engine::Handle<UIActorScene> UISceneFixture::MakeShowroom() {
    // Made inactive, so that nothing which starts on activation sees the camera before its field
    // of view and aspect are set; the root is switched on last.
    const engine::Handle<engine::Node> root = support::Instantiate(R"({"name": "Showroom", "active": false,
        "components": [{"type": "UIActorScene", "mStage": "#stage@UIActorGround", "mActorRoot": "#actors",
                        "mLightRoot": "#lights", "lineRenderer": "#line@LineRenderer"}],
        "children": [
            {"name": "Stage", "id": "stage",
             "components": [{"type": "UIActorGround", "mSceneCamera": "#eye@UIActorCamera",
                             "mBackObjs": ["#back0", "#back1", "#back2"]}],
             "children": [
                {"name": "Eye", "id": "eye", "components": [{"type": "Camera"},
                    {"type": "UIActorCamera", "mCamera": "#eye@Camera", "m_bottomSceneDepth": 3}]},
                {"name": "Back0", "id": "back0"},
                {"name": "Back1", "id": "back1", "active": false, "children": [{"name": "3DBackGround"}]},
                {"name": "Back2", "id": "back2", "active": false}]},
            {"name": "Actors", "id": "actors"},
            {"name": "Lights", "id": "lights", "active": false},
            {"name": "Line", "id": "line", "components": [{"type": "LineRenderer"}]}]})");
    const engine::Handle<UIActorScene> showroom = root->GetComponent<UIActorScene>();
    engine::Camera& camera = *showroom->GetUIActorCamera();
    camera.SetFieldOfView(60);
    camera.SetAspect(16.0f / 9);
    root->SetActive(true);
    return showroom;
}

// Adds up the spawned instances of each prefab's pool, so a figure counts whichever model it came
// from.
int UISceneFixture::SpawnedFigures() const {
    int spawned = 0;
    for (const auto& prefabs : m_pool->PrefabPools()) {
        spawned += static_cast<int>(prefabs->spawned().size());
    }
    return spawned;
}

}  // namespace ActorSystem

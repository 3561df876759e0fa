/*
 * Drives the effect manager through whole effect lives: allocation, arrival of the template,
 * waking, fading, and the return to the pools or destruction. The table row, the life-end kind and
 * the moment the template arrives together decide when an effect ends, so many tests check the
 * handle shortly before and shortly after the expected moment. A handle belongs to one life while
 * the pooled object serves several, which is why tests copy the handle before the effect can die.
 * The later tests reach the manager through its callers: windows, the preload group, the map
 * camera and Lua.
 */
#include "effects/game_effect_mgr.h"

#include <gmock/gmock.h>

#include "camera/rig/map_camera.h"
#include "config/models/scene_model.h"
#include "effect_fixture.h"
#include "effects/effect_holder.h"
#include "engine/base/time.h"
#include "engine/render/view/camera.h"
#include "engine/scene/transform.h"
#include "resources/pools/pooled_asset.h"
#include "resources/pools/prefab_pool.h"
#include "resources/preload/asset_preload_group.h"
#include "resources/spawning/asset_pool_loader.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "support/engine/lua_fixture.h"
#include "support/game/table_builder.h"
#include "ui/slots/render_order.h"

namespace GameEffects::testing {
namespace {

using support::RunFor;
using support::RunUntil;
using ::testing::ElementsAre;
using Kind = eParticleLifeEndEvent;

class EffectManager : public EffectFixture {};

TEST_F(EffectManager, HandlesCountFromOneAndAFailedStartUsesNone) {
    EXPECT_EQ(Play(kLooping)->Handle(), 1);
    // Each of these ids fails in Play. Together with the failed AllocEffectObject below that makes
    // four failures between handles 1 and 2, so a number is given out only to an effect that
    // starts.
    for (const int id : {999, int{kNoBundle}, int{kOnServer}}) {
        EXPECT_FALSE(Play(id)) << id;
    }
    engine::Handle<EffectObject> obj;
    EXPECT_EQ(manager->AllocEffectObject(kOnServer, true, obj), nullptr);
    EXPECT_FALSE(obj);
    EXPECT_EQ(Play(kLooping)->Handle(), 2);
    EXPECT_EQ(manager->CreateEffect<EffectObjectBase>(kLooping)->Handle(), 3) << "warnings share the counter";
    // One request comes from Play in the loop and one from AllocEffectObject; ids 999 and
    // kNoBundle ask for nothing.
    EXPECT_THAT(Updater().Downloads(), ElementsAre("server.ab", "server.ab"))
        << "every try at a download-only effect asks for its bundle";
}

/// The row's 2 s end the effect, whenever the template comes: the controller is given what is left of them,
/// and its particles fade for another 0.5 s.
class TemplateArrival : public EffectManager, public ::testing::WithParamInterface<Arrival> {};

TEST_P(TemplateArrival, AnEffectEndsWithItsRowsLifetimeAndItsFade) {
    const float start = engine::Time::Now();
    const auto effect = Play(IdOf(GetParam()));
    ASSERT_TRUE(effect);
    const int handle = effect->Handle();
    // Starts out equal to start for the template that comes inside Play, before the action below
    // can be set. The later arrivals overwrite it.
    float arrived = start;
    effect->onAssetLoadFinishAction = [&](engine::Handle<engine::Node>) { arrived = engine::Time::Now(); };
    if (GetParam() == Arrival::WhenDelivered) {
        RunFor(0.5);
        Deliver("late.ab");
    }
    ASSERT_TRUE(RunUntil([&] { return effect->ParSysCtrl() || !IsLive(handle); }));
    EXPECT_TRUE(ControllerOf(effect)->awake);
    // With a delivery about 0.5 s after the start, for example, the controller is given about 2 -
    // 0.5 = 1.5 s.
    EXPECT_NEAR(ControllerOf(effect)->life, 2 - (arrived - start), 1e-4)
        << "the controller is given what is left, in place of the template's 5 s";

    // The wait is counted from start and not from the arrival, so each kind of arrival is checked
    // at the same two moments: 2.4 s and 2.6 s, on either side of the 2 s life plus the 0.5 s
    // fade.
    RunFor(start + 2.4 - engine::Time::Now());
    EXPECT_TRUE(IsLive(handle));
    RunFor(0.2);
    EXPECT_FALSE(IsLive(handle));
    EXPECT_EQ(effect->Handle(), kDeadHandle);
    EXPECT_FALSE(effect->GetNode().ActiveSelf()) << "it is back in its pool";
}

INSTANTIATE_TEST_SUITE_P(, TemplateArrival,
                         ::testing::Values(Arrival::InsideTheCall, Arrival::FramesLater,
                                           Arrival::WhenDelivered));

TEST_F(EffectManager, ARowWithoutLifetimeOutlivesTheTemplatesOwn) {
    const auto effect = Play(kEndless);
    EXPECT_EQ(ControllerOf(effect)->life, 0);
    // 6 s is past the template's own 5 s and its 0.5 s fade, so an end taken from the template
    // would show here.
    RunFor(6);
    EXPECT_TRUE(IsLive(effect->Handle()));
}

TEST_F(EffectManager, AnEffectWithoutLifeEndKindTakesNoLifeFromItsRow) {
    const auto effect = Play(kTimed, Kind::eNone);
    const int handle = effect->Handle();
    RunFor(4.9);
    EXPECT_TRUE(IsLive(handle)) << "past the row's 2 s";
    // This brings the time to 5.6 s, just past the template's 5 s and the 0.5 s fade.
    RunFor(0.7);
    EXPECT_FALSE(IsLive(handle)) << "the template's own 5 s and its fade";
}

TEST_F(EffectManager, ACustomEffectEndsAtItsRowsLifetimeWithoutItsCallback) {
    int called = 0;
    const auto effect =
        Play(kTimed, Kind::eCustom, true, [&](engine::Handle<EffectObjectBase>) { ++called; });
    const int handle = effect->Handle();
    EXPECT_EQ(ControllerOf(effect)->life, 5) << "the template keeps its own life";
    // The checks at 1.95 s and 2.05 s close in on the row's 2 s. An end that waited for the 0.5 s
    // fade would leave the handle live at the second one.
    RunFor(1.95);
    EXPECT_TRUE(IsLive(handle));
    RunFor(0.1);
    EXPECT_FALSE(IsLive(handle));
    EXPECT_EQ(called, 0);
}

TEST_F(EffectManager, ATemplateThatComesWithATenthOfASecondLeftIsNeverShown) {
    const float start = engine::Time::Now();
    const auto effect = Play(kLateTimed);
    const int handle = effect->Handle();
    RunFor(1.9);
    Updater().FinishDownload("late.ab");
    ASSERT_TRUE(RunUntil([&] { return !IsLive(handle); }, 0.01));
    EXPECT_LT(engine::Time::Now() - start, 2.0f) << "not by the timed end";
    // No wakeup was counted, so the controller was never started for the moment that was left.
    EXPECT_EQ(FadingController::s_wakeups, 0);
}

TEST_F(EffectManager, AnEffectThatDiesInsideTheStartCallIsAnsweredWithNone) {
    EXPECT_FALSE(Play(kNoController));
    EXPECT_FALSE(Play(kBrief)) << "0.1 s to live";
    engine::Handle<EffectObject> effect;
    // The same failure in the two separate steps: allocation succeeds and hands out the row, and
    // only PlayEffect finds that the effect cannot live. The count below shows that the allocated
    // object is not left behind in the manager.
    const EffectInfo* info = manager->AllocEffectObject(kNoController, true, effect);
    EXPECT_FALSE(
        manager->PlayEffect(effect, *info, 0, 0, Kind::eDestroy, {}, true, GameEffectMgr::Priority::eMid));
    EXPECT_EQ(manager->EffectObjectCount(), 0);
    EXPECT_TRUE(Play(kBrief, Kind::eNone)) << "an eNone effect takes no life from its row";
}

TEST_F(EffectManager, AnEffectWhoseTemplatePoolGivesNoInstanceEnds) {
    const auto shown = Play(kLooping, Kind::eNone);
    ASSERT_TRUE(shown);
    const auto templates = Loaders::AssetPoolLoader::GetPrefabPoolByName(manager->PoolName(), "looping.ab");
    ASSERT_TRUE(templates);
    templates->limitInstances = true;
    // The effect shown above holds the one instance allowed, so the next spawn from this pool gets
    // nothing. The alarm row names the same bundle and therefore meets the same limit.
    templates->limitAmount = 1;
    EXPECT_FALSE(Play(kLooping, Kind::eNone)) << "the pool is at its limit";
    support::WriteTable("alarmconfig", R"([{"id": 7, "assetbundleName": "looping.ab"}])");
    manager->LoadAlarmConfig();
    EXPECT_FALSE(manager->PlayAlarm(7)) << "nor is a warning kept without its template";
    EXPECT_EQ(manager->EffectObjectCount(), 1);
    EXPECT_TRUE(IsLive(shown->Handle()));
}

TEST_F(EffectManager, ATemplateThatNeverComesLeavesTheRowsTimedEnd) {
    const auto effect = Play(kNeverArrives);
    const int handle = effect->Handle();
    RunFor(1.9);
    EXPECT_TRUE(IsLive(handle));
    RunFor(0.2);
    EXPECT_FALSE(IsLive(handle));

    // With eNone the row sets no timed end, so without the sleep request this effect would go on
    // waiting for its template.
    const auto asleep = Play(kNeverArrives, Kind::eNone);
    manager->SleepEffect(asleep->Handle(), false);
    EXPECT_EQ(manager->EffectObjectCount(), 0) << "a sleep request ends an effect without a template at once";
}

// Notes what the manager passes on to its holders. Handles are kept in order and with repeats, so
// a test can check both the sequence and that none was reported twice.
class CountingHolder : public engine::Object, public IGameEffectHolder {
public:
    void StopEffect(int handle) override { stopped.push_back(handle); }
    void StopAllEffect() override { ++emptied; }

    std::vector<int> stopped;
    int emptied = 0;
};

TEST_F(EffectManager, AStoppedEffectGoesStraightBackAndReplaysOnTheSameObjectWithANewLife) {
    CountingHolder holder;
    manager->AddGameEffectHolder(&holder);
    const auto effect = Play(kTimed);
    const int handle = effect->Handle();
    // Taken while the first life lasts, so it can be tried again once the same object is playing
    // its second.
    const EffectPtr first_life = effect->ThisWeakPtr();
    const auto prefab = ControllerOf(effect)->GetNode().GetComponent<PoolSystem::PooledAsset>();

    manager->StopEffect(handle);
    EXPECT_FALSE(first_life.IsVaild());
    EXPECT_FALSE(prefab->IsSpawned()) << "its template is back in the spawn pool";
    EXPECT_FALSE(effect->GetNode().ActiveSelf());
    // The effect object goes to a pool of its own, apart from its template's; this is the one
    // object parked there.
    EXPECT_EQ(effect_pool->TransformCount(), 1);
    manager->StopEffect(handle);
    EXPECT_THAT(holder.stopped, ElementsAre(handle)) << "a handle that is not live is not passed on";

    const auto again = Play(kTimed);
    EXPECT_EQ(again, effect);
    EXPECT_EQ(again->Handle(), handle + 1);
    EXPECT_TRUE(again->ThisWeakPtr().IsVaild());
    EXPECT_FALSE(first_life.IsVaild());
    first_life.RequestSleep(true);
    // The sleep request above went through the pointer of the ended life. Had the pointer looked
    // only at the object, which is in use again, it would have put the new effect to sleep.
    EXPECT_TRUE(again->IsAwaken()) << "the old pointer reaches nothing";
}

TEST_F(EffectManager, ATemplateThatComesAfterItsEffectEndedGoesBackUnseen) {
    const auto effect = Play(kLateLooping, Kind::eNone);
    manager->StopEffect(effect->Handle());
    Deliver("late.ab");
    const auto pool = Loaders::AssetPoolLoader::GetPrefabPoolByName(manager->PoolName(), "late.ab");
    ASSERT_TRUE(pool);
    // The late template was spawned and then handed back: nothing is out, one instance lies ready
    // for the next effect, and no controller was woken on the way.
    EXPECT_TRUE(pool->spawned().empty());
    EXPECT_EQ(pool->despawned().size(), 1U);
    EXPECT_EQ(FadingController::s_wakeups, 0);
}

TEST_F(EffectManager, DestroyingWhatAnEffectHangsOnEndsItsHandle) {
    const auto creature = engine::Node::Create("Creature");
    const auto effect = Play(kLooping, Kind::eNone);
    const int handle = effect->Handle();
    effect->GetTransform().SetParent(creature->GetTransform());
    // The effect is a child of the creature and is destroyed along with it, without a call to
    // StopEffect. The manager still has to drop its entry, or the handle would go on counting as
    // live.
    engine::DestroyNow(creature);
    EXPECT_FALSE(IsLive(handle));
    EXPECT_EQ(manager->EffectObjectCount(), 0);
}

TEST_F(EffectManager, SleepingFadesAndThenEndsOrCallsBack) {
    const auto creature = engine::Node::Create("Creature");
    const auto plain = Play(kLooping, Kind::eNone);
    plain->GetTransform().SetParent(creature->GetTransform());
    int called = 0;
    const auto custom =
        Play(kLooping, Kind::eCustom, true, [&](engine::Handle<EffectObjectBase>) { ++called; });

    manager->SleepEffect(plain->Handle(), false);
    manager->SleepEffect(custom->Handle(), false);
    EXPECT_EQ(plain->GetTransform().Parent().Get(), &manager->GetTransform()) << "sleeping always detaches";
    // The first check, at 0.4 s, falls inside the 0.5 s fade and the second, at 0.6 s, after it.
    // Up to then both effects are still counted; afterwards the plain one has ended and the custom
    // one has called back instead.
    RunFor(0.4);
    EXPECT_EQ(manager->EffectObjectCount(), 2);
    RunFor(0.2);
    EXPECT_FALSE(IsLive(plain->Handle()));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(IsLive(custom->Handle())) << "a custom effect stays, asleep, until it is stopped";
    RunFor(1);
    EXPECT_EQ(called, 1);

    // A second wake and sleep within the same life runs the fade again, yet the callback has been
    // used up.
    custom->RequestWakeup();
    manager->SleepEffect(custom->Handle(), false);
    RunFor(0.6);
    EXPECT_EQ(called, 1) << "the callback comes once";
    EXPECT_TRUE(IsLive(custom->Handle()));
}

TEST_F(EffectManager, AWakeRequestDuringTheFadeRestartsTheEffect) {
    const auto effect = Play(kLooping, Kind::eNone);
    manager->SleepEffect(effect->Handle(), true);
    // Half of the 0.5 s fade has gone by. The further second after the wakeup runs well past the
    // point where the fade would have ended the effect, so waking has to cancel that end too.
    RunFor(0.25);
    effect->RequestWakeup();
    RunFor(1);
    EXPECT_TRUE(IsLive(effect->Handle()));
    EXPECT_TRUE(ControllerOf(effect)->awake);
}

TEST_F(EffectManager, TheDelayedSleepEndsTheEffectWithoutAFade) {
    const auto effect = Play(kLooping, Kind::eNone);
    const int handle = effect->Handle();
    manager->SleepEffect(handle, true, 0.5f);
    RunFor(0.45);
    EXPECT_TRUE(IsLive(handle));
    RunFor(0.1);
    EXPECT_FALSE(IsLive(handle));
    // The controller was not put to sleep at all. With a fade, the handle would have stayed live
    // until about 1 s instead of ending near 0.5 s.
    EXPECT_EQ(FadingController::s_sleeps, 0);
}

TEST_F(EffectManager, AStartDelayKeepsTheParticlesOffUntilItIsOver) {
    const auto effect = Play(kDelayed, Kind::eNone);
    const auto controller = ControllerOf(effect);
    EXPECT_FALSE(controller->systemActive);
    EXPECT_FALSE(controller->awake);
    RunFor(0.35);
    EXPECT_TRUE(controller->systemActive);
    EXPECT_TRUE(controller->awake);
}

TEST_F(EffectManager, AnActionForATemplateThatNeverCameDiesWithItsEffect) {
    const auto waiting = Play(kNeverArrives, Kind::eNone);
    int stale = 0;
    waiting->onAssetLoadFinishAction = [&](engine::Handle<engine::Node>) { ++stale; };
    manager->StopEffect(waiting->Handle());

    const auto reused = Play(kLooping, Kind::eNone);
    // The check on stale means something only if the pool hands out the same object. Its new
    // template does arrive, so an action left over from the first life would have run.
    ASSERT_EQ(reused, waiting);
    EXPECT_EQ(stale, 0);
}

TEST_F(EffectManager, TheRowPlacesTheTemplateUnderItsEffect) {
    const auto effect = Play(kPlaced, Kind::eNone);
    const engine::Transform& prefab = ControllerOf(effect)->GetTransform();
    EXPECT_EQ(prefab.Parent().Get(), &effect->GetTransform());
    // Position and angle are local, so the row's offsets count from the effect wherever that is
    // placed.
    EXPECT_EQ(prefab.LocalPosition(), engine::Vector3(0, 2, 0));
    EXPECT_NEAR(prefab.LocalEulerAngles().y, 90, 1e-3);
}

TEST_F(EffectManager, MasksStopTheirEffectsInFilingOrderAndForgetThemselves) {
    CountingHolder holder;
    manager->AddGameEffectHolder(&holder);
    const int a = Play(kLooping, Kind::eNone)->Handle();
    const int b = Play(kLooping, Kind::eNone)->Handle();
    const int kept = Play(kLooping, Kind::eNone)->Handle();
    // b is filed twice, but the holder hears of it once and ahead of a, as it was filed first.
    for (const int handle : {b, a, b}) {
        manager->AddEffectToMask("story", handle);
    }
    manager->AddEffectToMask("", kept);
    manager->StoryEffectByMask("story");
    EXPECT_THAT(holder.stopped, ElementsAre(b, a));
    EXPECT_TRUE(IsLive(kept));
    manager->AddEffectToMask("story", kept);
    // The mask is forgotten without stopping what it held. The StoryEffectByMask call that follows
    // therefore finds nothing, and kept lives on.
    manager->RemoveEffectByMask("story");
    manager->StoryEffectByMask("story");
    EXPECT_TRUE(IsLive(kept));

    manager->StopAllEffect();
    EXPECT_EQ(manager->EffectObjectCount(), 0);
    EXPECT_EQ(holder.emptied, 1);
}

TEST_F(EffectManager, APreloadNamesTheBundleOfAnEffectThatCanPlay) {
    EXPECT_EQ(manager->Preload(kLooping), "looping.ab");
    EXPECT_FALSE(manager->Preload(999));
    EXPECT_FALSE(manager->Preload(kOnServer)) << "a download-only effect";
    EXPECT_THAT(Updater().Downloads(), ElementsAre("server.ab")) << "which queues its bundle";
}

TEST_F(EffectManager, MarksFindTheFirstLiveEffectThatCarriesThem) {
    EXPECT_EQ(GameEffectMgr::MarkGUID(12, "fx", 3), "12fx3");
    EXPECT_EQ(GameEffectMgr::MarkGUID(12, {}, 3), "123");
    const auto first = Play(kLooping, Kind::eNone);
    const auto second = Play(kLooping, Kind::eNone);
    first->userID = second->userID = GameEffectMgr::MarkGUID(12, "fx", 3);
    engine::Handle<EffectObjectBase> found;
    EXPECT_TRUE(manager->FindEffectByGUID(12, "fx", 3, found));
    EXPECT_EQ(found, first);
    manager->SleepEffect(first->Handle(), true);
    // Both effects carry the same mark and the first was found before. Now that its mark is
    // cleared, the search goes on to the second.
    EXPECT_TRUE(manager->FindEffectByGUID(12, "fx", 3, found)) << "sleeping clears the mark";
    EXPECT_EQ(found, second);

    manager->StopEffect(second->Handle());
    // The reused object had a mark in its last life. If the mark outlasted the return to the pool,
    // the search below would find an effect that nobody marked.
    ASSERT_EQ(Play(kLooping, Kind::eNone), second) << "the pool hands the object out again";
    EXPECT_FALSE(manager->FindEffectByGUID(12, "fx", 3, found)) << "without its last life's mark";
}

TEST_F(EffectManager, APreloadGroupKeepsTemplatesCachedUntilItIsReleased) {
    // Reads the marks afresh at each call, first by pool and then by bundle name, and treats a
    // pool without an entry as not cached.
    const auto cached = [] {
        const auto& marks = Loaders::AssetPoolLoader::s_Cache();
        const auto pool = marks.find(PoolSystem::PreDefinedSpawnPools::Effects);
        return pool != marks.end() && pool->second.contains("looping.ab");
    };
    Loaders::AssetPreloadGroup group;
    // The two ids that cannot be preloaded stand beside a good one: they must not keep its bundle
    // from being cached.
    group.PreloadEffect({kLooping, 999, kOnServer});
    EXPECT_TRUE(cached());
    EXPECT_TRUE(Loaders::AssetPoolLoader::GetPrefabPoolByName(manager->PoolName(), "looping.ab"));
    group.ReleasePreload();
    EXPECT_FALSE(cached());
}

TEST_F(EffectManager, AClonedEffectTakesItsLayerAndIsDestroyedAtItsEnd) {
    const auto effect = manager->ShowEffect(kLooping, 0, 5, Kind::eNone, {});
    ASSERT_TRUE(effect);
    const auto controller = ControllerOf(effect);
    EXPECT_EQ(controller->GetNode().Layer(), 5);
    // A clone carries no PooledAsset, since no spawn pool has to take it back. That is why
    // stopping the effect destroys the controller as well as the effect object.
    EXPECT_FALSE(controller->GetNode().GetComponent<PoolSystem::PooledAsset>());
    manager->StopEffect(effect->Handle());
    EXPECT_FALSE(controller);
    EXPECT_FALSE(effect) << "an unpooled object is destroyed";
}

TEST_F(EffectManager, AWindowEffectHangsAtTheOriginOfItsParent) {
    const auto window = engine::Node::Create("Window");
    window->GetTransform().SetPosition({3, 0, 0});
    const auto effect = manager->PlayUIEffectEx(kLooping, window->GetTransform(), "UI", 4, Kind::eNone, {},
                                                GameEffectMgr::Priority::eMid);
    EXPECT_EQ(effect->GetTransform().Parent().Get(), &window->GetTransform());
    // The window stands at (3, 0, 0), so an equal world position means that the effect has no
    // offset from its parent.
    EXPECT_EQ(effect->GetTransform().Position(), engine::Vector3(3, 0, 0));
    EXPECT_EQ(ControllerOf(effect)->sortLayer, "UI");
    EXPECT_EQ(ControllerOf(effect)->sortOrder, 4);
    EXPECT_FALSE(effect->GetComponent<CSGUI::SortOrderedRenderAgent>()) << "its renderers are sorted by it";

    const auto plain = manager->PlayUIEffect(kLooping, window->GetTransform(), false, Kind::eNone, {},
                                             GameEffectMgr::Priority::eMid);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->GetComponent<CSGUI::SortOrderedRenderAgent>()) << "it joins the window's order";
    EXPECT_EQ(ControllerOf(plain)->sortLayer, "");
}

TEST_F(EffectManager, ATemplateSpawnedForAWindowJoinsItsEffectAndReordersTheWindows) {
    engine::Handle<EffectObject> effect;
    ASSERT_TRUE(manager->AllocEffectObject(kLooping, false, effect));
    // The flag has to be down before the spawn; otherwise finding it raised afterwards would not
    // show that the spawn did it.
    ASSERT_FALSE(CSGUI::SortOrderedRenderAgent::RefreshAllFlag());
    // The effect's handle travels as the argument of the spawn and is the link by which the finish
    // callback can put the template under the right effect.
    Loaders::AssetPoolLoader::SpawnGameObject({effect->Handle()}, manager->PoolName(), "looping.ab", "", true,
                                              {manager.Get(), &GameEffectMgr::OnSpawnUIEffectFinish});
    EXPECT_TRUE(ControllerOf(effect));
    EXPECT_TRUE(CSGUI::SortOrderedRenderAgent::RefreshAllFlag());
}

/// A map camera with its lens, on a scene whose row names camera row 2.
engine::Handle<GameLogic::MapCamera> RigOnASceneOfCameraRow2() {
    const auto rig = support::Instantiate(R"({"name": "Rig", "components": [{"type": "MapCamera"}],
        "children": [{"name": "Lens", "components": [{"type": "Camera"}]}]})")
                         ->GetComponent<GameLogic::MapCamera>();
    auto entry = engine::MakeShared<ConfigData::SceneEnterParam>();
    entry->camera_param_id = 2;
    ConfigData::SceneModel::Instance().SetCurrentSceneConfig(entry);
    return rig;
}

// Each row the map camera takes starts entry 0 of its scene row's camera-space effects under the lens.
TEST_F(EffectManager, TheMapCameraWearsTheEffectOfItsScenesRowUnderItsLens) {
    support::WriteTable("camera_config",
                        R"([{"id": 1, "distance": 10}, {"id": 2, "jsonData": "{\"effectList\": [{\"id\": 1, )"
                        R"(\"positon\": {\"x\": 0, \"y\": 0, \"z\": 4}, )"
                        R"(\"rotation\": {\"x\": 0, \"y\": 90, \"z\": 0}}]}"}])");
    const engine::Handle<GameLogic::MapCamera> rig = RigOnASceneOfCameraRow2();

    // Row 1 is the one handed over and it has no effect list. The effect found under the lens
    // comes from row 2, which the scene entry names.
    rig->SetMapCameraParams(1, false, 0, engine::Ease::Linear);
    engine::Transform& lens = rig->ChildCamera->GetTransform();
    ASSERT_EQ(lens.ChildCount(), 1);
    const auto first = lens.Child(0)->GetNode().GetComponent<EffectObject>();
    EXPECT_EQ(first->GetTransform().LocalPosition(), engine::Vector3(0, 0, 4));
    EXPECT_NEAR(first->GetTransform().LocalEulerAngles().y, 90, 1e-3);
    const int handle = first->Handle();

    // Taking the same row again replaces the effect: there is still one child, but under a new
    // handle.
    rig->SetMapCameraParams(1, false, 0, engine::Ease::Linear);
    ASSERT_EQ(lens.ChildCount(), 1);
    EXPECT_NE(lens.Child(0)->GetNode().GetComponent<EffectObject>()->Handle(), handle)
        << "the old one was put to sleep away from the lens";
    rig->SwitchCameraSpaceEffect(-1);
    EXPECT_EQ(lens.ChildCount(), 0);
    rig->SwitchCameraSpaceEffect(5);
    EXPECT_EQ(lens.ChildCount(), 0) << "an index past the list shows nothing";
}

class ScriptedEffectManager : public EffectManager, public support::LuaSandbox {};

TEST_F(ScriptedEffectManager, AScriptTakesTheCameraSpaceEffectOffTheLensAndPutsItBack) {
    support::WriteTable("camera_config", R"([{"id": 2, "jsonData": "{\"effectList\": [{\"id\": 1}]}"}])");
    const engine::Handle<GameLogic::MapCamera> rig = RigOnASceneOfCameraRow2();
    engine::Transform& lens = rig->ChildCamera->GetTransform();
    // The script lines below reach the rig by this global name. SetMapCameraParams is not called
    // in this test, so the effect under the lens comes from the script's own call.
    SetGlobal("rig", rig);
    RunLua("rig:SwitchCameraSpaceEffect(0)");
    ASSERT_EQ(lens.ChildCount(), 1);
    EXPECT_TRUE(lens.Child(0)->GetNode().GetComponent<EffectObject>());
    RunLua("rig:SwitchCameraSpaceEffect(-1)");
    EXPECT_EQ(lens.ChildCount(), 0);
}

}  // namespace
}  // namespace GameEffects::testing

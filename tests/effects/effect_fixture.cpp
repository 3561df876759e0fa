/*
 * Gives effect tests their common ground: a controller that imitates particle timing with
 * routines, and a fixture that writes tables, bundles and pools before it starts the effect
 * manager. A test plays a row, the manager brings that row's template, and the controller in it
 * wakes, sleeps and fades; the end of the fade runs the stored callback or, without one, destroys
 * the effect above. The wake and sleep counters are static, so the fixture's constructor has to
 * clear them.
 */
#include "effect_fixture.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/scene/node.h"
#include "packer/figure/figure_models.h"
#include "resources/keyed_pools/container_object_pool_manager.h"
#include "resources/pools/pool_keeper.h"
#include "support/engine/bundle_builder.h"
#include "support/game/table_builder.h"

namespace GameEffects::testing {

REGISTER_CLASS(FadingController, engine::Component);

void FadingController::Describe(engine::Type<FadingController>& type) {
    type.Field("startDelay", &FadingController::startDelay)
        .Field("sleepDelay", &FadingController::sleepDelay)
        .Field("life", &FadingController::life);
}

void FadingController::ResetSortInfo(const std::string& sort_layer_name, int sort_order) {
    sortLayer = sort_layer_name;
    sortOrder = sort_order;
}

// A fade still running is stopped too, or it would end the effect that has just been woken. With a
// life of 0 no timer starts, and the controller stays awake until Sleep is called from outside.
void FadingController::Wakeup(bool /*restart*/) {
    ++s_wakeups;
    awake = true;
    m_fade.Stop();
    m_timed_sleep.Stop();
    if (life > 0) {
        m_timed_sleep = StartRoutine(SleepAfter(life));
    }
}

// The timer is stopped so that an early call is not followed by a second one when the life runs
// out. Calling again restarts the fade: with a sleepDelay of 0.5, sleeps at 0 s and 0.3 s end the
// effect at 0.8 s.
void FadingController::Sleep() {
    ++s_sleeps;
    awake = false;
    m_timed_sleep.Stop();
    m_fade.Stop();
    m_fade = StartRoutine(Fade());
}

// Only stores the value: a timer already running keeps its length, and the new one counts from the
// next Wakeup.
void FadingController::SetCurrentLifeTime(float seconds) {
    life = seconds;
}

// A pooled controller may serve another effect later, so neither the callback nor a pending sleep
// or fade may survive into it.
void FadingController::OnRecycle() {
    awake = false;
    m_callback = {};
    StopAllRoutines();
}

engine::Routine FadingController::SleepAfter(float seconds) {
    co_await engine::Seconds(seconds);
    Sleep();
}

engine::Routine FadingController::Fade() {
    co_await engine::Seconds(sleepDelay);
    // Calls a copy, because the callback may lead to OnRecycle, which empties m_callback.
    if (const engine::Action callback = m_callback) {
        callback();
    } else if (const auto effect = GetNode().GetComponentInParents<EffectObjectBase>()) {
        effect->DestroyEffect();
    }
}

namespace {

std::string ControllerTemplate(std::string_view fields) {
    // The fields are pasted right behind the type, so they must be empty or begin with a comma.
    return std::string(R"({"components": [{"type": "FadingController")") + std::string(fields) + "}]}";
}

}  // namespace

EffectFixture::EffectFixture() {
    FadingController::s_wakeups = 0;
    FadingController::s_sleeps = 0;
    support::WriteTable("alarmconfig", R"([{"id": 1, "assetbundleName": "alarm.ab"}])");
    // The ids follow the order of the fixture's Id enum, so a row and its enumerator change
    // together. Rows may share a bundle: 2, 6 and 13 all use timed.ab and differ only in lifetime.
    support::WriteTable("effectconfig", R"([
        {"id": 1, "assetbundleName": "looping.ab"},
        {"id": 2, "assetbundleName": "timed.ab", "lifetime": 2000},
        {"id": 3, "assetbundleName": "late.ab", "lifetime": 2000, "playWhenDownloaded": true},
        {"id": 4, "assetbundleName": "cold.ab", "lifetime": 2000},
        {"id": 5, "assetbundleName": "bare.ab", "lifetime": 2000},
        {"id": 6, "assetbundleName": "timed.ab", "lifetime": 100},
        {"id": 7, "assetbundleName": "broken.ab", "lifetime": 2000},
        {"id": 8, "assetbundleName": ""},
        {"id": 9, "assetbundleName": "server.ab"},
        {"id": 10, "assetbundleName": "delayed.ab"},
        {"id": 11, "assetbundleName": "looping.ab", "localPosition": [0, 2, 0], "localRotation": [0, 90, 0]},
        {"id": 12, "assetbundleName": "late.ab", "playWhenDownloaded": true},
        {"id": 13, "assetbundleName": "timed.ab"},
        {"id": 14, "assetbundleName": "animated.ab"}])");
    // A template that would loop for good, or end after 5 s, were its life not set by the row.
    AddBundle("looping.ab", {{"looping.template", ControllerTemplate("")}}, support::Arrival::Warm);
    AddBundle("timed.ab", {{"timed.template", ControllerTemplate(R"(, "life": 5)")}}, support::Arrival::Warm);
    AddBundle("late.ab", {{"late.template", ControllerTemplate(R"(, "life": 5)")}}, support::Arrival::Late);
    AddBundle("cold.ab", {{"cold.template", ControllerTemplate(R"(, "life": 5)")}});
    AddBundle("bare.ab", {{"bare.template", "{}"}}, support::Arrival::Warm);
    AddBundle("broken.ab", {}, support::Arrival::Never);
    AddBundle("server.ab", {{"server.template", ControllerTemplate("")}}, support::Arrival::Late);
    AddBundle(
        "animated.ab",
        {{"animated.template", R"({"components": [{"type": "FadingController"}, {"type": "Animator"}]})"}},
        support::Arrival::Warm);
    AddBundle("delayed.ab", {{"delayed.template", ControllerTemplate(R"(, "startDelay": 0.3)")}},
              support::Arrival::Warm);

    const auto pools = support::Instantiate(R"({"name": "Pools", "id": "pools", "components": [
        {"type": "TransformIntKeyPool"},
        {"type": "ContainerObjectPoolManager", "EffectObjectPool": "#pools@TransformIntKeyPool"}]})");
    effect_pool = pools->GetComponent<PoolSystem::TransformIntKeyPool>();
    PoolSystem::SpawnPoolsDict::Create(PoolSystem::PreDefinedSpawnPools::Effects);
    manager = engine::Node::Create("#GameEffectMgr")->AddComponent<GameEffectMgr>();
    manager->LoadConfigs();
    manager->InitConfig();
    manager->StartupApplication();
}

engine::Handle<engine::Animator> AnimateWith(engine::Node& node, std::string_view controller) {
    support::BundleEntries entries;
    for (const auto& [name, content] : packer::FigureModels()) {
        entries.push_back({name, content});
    }
    entries.push_back({"effect.controller", std::string(controller)});
    const auto bundle = support::MakeBundle(entries, "effect_animator.ab");
    const auto animator = node.GetOrAddComponent<engine::Animator>();
    animator->SetController(bundle->Load<engine::AnimatorController>("effect"));
    return animator;
}

int EffectFixture::IdOf(Arrival arrival) {
    // The three rows share a lifetime of 2000 and a template life of 5, so a test repeated over
    // them mainly varies when the template comes.
    switch (arrival) {
        case Arrival::InsideTheCall:
            return kTimed;
        case Arrival::FramesLater:
            return kColdTimed;
        default:
            return kLateTimed;
    }
}

engine::Handle<EffectObject> EffectFixture::Play(int id, eParticleLifeEndEvent kind, bool pooled,
                                                 DestroyDelegate callback) {
    return manager->PlayEffect(id, GameEffectMgr::DefaultEffectLODLevel, 0, kind, std::move(callback), pooled,
                               GameEffectMgr::Priority::eMid);
}

bool EffectFixture::IsLive(int handle) const {
    engine::Handle<EffectObjectBase> found;
    return manager->FindEffect(handle, found);
}

// Meant for an effect whose template has arrived; before that there is no controller to convert.
engine::Handle<FadingController> EffectFixture::ControllerOf(const engine::Handle<EffectObject>& effect) {
    return effect->ParSysCtrl().As<FadingController>();
}

}  // namespace GameEffects::testing

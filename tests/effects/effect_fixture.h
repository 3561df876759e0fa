#pragma once

#include <string>
#include <string_view>

#include "effects/effect_controller.h"
#include "effects/game_effect_mgr.h"
#include "engine/scene/types/type.h"
#include "support/game/resource_fixture.h"

namespace engine {
class Animator;
}

namespace GameEffects::testing {

/// Stands in for the particle controller: it goes to sleep by itself once its lifetime is over, and its
/// particles take `sleepDelay` seconds to fade.
class FadingController : public engine::Component, public IEffectController {
public:
    static void Describe(engine::Type<FadingController>& type);

    /// Of every controller since the fixture was made.
    static inline int s_wakeups = 0;
    static inline int s_sleeps = 0;

    float StartDelay() const override { return startDelay; }
    float SleepDelay() const override { return sleepDelay; }
    void SetSleepCallback(engine::Action callback) override { m_callback = std::move(callback); }
    void ResetSortInfo(const std::string& sort_layer_name, int sort_order) override;
    void SetSystemActive(bool active) override { systemActive = active; }
    void Wakeup(bool restart) override;
    void Sleep() override;
    void SetCurrentLifeTime(float seconds) override;
    void OnRecycle() override;
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }

    float startDelay = 0;
    float sleepDelay = 0.5f;
    /// 0 for a looping template.
    float life = 0;

    bool systemActive = true;
    bool awake = false;
    bool paused = false;
    std::string sortLayer;
    int sortOrder = 0;

private:
    engine::Routine SleepAfter(float seconds);
    engine::Routine Fade();

    engine::Action m_callback;
    engine::RoutineHandle m_timed_sleep;
    engine::RoutineHandle m_fade;
};

/// Gives the animator on `node`, added when it has none, the controller `controller`, whose states play the
/// test figure's clips ("figure#idle").
engine::Handle<engine::Animator> AnimateWith(engine::Node& node, std::string_view controller);

/// When a template arrives.
enum class Arrival { InsideTheCall, FramesLater, WhenDelivered };

/// An effect manager with its pools, its tables and a few templates.
class EffectFixture : public support::ResourceFixture {
protected:
    enum Id {
        kLooping = 1,
        kTimed,
        kLateTimed,
        kColdTimed,
        kNoController,
        kBrief,
        kNeverArrives,
        kNoBundle,
        kOnServer,
        kDelayed,
        kPlaced,
        kLateLooping,
        kEndless,
        kAnimated,
    };

    EffectFixture();

    /// The effect of that row, with the template that arrives when asked.
    static int IdOf(Arrival arrival);
    engine::Handle<EffectObject> Play(int id, eParticleLifeEndEvent kind = eParticleLifeEndEvent::eDestroy,
                                      bool pooled = true, DestroyDelegate callback = {});
    bool IsLive(int handle) const;
    /// The controller under a live effect.
    static engine::Handle<FadingController> ControllerOf(const engine::Handle<EffectObject>& effect);

    engine::Handle<GameEffectMgr> manager;
    engine::Handle<PoolSystem::TransformIntKeyPool> effect_pool;
};

}  // namespace GameEffects::testing

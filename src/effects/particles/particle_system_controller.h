#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "effects/effect_controller.h"
#include "engine/math/color.h"
#include "engine/render/meshes/trail_renderer.h"
#include "engine/scene/component.h"
#include "scene/editor/sleeping_effect.h"

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

namespace GameEffects {

class LineRendererAnimation;
class ParticleSystemController;

enum class AwakeState : std::uint8_t {
    /// Fresh, or given back to its pool.
    eNone = 0,
    eAwake = 1,
    eSleep = 2,
};

/// Called once a controller's particles have gone to sleep.
using OnParticleSystemGotoSleep = engine::Delegate<void(ParticleSystemController&)>;

/// The component on the root of a particle template that knows how its particles start, how long they live,
/// how they fade and what happens once they sleep. The kinds differ in how they time the life and the fade.
///
/// A sleep completes in DOSleepSelf: the component is disabled, then the sleep handler runs; with none, the
/// effect object above is destroyed, or else the pooled asset despawned, or else the node destroyed.
class ParticleSystemController : public engine::Component,
                                 public IEffectController,
                                 public SceneEditor::ISleepingEffect {
public:
    static void Describe(engine::Type<ParticleSystemController>& type);

    /// Set by the sleep test hook.
    static inline bool TestSleep = false;

    float StartDelay() const override { return mStartDelay; }
    float SleepDelay() const override { return mSleepDelay; }
    void SetStartDelay(float seconds) { mStartDelay = seconds; }
    void SetSleepDelay(float seconds) { mSleepDelay = seconds; }
    float Lifetime() const { return mLifetime; }
    bool IsLoop() const { return Loop; }
    void SetLoop(bool loop) { Loop = loop; }
    AwakeState State() const { return m_hasAwake; }

    const OnParticleSystemGotoSleep& SleepHandler() const { return m_SleepHandler; }
    void SetSleepHandler(OnParticleSystemGotoSleep handler) { m_SleepHandler = std::move(handler); }
    /// The same handler, without the controller.
    void SetSleepCallback(engine::Action callback) override;

    /// Refused with a warning when it is awake already, unless it is a respawn.
    void Wakeup(bool isRespawn) override;
    /// Does nothing when it sleeps already.
    void Sleep() override;
    void SetSystemActive(bool active) override;
    /// Applied to every renderer below at the next wake-up.
    void ResetSortInfo(const std::string& sortLayerName, int sortOrder) override;
    void OnRecycle() override;
    void SetCurrentLifeTime(float time) override { mLifetime = time; }
    void Pause() override {}
    void Resume() override {}

    /// Detaches the node and lets it fade before destroying it.
    void Kill();
    void DoSleepTest();
    void DoInitEditor() { InitEditor(); }
    /// A sleep handler that deactivates the node of the controller that went to sleep.
    static void SetEnableCall(ParticleSystemController& par);

    // The steps that the kinds replace.
    virtual void DOSleep() { DOSleepSelf(); }
    virtual void DOWakeup(bool isRespawn) = 0;
    virtual void DOSleepSelf();
    /// Authoring: derives the values from the template's particle systems.
    virtual void InitEditor() {}

protected:
    void DidWake() override;

    /// The systems on the node, or those below it when it has none.
    std::vector<engine::Handle<engine::ParticleSystem>> OwnParticleSystems() const;

    bool Loop = false;
    /// Seconds; 0 or less for no timed life.
    float mLifetime = 2;
    float mSleepDelay = 0.5f;
    float mStartDelay = 0;
    bool HasTrailRenderer = false;
    bool mResetSort = false;
    std::string mSortingLayerName;
    int mSortingOrder = 0;
    /// Woken with the template, in order.
    std::vector<engine::Handle<LineRendererAnimation>> m_LineRendererAnimation;
    AwakeState m_hasAwake = AwakeState::eNone;

private:
    void ClearTrailRenderers();

    OnParticleSystemGotoSleep m_SleepHandler;
    /// Found below the node on first use, inactive ones too, and kept.
    std::vector<engine::Handle<engine::TrailRenderer>> m_TrailRenderers;
    bool m_TrailRenderersFound = false;
};

/// Lives `Lifetime` seconds from its wake-up, unless it loops, then sleeps at once.
class ParticleSystemLifeController : public ParticleSystemController {
public:
    static void Describe(engine::Type<ParticleSystemLifeController>& type);

    void DOWakeup(bool isRespawn) override;
    void InitEditor() override;

    float LifetimePassed = 0;

protected:
    void DidWake() override;
    void FrameStep() override;
};

/// A life kind whose sleep, while it runs, completes `SleepDelay` seconds after it is asked for.
class ParticleSystemLoopController : public ParticleSystemLifeController {
public:
    void DOSleep() override;
    void DOWakeup(bool isRespawn) override;
    /// A fade under way must not end the template's next use.
    void OnRecycle() override;
    virtual void KillAllCoroutines();

protected:
    engine::RoutineHandle DelaySleepCoroutine;

private:
    engine::Routine DelaySleep();
};

/// A loop kind with an arrow part, hidden some time after the sleep begins and shown at the wake-up.
class ParticleSystemArrowController : public ParticleSystemLoopController {
public:
    static void Describe(engine::Type<ParticleSystemArrowController>& type);

    void DOSleep() override;
    void DOWakeup(bool isRespawn) override;
    void KillAllCoroutines() override;

    engine::Handle<engine::Node> mArrow;
    float mDelayHideArrowTime = 0;

private:
    engine::Routine DelayHideArrow();

    engine::RoutineHandle DelayHideArrowCoroutine;
};

/// A loop kind that, asked to sleep, stops its looping systems emitting so that their particles run out.
class ParticleSystemLifeFader : public ParticleSystemLoopController {
public:
    static void Describe(engine::Type<ParticleSystemLifeFader>& type);

    void DOSleep() override;
    void DOWakeup(bool isRespawn) override;
    void Pause() override;
    void Resume() override;
    void KillAllCoroutines() override;
    void InitEditor() override;

    std::vector<engine::Handle<engine::ParticleSystem>> StopEmission;
    /// Authored with the template; the fade does not read it.
    std::vector<engine::Color> OriginAlpha;

protected:
    void DidWake() override {}

private:
    void AutoFetchFadeout();

    engine::RoutineHandle FadeoutCoroutine;
};

}  // namespace GameEffects

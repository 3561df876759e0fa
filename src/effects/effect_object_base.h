#pragma once

#include <string>

#include "effects/effect_defines.h"
#include "effects/effect_ptr.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "ui/core/ui_effects.h"

namespace engine {
class Animator;
class Template;
}  // namespace engine

namespace PoolSystem {
class PooledAsset;
}

namespace GameEffects {

class EffectMoveBase;
enum class EffectMoveType;

/// The common base of what the effect manager hands out by handle: played effects and ground warnings. Most
/// of its operations do nothing here.
class EffectObjectBase : public engine::Component, public CSGUI::IUIEffectObject {
public:
    EffectObjectBase();
    ~EffectObjectBase() override;

    /// A new node under no parent, carrying a T with the handle.
    template <std::derived_from<EffectObjectBase> T>
    static engine::Handle<T> CreateEffect(int handle, int id);

    const EffectPtr& ThisWeakPtr() const { return _mWeakPtr; }
    bool ScaleDirty() const { return _mScaleDirty; }
    bool IsAwaken() const { return _mIsAwaken; }
    bool IsDead() const { return _mIsDead; }
    int Handle() const { return _handle; }
    void SetHandle(int handle) { _handle = handle; }

    virtual void Pause() {}
    virtual void Resume() {}
    virtual void TestInit() {}
    /// The template has come from its spawn pool.
    virtual void SpawnAssetFinish(int key, engine::Handle<PoolSystem::PooledAsset> asset);
    /// The template has been loaded, to be cloned.
    virtual void LoadAssetFinish(int key, const engine::Shared<engine::Template>& prefab);
    virtual void RequestSleep(bool detaching);
    virtual void RequestWakeup() {}
    /// Restarts it even when it is awake.
    virtual void ForceWakeup();
    /// Puts it to sleep after `time` seconds, unless it is asleep, dead or has a delayed sleep pending.
    virtual void RequestSleepDelay(float time, bool detaching);
    /// Ends its life at once; a second call does nothing.
    virtual void DestroyEffect();
    virtual void DettachMovement();
    virtual engine::Handle<EffectMoveBase> AddAttachMovement(EffectMoveType typo);
    /// In milliseconds.
    virtual void SetCurrentLifetime(int /*time*/) {}
    virtual void SetAnimatorState(int animationId, bool trigger);

    /// Applied to the template's renderers when it wakes.
    void SetSortOrder(std::string sortLayerName, int sortOrder);
    void SetSpawnAssetHandler(StartDelegate dh) { startHandler = std::move(dh); }
    void SetLocalScale(engine::Vector3 scale);
    /// Switches every renderer under the object off, or on again. A template never goes back to its pool
    /// with them off.
    void SetRenderersMasked(bool masked);
    bool RenderersMasked() const { return m_renderersMasked; }

    // The sleep callbacks that an effect gives its controller.
    void DoDestroyAfterSleep() { DestroyEffect(); }
    void DoInactiveAfterSleep();
    void DoCustomCallbackAfterSleep();
    /// What movements call when they run out of path or lose their target.
    void OnMoveTimeout(engine::Vector3 position);

    bool mResetSort = false;
    std::string mSortLayerName;
    int mSortOrder = 0;
    /// The effect mark that finds it again without its handle; cleared when it is put to sleep.
    std::string userID;
    /// Seconds that the template's particles take to fade, or that RequestSleepDelay was given.
    float SleepDelay = 0;
    eParticleLifeEndEvent particleLifeEndEventType = eParticleLifeEndEvent::eNone;
    /// Stored for whoever wants it; nothing here calls it.
    StartDelegate startHandler;
    DestroyDelegate destroyHandler;
    const EffectInfo* mEffectInfo = nullptr;

protected:
    void DidWake() override;
    void WillDestroy() override;

    /// Withdraws the handle and cleans the weak pointer. Runs once, also when the engine destroys the node.
    void DestroySelf_Impl();
    /// Gives the pooled template back.
    virtual void DODespawnAsset();
    /// A new weak pointer for a new life.
    void RenewWeakPtr();
    /// Stops the delayed sleep. Derived classes add their own routines.
    virtual void CleanupCoroutines();

    engine::Handle<PoolSystem::PooledAsset> _pooledAsset;
    engine::Handle<engine::Animator> _mAnimator;
    engine::RoutineHandle _mDelaySleepCoroutine;
    int _handle = 0;
    bool _mIsAwaken = true;
    bool _mIsDead = false;
    bool m_renderersMasked = false;

private:
    engine::Routine DelaySleepCoroutine(float time);

    EffectPtr _mWeakPtr;
    bool _mScaleDirty = false;
};

template <std::derived_from<EffectObjectBase> T>
engine::Handle<T> EffectObjectBase::CreateEffect(int handle, int id) {
    const engine::Handle<T> effect = engine::Node::Create("Effect_" + std::to_string(id))->AddComponent<T>();
    effect->SetHandle(handle);
    return effect;
}

}  // namespace GameEffects

#pragma once

#include <vector>

#include "effects/effect_object_base.h"
#include "resources/keyed_pools/transform_pool.h"

namespace GameEffects {

class IEffectController;

/// One played effect: its row, how it ends, and its template with the template's controller once that has
/// arrived. It wakes with the template's start delay, fades through the controller when put to sleep, and at
/// its death gives the template back and goes back to the effect-object pool, or is destroyed when it came
/// from none.
class EffectObject : public EffectObjectBase, public PoolSystem::IPoolableComponent {
public:
    EffectObject();
    ~EffectObject() override;

    engine::Handle<IEffectController> ParSysCtrl() const { return _mParSysCtrl; }

    void Pause() override;
    void Resume() override;
    /// Takes the first controller below the object.
    void TestInit() override;
    void SpawnAssetFinish(int key, engine::Handle<PoolSystem::PooledAsset> asset) override;
    /// Clones the template onto the object's render layer.
    void LoadAssetFinish(int key, const engine::Shared<engine::Template>& prefab) override;
    void RequestSleep(bool detaching) override;
    void RequestWakeup() override;
    void DestroyEffect() override;
    void DettachMovement() override;
    /// The movement of that kind that the object already has, or a new one; empty for a kind that is not made
    /// for effect objects.
    engine::Handle<EffectMoveBase> AddAttachMovement(EffectMoveType typo) override;
    /// The same for a kind that only its caller makes, such as a straight flight: `make` adds it to the node
    /// when the object has none.
    engine::Handle<EffectMoveBase> AddAttachMovement(
        EffectMoveType typo, engine::Handle<EffectMoveBase> (*make)(engine::Node& node));
    /// Arms the timed end, in milliseconds; below 1 arms nothing.
    void SetCurrentLifetime(int time) override;

    int poolGroup() const override { return _poolGroup; }
    void SetPoolGroup(int group) override { _poolGroup = group; }
    int poolID() const override { return _poolID; }
    void SetPoolID(int key) override { _poolID = key; }
    void OnRecycle() override;
    void OnRespawn() override;
    void DeleteSelf() override { DestroyEffect(); }
    void DeleteSelf(float delay) override;

    /// For an eDestroy effect whose template has arrived: hands the rest of its life to the controller, or
    /// destroys it when no more than a tenth of a second is left. True when it was destroyed.
    bool IsEffectDead();
    void StopDelayDestroyEffectCoroutine();

    /// Called with the template's node once it has been set up, then cleared. Cleared at death too.
    engine::Delegate<void(engine::Handle<engine::Node>)> onAssetLoadFinishAction;
    /// The template cloned for an unpooled effect, once it is in; a template in memory comes inside the start
    /// call, before anyone could set onAssetLoadFinishAction.
    engine::Handle<engine::Node> Clone() const { return m_clone; }

protected:
    void DODespawnAsset() override;
    void CleanupCoroutines() override;

private:
    void InitialLoadedAsset(engine::Transform& tr);
    void OnAssetLoadFinish(engine::Handle<engine::Node> prefab);
    /// Wakes the controller now, or after its start delay. With `restart`, a delayed wake-up that is pending
    /// starts over; without it, an inactive object leaves the controller as it is.
    void WakeController(bool restart);
    engine::Routine DelayWakeup(float time);
    engine::Routine DelayDestroyEffect(float time);
    void DoDelayWakeupAction();

    engine::Handle<IEffectController> _mParSysCtrl;
    /// The cloned template, when it did not come from a pool.
    engine::Handle<engine::Node> m_clone;
    engine::RoutineHandle _mStarDelayCoroutine;
    engine::RoutineHandle _mDelayDestroyEffectCoroutine;
    /// Seconds of game time.
    float lifeStartTime = 0;
    /// Seconds; 0 for no timed end.
    float lifetime = 0;
    int _poolGroup = 0;
    int _poolID = PoolSystem::PoolDefines::PoolID_None;
    std::vector<engine::Handle<EffectMoveBase>> mAttachedMovement;
    engine::Handle<EffectMoveBase> mActiveMovement;
};

}  // namespace GameEffects

#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/frame/routine.h"
#include "resources/holders/asset_ref_holder.h"
#include "resources/pools/instance_list.h"

namespace PoolSystem {

class SpawnPool;

/// The instances of one template inside a spawn pool: those in use, and those parked for reuse. It trims the
/// parked ones in the background, and may leave its spawn pool once none is left. Made with MakeShared.
class PrefabPool : public engine::Object {
public:
    /// `prefab` is a template's root, or any other node to copy.
    explicit PrefabPool(Instance prefab);

    /// The template's key, which is unique in the spawn pool.
    std::string prefabPoolName;
    /// For the pool's users; the pool itself does not read it.
    bool activeWhenSpawn = true;

    /// Made and parked when the pool is added.
    int preloadAmount = 1;
    /// Spreads the preload over frames, after a delay in seconds.
    bool preloadTime = false;
    int preloadFrames = 2;
    float preloadDelay = 0;

    bool limitInstances = false;
    int limitAmount = 100;
    /// At the limit, takes the oldest instance in use away from its user instead of refusing.
    bool limitFIFO = false;

    /// Destroys parked instances in the background while there are more than `cullAbove` instances in all.
    bool cullDespawned = false;
    int cullAbove = 50;
    /// Seconds between passes.
    int cullDelay = 60;
    int cullMaxPerPass = 5;
    /// Cleans up once emptied. Without it the pool is kept cached, and ignores requests to clear.
    bool cullSelfWhenEmpty = false;

    /// Empty after the clean-up, as is the spawn pool.
    Instance prefab() const { return m_prefab; }
    engine::Handle<SpawnPool> spawnPool() const { return m_owner; }
    /// Held until the clean-up.
    void SetAssetRef(Loaders::AssetRef handle) { m_assetRef.SetAssetRef(std::move(handle)); }

    int totalCount() const { return _spawned.Count() + _despawned.Count(); }
    std::vector<Instance> spawned() const { return _spawned.Snapshot(); }
    std::vector<Instance> despawned() const { return _despawned.Snapshot(); }
    bool Contains(Instance instance) const {
        return _spawned.Contains(instance) || _despawned.Contains(instance);
    }
    bool preloaded() const { return _preloaded; }
    bool cleanuped() const { return m_cleaned_up; }
    bool cullingActive() const { return cullingCoroutine.IsRunning(); }
    /// The scaled time of the last spawn or request to clear; 0 for never.
    float lastSpawnTime() const { return m_last_spawn_time; }

    void SetCullDelayTime(int seconds) { cullDelay = seconds; }
    /// Starts trimming, if there is reason to and it is not under way.
    void StartCullAbove();
    void ReStartCullAbove();
    /// Destroys parked instances down to `cullAbove` in all: `count` + 1 inside the call and then one at each
    /// end of frame, or all at once for a negative count.
    void ClearDespawned(int count);
    /// Leaves the spawn pool and releases the template, for good. It destroys no instance.
    void SelfCleanup();

protected:
    /// Empty at the limit.
    virtual Instance SpawnInstance(engine::Vector3 position, engine::Quaternion rotation);
    /// False refuses.
    virtual bool DespawnInstance(Instance instance);
    /// Listed as in use. The origin and the identity stand for the group's position and rotation.
    Instance SpawnNew(engine::Vector3 position = {}, engine::Quaternion rotation = {});

    /// Deactivates an instance that has been parked.
    virtual void Hide(engine::Node& instance);
    /// Activates an instance that is reused.
    virtual void Show(engine::Node& instance);
    /// Makes the instance for a spawn that finds none parked.
    virtual Instance MakeForSpawn(engine::Vector3 position, engine::Quaternion rotation);
    void StopCulling() { cullingCoroutine.Stop(); }

private:
    friend class SpawnPool;

    void PreloadInstances();
    void PreloadOne();
    engine::Routine PreloadOverTime();
    engine::Routine Cull();
    engine::Routine ClearGradually(int count);
    /// On the spawn pool, keeping this pool alive.
    engine::RoutineHandle Start(engine::Routine routine);

    bool HasSurplus() const { return !_despawned.IsEmpty() && totalCount() > cullAbove; }
    /// False when somebody else has destroyed it already.
    bool DestroyOldestDespawned();
    void CleanUpIfEmpty();
    /// Destroys every instance, with the spawn pool.
    void SelfDestruct();
    /// False, with an error, when it has been done before.
    bool BeginCleanup();
    void ForgetEverything();

    Instance m_prefab;
    /// The template asset that the prefab is part of, if any.
    std::shared_ptr<engine::Object> m_prefab_owner;
    Loaders::AssetRefHolder m_assetRef;
    engine::Handle<SpawnPool> m_owner;
    InstanceList _spawned;
    InstanceList _despawned;
    engine::RoutineHandle cullingCoroutine;
    float m_last_spawn_time = 0;
    bool _preloaded = false;
    bool m_cleaned_up = false;
};

}  // namespace PoolSystem

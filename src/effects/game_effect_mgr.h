#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "config/models/game_state_listener.h"
#include "config/table/raw_data_dictionary.h"
#include "core/lifetime/shared_singleton_behaviour.h"
#include "effects/effect_object.h"
#include "resources/assets/asset_ref.h"
#include "resources/bundles/load_priority.h"
#include "ui/core/ui_effects.h"

namespace engine {
class Template;
}

namespace GameEffects {

class EffectAlarmRegion;
class IGameEffectHolder;

/// Creates, finds and ends the visual effects. Callers ask for an effect by its id in the effect table, get
/// an effect object with a handle, and from then on speak of the effect by the handle only. Templates come
/// from the spawn pool "#GameEffect" and effect objects from the effect-object pool.
///
/// A template may arrive inside the start call, frames later or never: an effect that dies on arrival inside
/// the start call is answered with none.
class GameEffectMgr : public GameCore::SharedSingletonBehaviour<GameEffectMgr>,
                      public GameState::IGameStateListener,
                      public CSGUI::IEffectPlayer {
public:
    using Priority = AssetBundleBuilder::eABLoadPriority;
    using EffectTable = ConfigData::RawDataIntDictionary<EffectInfo>;
    using AlarmTable = ConfigData::RawDataIntDictionary<ConfigData::alarmconfig>;

    /// Template requests of the pooled path and of ShowEffect are synchronous, so that a template in memory
    /// is attached before the start call returns.
    static inline bool SyncLoad = true;
    static constexpr std::uint8_t DefaultEffectLODLevel = 0;
    /// The height added to every ground warning.
    static constexpr float AlarmYOffset = 0.1f;

    GameEffectMgr();
    ~GameEffectMgr() override;

    /// The manager's transform: the default parent of every effect object. Raises NullError without one.
    static engine::Transform& Root();
    /// Moves `tr` under the manager, keeping its world placement, so that it follows nothing.
    static void Detaching(engine::Transform& tr);

    // The tables.

    /// Opens the ground-warning table, which is read on first look-up.
    void LoadAlarmConfig();
    /// Opens the effect table and reads it.
    void LoadEffectConfig();
    void LoadConfigs();
    /// Reads both open tables, so that no effect waits for them.
    void InitConfig();
    /// `info` is the row or null; true only for a row that can play now.
    bool GetEffectInfo(int id, const EffectInfo*& info) const;
    /// True, with the bundle's download queued, for an effect that does not wait for its bundle.
    static bool CheckEffectIsNeedDowloadOnly(const EffectInfo& config);
    /// Raises NullError before LoadEffectConfig.
    const EffectTable& EffectInfoDict() const;
    /// The live table, for tools that take rows out and put them back.
    EffectTable& EffectInfoDict() { return const_cast<EffectTable&>(std::as_const(*this).EffectInfoDict()); }
    /// Null for a missing row, or before LoadAlarmConfig.
    const ConfigData::alarmconfig* GetAlarmInfo(int id) const;

    // Starting. Every form answers none when nothing plays: no row, no bundle, a download-only effect, or an
    // effect that died inside the call. `LODLevel` is not used.

    engine::Handle<EffectObject> PlayEffect(int id, std::uint8_t LODLevel, int layer,
                                            eParticleLifeEndEvent eventType, DestroyDelegate destroyCallback,
                                            bool isPoolable, Priority prioriy);
    /// Placed at a world position before it starts.
    engine::Handle<EffectObject> PlayEffect(int id, std::uint8_t LODLevel, engine::Vector3 pos, int layer,
                                            eParticleLifeEndEvent eventType, DestroyDelegate destroyCallback,
                                            bool isPoolable, Priority prioriy);
    engine::Handle<EffectObject> PlayEffect(int id, std::uint8_t LODLevel, engine::Vector3 pos,
                                            engine::Quaternion rot, int layer,
                                            eParticleLifeEndEvent eventType, DestroyDelegate destroyCallback,
                                            bool isPoolable, Priority prioriy);
    /// The first half of a start in two steps: the row, with the object and its handle, not started. Null,
    /// with `obj` empty, when the effect cannot play; no handle is used up then.
    const EffectInfo* AllocEffectObject(int effectID, bool isPoolable, engine::Handle<EffectObject>& obj);
    /// The second half. False when the effect died inside the call.
    bool PlayEffect(engine::Handle<EffectObject> effectObj, const EffectInfo& info, std::uint8_t LODLevel,
                    int layer, eParticleLifeEndEvent eventType, DestroyDelegate destroyCallback,
                    bool isPoolable, Priority prioriy);
    /// Unpooled, with its template loaded and cloned instead of spawned.
    engine::Handle<EffectObject> ShowEffect(int id, std::uint8_t LODLevel, int rndlayer,
                                            eParticleLifeEndEvent eventType, DestroyDelegate destroyCallback);
    /// Unpooled, under a window's node at its origin.
    engine::Handle<EffectObject> PlayUIEffect(int id, engine::Handle<engine::Transform> paren,
                                              bool isWorldPosStays, eParticleLifeEndEvent eventType,
                                              DestroyDelegate destroyCallback, Priority prioriy);
    /// With a sorting layer and order for the template's renderers.
    engine::Handle<EffectObject> PlayUIEffectEx(int id, engine::Handle<engine::Transform> paren,
                                                std::string sortLayerID, int sortOrder,
                                                eParticleLifeEndEvent eventType,
                                                DestroyDelegate destroyCallback, Priority prioriy);

    /// A T that is not played from the effect table, such as a ground warning, on a node of its own under the
    /// manager, with the next handle.
    template <std::derived_from<EffectObjectBase> T>
    engine::Handle<T> CreateEffect(int id) {
        const engine::Handle<T> effect = EffectObjectBase::CreateEffect<T>(NextHandle(), id);
        effect->GetTransform().SetParent(GetTransform());
        effList.emplace(effect->Handle(), effect);
        return effect;
    }

    // Ground warnings. Each answers none, with "Not exit id:" logged, when the ground-warning table has no
    // row for the id. The shapes sit AlarmYOffset above `basePos`; their rotation is the caller's.

    /// A warning of the row, under the manager, with its template requested.
    engine::Handle<EffectAlarmRegion> PlayAlarm(int id);
    /// `angle` in whole degrees.
    engine::Handle<EffectAlarmRegion> CreateAlarmFan(engine::Vector3 basePos, float radius, int angle,
                                                     int color);
    engine::Handle<EffectAlarmRegion> CreateAlarmRect(engine::Vector3 basePos, float width, float height,
                                                      int color);
    engine::Handle<EffectAlarmRegion> CreateAlarmCircle(engine::Vector3 basePos, float radius, int color);

    // Ending and finding. A handle that is not live is ignored.

    /// Ends it at once, then has every holder forget it.
    void StopEffect(int handle);
    /// Ends it after scaled seconds.
    void StopEffect(int handle, float delay);
    /// Puts it to sleep, always detaching it.
    void SleepEffect(int handle, bool DetachOnRemove);
    /// Ends it after scaled seconds, with no sleep.
    void SleepEffect(int handle, bool DetachOnRemove, float delay);
    /// Ends every effect and empties every holder.
    void StopAllEffect();
    bool FindEffect(int handle, engine::Handle<EffectObjectBase>& obj) const;
    /// Called by an effect object as it dies.
    void ClearEffectHandle(int handle);
    int EffectObjectCount() const { return static_cast<int>(effList.size()); }

    /// The creature's look-up id, the guid and the index, with no separators: 12, "fx" and 3 give "12fx3".
    static std::string MarkGUID(int objectLookupID, std::string_view guid, int index);
    bool FindEffectByGUID(int objectLookupID, std::string_view guid, int index,
                          engine::Handle<EffectObjectBase>& obj) const;
    /// The live effect with that mark and the lowest handle.
    bool FindEffectByGUID(std::string_view userID, engine::Handle<EffectObjectBase>& obj) const;

    // Masks file handles under a name, so that a group of effects can be stopped together. An empty mask
    // is ignored.

    void AddEffectToMask(const std::string& mask, int handle);
    void CheckIsContain(const std::string& mask);
    /// Forgets the mask, leaving its effects alone.
    void RemoveEffectByMask(const std::string& mask);
    /// Stops the mask's effects in filing order, then forgets it.
    void StoryEffectByMask(const std::string& mask);

    // Templates.

    /// Loads the template into the spawn pool ahead of use. Its bundle, or none for an id without a row and
    /// for a download-only effect.
    std::optional<std::string> Preload(int effectID);
    /// Keeps the template cached in the spawn pool, or lets it go.
    void SetCache(int effectID, bool markCache);
    /// The row's local position and rotation, where it has them. Nothing for an id without a row.
    void ApplyLocalTransform(int id, engine::Transform& trans) const;
    static void ApplyLocalTransform(const EffectInfo& row, engine::Transform& trans);

    void AddGameEffectHolder(engine::Handle<IGameEffectHolder> holder);
    void RemoveGameEffectHolder(const engine::Handle<IGameEffectHolder>& holder);

    void OnLeaveScene() {}
    void DestroyDetachingEffect() {}
    /// The effect-object pool parks its free objects under the manager.
    void StartupApplication() override;
    /// For the widgets: PlayEffect with its defaults.
    engine::Handle<engine::Transform> PlayWithDefaults(int id) override;

    /// The name of the spawn pool of effect and warning templates.
    const std::string& PoolName() const { return poolname; }

    /// The failure callback of a template request for the effect with the handle. A spawn pool that holds the
    /// template and still gives no instance, because its limit is reached, leaves the effect nothing to show:
    /// it ends. A template that never came leaves it waiting.
    engine::Action SpawnFailed(int handle, std::string pool, std::string bundle) const;

    /// A spawn callback for templates that land among a window's sorted renderers: the template is taken as
    /// any pooled one, then every window re-orders its renderers.
    void OnSpawnUIEffectFinish(const engine::Values& args, engine::Handle<PoolSystem::PooledAsset> asset);

private:
    void DidWake() override;
    void WillDestroy() override;

    int NextHandle() { return ++sEffectTag; }
    /// Empty when the handle is not live.
    engine::Handle<EffectObjectBase> Find(int handle) const;
    /// Shared by the start forms, up to the template request.
    void StartEffect(EffectObject& effect, const EffectInfo& info, int layer, eParticleLifeEndEvent eventType,
                     DestroyDelegate destroyCallback);
    void RequestTemplate(int handle, const EffectInfo& info, Priority priority);
    /// Empty when the effect died inside the start call.
    static engine::Handle<EffectObject> IfAlive(engine::Handle<EffectObject> effect, int handle);
    engine::Handle<EffectObject> StartPooled(int id, bool isPoolable, int layer,
                                             eParticleLifeEndEvent eventType, DestroyDelegate destroyCallback,
                                             Priority prioriy, std::optional<engine::Vector3> pos = {},
                                             std::optional<engine::Quaternion> rot = {});
    engine::Handle<EffectObject> StartUI(int id, engine::Handle<engine::Transform> paren,
                                         bool isWorldPosStays, eParticleLifeEndEvent eventType,
                                         DestroyDelegate destroyCallback, Priority prioriy,
                                         const std::string* sortLayerID, int sortOrder);
    engine::Handle<EffectObject> NewEffectObject();
    engine::Routine DelayedStop(int handle, float delay);

    void OnSpawnAssetFinish(const engine::Values& args, engine::Handle<PoolSystem::PooledAsset> asset);
    void OnLoadAssetFinish(const engine::Values& args, const engine::Shared<engine::Template>& prefab,
                           const Loaders::AssetRef& assetRef);

    std::string poolname;
    std::optional<EffectTable> effectInfoDict;
    /// Tables read before the current one: effects that are on their way keep pointing at their rows.
    std::vector<EffectTable> retiredEffectInfoDicts;
    std::optional<AlarmTable> alarmConfig;
    /// Every live effect by handle. Handles only grow, so this is also the order of allocation.
    std::map<int, engine::Handle<EffectObjectBase>> effList;
    std::vector<engine::Handle<IGameEffectHolder>> mGameEffectHolders;
    std::unordered_map<std::string, std::vector<int>> effectMaskDic;
    /// The last handle given out.
    int sEffectTag = 0;
};

}  // namespace GameEffects

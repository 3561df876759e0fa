#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/event.h"
#include "engine/lua/state.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "script/host/script_file_reader.h"

namespace Lua {

class DataProp;

/// A service that keeps script references for as long as the runtime lives.
class ILuaReference {
public:
    virtual ~ILuaReference() = default;

    virtual void AttachLuaReference(lua::State& state) = 0;
    /// May come twice, and without an attach before it.
    virtual void DestroyLuaReference() = 0;
};

/// Owns the Lua runtime. It brings that up over several frames, runs the entry module, and keeps house.
class LuaManager : public GameCore::SharedSingletonBehaviour<LuaManager> {
public:
    static constexpr std::size_t Max_DataProp_CacheSize = 8;

    /// Whether an unbalanced stack is written to the log before it is cleared.
    static inline bool dumpStack = true;

    /// Does nothing when there is a host.
    static void Create(engine::Handle<engine::Node> parent);
    /// Raised once the entry module has run and the references are attached: the game's own start-up hangs on
    /// it.
    static engine::Event<>& Started();

    /// An empty bag that goes back to the pool with the next upkeep.
    static engine::Shared<DataProp> GetDataProp();
    static engine::Shared<DataProp> AutoRelease(engine::Shared<DataProp> prop);
    std::size_t PooledDataPropCount() const { return m_data_prop_pool.size(); }

    /// Null before the first step of the start-up and after Destroy.
    lua::State* GetState() const { return m_state.get(); }
    bool IsLuaStateReady() const { return m_is_ready; }

    /// One that comes after the runtime is ready is never attached, but hears of the destruction.
    void AddLuaReference(engine::Handle<ILuaReference> reference) { m_references.push_back(reference); }

    void Require(std::string_view module_name);
    void StartMain();
    void Collect();
    void stackDump() const;

    void DOApplicationQuit() { Destroy(); }
    void Destroy();

private:
    void DidWake() override;
    void DidStart() override;
    void FrameStep() override;
    void LateStep() override;
    void WillDestroy() override {
        SharedSingletonBehaviour::WillDestroy();
        Destroy();
    }

    engine::Routine Initialze();
    void OpenLibs();
    void InitLoader();
    void AttachReferences();
    void OnSceneLoaded(engine::Scene& scene, engine::SceneLoadMode mode);
    void RecycleDataProps();
    lua::State& State() const;

    std::unique_ptr<lua::State> m_state;
    ScriptFileReader m_reader;
    lua::Function m_on_level_loaded;
    std::vector<engine::Handle<ILuaReference>> m_references;
    std::deque<engine::Shared<DataProp>> m_data_prop_pool;
    std::vector<engine::Shared<DataProp>> m_data_prop_free_list;
    float m_time_since_sweep = 0;
    bool m_is_ready = false;
};

}  // namespace Lua

#include "script/host/lua_manager.h"

#include <optional>

#include "core/io/game_path.h"
#include "core/loop/game_frame.h"
#include "core/settings/app_data_model.h"
#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/frame/application.h"
#include "engine/scene/node.h"
#include "engine/scene/types/type.h"
#include "script/calls/data_prop.h"
#include "script/host/lua_const.h"
#include "script/host/lua_looper.h"

namespace Lua {
namespace {

using engine::EndOfFrame;
using GameCore::GamePath;

constexpr float kSweepInterval = 1;
constexpr std::string_view kStartModule = "luakit.luakit";

}  // namespace

REGISTER_CLASS(LuaManager, engine::Component);

void LuaManager::Create(engine::Handle<engine::Node> parent) {
    if (Instance()) {
        return;
    }
    LuaConst::luaDir = GamePath::WritablePath() + "lua";
    LuaConst::luakitDir = GamePath::WritablePath() + "LuaKit";
    LuaConst::luaResDir = GamePath::WritablePath() + "lua";
    LuaConst::luaDataDir = GamePath::WritablePath() + "data";
    engine::Node::Create("LuaManager", parent)->AddComponent<LuaManager>();
}

engine::Event<>& LuaManager::Started() {
    static engine::Event<> started;
    return started;
}

void LuaManager::DidWake() {
    SharedSingletonBehaviour::DidWake();
    engine::Scene::Loaded().Add({this, &LuaManager::OnSceneLoaded});
}

void LuaManager::DidStart() {
    StartRoutine(Initialze());
}

engine::Routine LuaManager::Initialze() {
    // Each step takes a frame of its own, so that the loading screen keeps moving.
    OpenLibs();
    co_await EndOfFrame();

    InitLoader();
    co_await EndOfFrame();

    State().GetStack().SetTop(0);
    State().BindAll();
    co_await EndOfFrame();
    co_await EndOfFrame();

    Require(kStartModule);
    State().CacheValueTypes();
    co_await EndOfFrame();

    if (LuaConst::enableLuaLooper) {
        GetNode().AddComponent<LuaLooper>()->Attach(State());
        co_await EndOfFrame();
    }

    AttachReferences();
    // Nothing moves on without the scripts.
    std::optional<std::string> failure;
    try {
        StartMain();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure) {
        engine::Application::Fail(std::move(*failure));
        co_return;
    }
    co_await EndOfFrame();

    Started().Raise();
}

void LuaManager::OpenLibs() {
    m_state = std::make_unique<lua::State>();
    if (LuaConst::openLuaSocket) {
        m_state->OpenSocketLibrary();
    }
    if (LuaConst::openLuaDebugger && !LuaConst::luaDebuggerDir.empty()) {
        engine::LogWarning("this build has no script debugger, so {0} is not opened",
                           LuaConst::luaDebuggerDir);
    }
}

void LuaManager::InitLoader() {
    for (const std::string& folder : {LuaConst::luakitDir, LuaConst::luaDir, GamePath::WritablePath()}) {
        m_reader.AddSearchRoot(folder);
    }
    State().SetModuleReader({&m_reader, &ScriptFileReader::ReadFile});
}

void LuaManager::AttachReferences() {
    for (const engine::Handle<ILuaReference>& reference : std::vector(m_references)) {
        if (reference) {
            reference->AttachLuaReference(State());
        }
    }
    m_is_ready = true;
}

lua::State& LuaManager::State() const {
    if (!m_state) {
        throw engine::NullError("the script runtime is not open");
    }
    return *m_state;
}

void LuaManager::Require(std::string_view module_name) {
    State().Require(module_name);
}

void LuaManager::StartMain() {
    Require(GameCore::AppDataModel::AppConfig_GetString("entry").value_or("main"));
    m_on_level_loaded = State().GetFunction("OnLevelWasLoaded");
    const lua::Function main = State().GetFunction("Main");
    if (!main) {
        throw engine::Error("the entry module defines no function \"Main\"");
    }
    main.Call();
}

void LuaManager::OnSceneLoaded(engine::Scene& scene, engine::SceneLoadMode) {
    if (m_on_level_loaded) {
        m_on_level_loaded.Call(scene.BuildIndex());
    }
}

void LuaManager::FrameStep() {
    if (!m_is_ready) {
        return;
    }
    RecycleDataProps();
    m_time_since_sweep += engine::Time::Delta();
    if (m_time_since_sweep >= kSweepInterval) {
        m_time_since_sweep = 0;
        State().Sweep();
    }
}

void LuaManager::LateStep() {
    if (!m_is_ready) {
        return;
    }
    if (LuaConst::enableStepCollect) {
        State().Sweep();
    }
    if (const int height = State().StackHeight(); height != 0) {
        engine::LogError("lua stack top error {0}", height);
        if (dumpStack) {
            stackDump();
        }
        State().GetStack().SetTop(0);
    }
}

void LuaManager::Collect() {
    State().Collect();
}

void LuaManager::stackDump() const {
    const lua::Stack stack = State().GetStack();
    for (int index = 1; index <= stack.Top(); ++index) {
        const lua::Type type = stack.TypeAt(index);
        const bool has_text = type == lua::Type::Number || type == lua::Type::String;
        engine::Log("{0}: {1} {2}", index, stack.TypeName(index), has_text ? stack.ToText(index) : "");
    }
}

engine::Shared<DataProp> LuaManager::GetDataProp() {
    const engine::Handle<LuaManager> host = Instance();
    if (!host || host->m_data_prop_pool.empty()) {
        return AutoRelease(engine::MakeShared<DataProp>());
    }
    engine::Shared<DataProp> prop = std::move(host->m_data_prop_pool.front());
    host->m_data_prop_pool.pop_front();
    return AutoRelease(std::move(prop));
}

engine::Shared<DataProp> LuaManager::AutoRelease(engine::Shared<DataProp> prop) {
    prop->Clear();
    if (const engine::Handle<LuaManager> host = Instance()) {
        host->m_data_prop_free_list.push_back(prop);
    }
    return prop;
}

void LuaManager::RecycleDataProps() {
    for (engine::Shared<DataProp>& prop : m_data_prop_free_list) {
        if (m_data_prop_pool.size() < Max_DataProp_CacheSize) {
            m_data_prop_pool.push_back(std::move(prop));
        }
    }
    m_data_prop_free_list.clear();
}

void LuaManager::Destroy() {
    m_is_ready = false;
    StopAllRoutines();
    for (const engine::Handle<ILuaReference>& reference : std::vector(m_references)) {
        if (reference) {
            reference->DestroyLuaReference();
        }
    }
    GameCore::GameFrame::SetIsLuaQuitted(true);

    engine::Scene::Loaded().Remove({this, &LuaManager::OnSceneLoaded});
    m_on_level_loaded.Reset();
    engine::Destroy(GetComponent<LuaLooper>());
    m_state.reset();
}

}  // namespace Lua

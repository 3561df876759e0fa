#pragma once

#include "core/lifetime/singleton.h"
#include "script/calls/callback_tables.h"
#include "script/host/lua_manager.h"

namespace Framework {

enum class LuaApplicationEvent {
    onDownloadGroupProgress,
    onDeviceEvent,
    onKeyPressEvent,
    onPerformanceLevelChange,
    Max
};

/// Tells a table that the scripts name of application-wide events.
class ScriptEventInterface : public GameCore::Singleton<ScriptEventInterface>, public Lua::ILuaReference {
public:
    static inline bool s_IsLuaReady = false;

    void AttachLuaReference(lua::State& state) override { m_state = &state; }
    void DestroyLuaReference() override;

    /// Does nothing before the runtime is attached.
    void SetTable(std::string_view name);

    void OnDownloadGroupProgress(int group_id, int download);
    void OnPerformanceLevelChange(float fps);

private:
    lua::State* m_state = nullptr;
    Lua::LuaFunctionTable m_functions{{}, 0};
};

}  // namespace Framework

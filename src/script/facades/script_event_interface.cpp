/*
 * Passes download progress and performance reports on to functions of a Lua table.
 * AttachLuaReference has to come before SetTable, which builds the function table and points both
 * delegates at this object.
 */
#include "script/facades/script_event_interface.h"

#include "script/facades/performance_interface.h"
#include "update/update_defines.h"

namespace Framework {

void ScriptEventInterface::DestroyLuaReference() {
    m_functions.Dispose();
    // Makes a later SetTable return early until a runtime is attached again.
    m_state = nullptr;
}

void ScriptEventInterface::SetTable(std::string_view name) {
    if (!m_state) {
        return;
    }
    // Max stands last in the enum, so its value, 4, is the number of events.
    m_functions = Lua::LuaFunctionTable(m_state->GetTable(name), static_cast<int>(LuaApplicationEvent::Max));
    m_functions.SetMethodsByName<LuaApplicationEvent>();
    UpdateSystem::UpdateDefines::groupDownloadProgress = {this,
                                                          &ScriptEventInterface::OnDownloadGroupProgress};
    PerformanceInterface::OnPerformanceLevelChange = {this, &ScriptEventInterface::OnPerformanceLevelChange};
    s_IsLuaReady = true;
}

void ScriptEventInterface::OnDownloadGroupProgress(int group_id, int download) {
    m_functions.Call(LuaApplicationEvent::onDownloadGroupProgress, group_id, download);
}

void ScriptEventInterface::OnPerformanceLevelChange(float fps) {
    m_functions.Call(LuaApplicationEvent::onPerformanceLevelChange, fps);
}

}  // namespace Framework

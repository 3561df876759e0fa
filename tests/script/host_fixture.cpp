/*
 * Starts a script host for tests: the modules are written as files, the app config names the
 * entry, and the host is created and awaited until its Lua state is ready.
 */
#include "host_fixture.h"

#include "core/loop/manager_root.h"
#include "engine/scene/frame/application.h"
#include "script/facades/script_event_interface.h"
#include "script/host/lua_const.h"
#include "support/engine/frames.h"

namespace Lua {

std::string HostTest::StartModule() {
    return engine::ReadTextFile(engine::Application::AssetsFolder() / "lua/luakit.lua");
}

void HostTest::StartHost(std::string_view main) {
    // Set before the host exists, so that it reads the files written below and not bundles.
    LuaConst::loadFromBundle = false;
    WriteData("luakit/luakit.lua", StartModule());
    WriteData("lua/main.lua", main);
    CreateHostAndWait();
}

void HostTest::CreateHostAndWait() {
    SetAppConfig("entry:lua.main");
    LuaManager::Create(GameCore::ManagerRoot::GetRoot());
    LuaManager::Instance()->AddLuaReference(Framework::ScriptEventInterface::Instance());
    // A failed ASSERT_TRUE leaves this function alone; the calling test goes on.
    ASSERT_TRUE(support::RunUntil([] { return LuaManager::Instance()->IsLuaStateReady(); }));
}

}  // namespace Lua

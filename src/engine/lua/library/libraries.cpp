/*
 * Opens Lua's libraries and the bundled modules, then narrows what scripts can reach.
 * OpenLibraries runs three steps in order: the standard libraries, the modules from kOpenModules,
 * and kRestrictLibraries, which also installs ReadModule as the loader behind `require`.
 * OpenSocketModules is a separate step and has to come after it, because the restricting chunk
 * clears nearly all of package.preload. The chunks receive their native functions as arguments, so
 * those need not become globals.
 */
#include <lua.hpp>

#include "engine/base/text/text.h"
#include "engine/lua/runtime.h"

extern "C" {
int luaopen_cjson(lua_State* thread);
int luaopen_cjson_safe(lua_State* thread);
int luaopen_compat53_string(lua_State* thread);
int luaopen_lpeg(lua_State* thread);
int luaopen_mime_core(lua_State* thread);
int luaopen_socket_core(lua_State* thread);
}

namespace engine::lua {
namespace {

// Scripts are downloaded, so they get nothing that runs native code or another program, loads bytecode
// (which the virtual machine does not verify), or reaches behind the binding.
constexpr std::string_view kRestrictLibraries = R"lua(
local read_module = ...
local load, loadfile, assert = load, loadfile, assert
local loaded, preload = package.loaded, package.preload

-- A literal such as 1LL would open and publish the foreign function interface, unless it is open already.
local ffi = require("ffi")
loaded.ffi = nil
for name in pairs(preload) do
    if not name:find("^table%.") then
        preload[name] = nil
    end
end

for name in pairs(debug) do
    if name ~= "traceback" and name ~= "getinfo" then
        debug[name] = nil
    end
end
os.execute, os.exit, os.setlocale, io.popen = nil
package.loadlib, jit.attach, newproxy = nil
package.cpath = ""
package.loaders = {package.loaders[1], read_module}

function _G.load(source, name, _, environment)
    return load(source, name, "t", environment)
end
function _G.loadfile(path, _, environment)
    return loadfile(path, "t", environment)
end
function dofile(path)
    return assert(loadfile(path, "t"))()
end
loadstring = _G.load
return ffi
)lua";

// Each opener is called with the module's name, as `require` would do, and its result goes
// straight into package.loaded, so a later `require` finds it without a search. Of the packing
// functions only three are offered, with packsize renamed to size.
constexpr std::string_view kOpenModules = R"lua(
local open_cjson, open_cjson_safe, open_lpeg, open_packing = ...
local loaded = package.loaded
loaded.cjson = open_cjson("cjson")
loaded["cjson.safe"] = open_cjson_safe("cjson.safe")
loaded.lpeg = open_lpeg("lpeg")
local packing = open_packing("struct")
loaded.struct = {pack = packing.pack, unpack = packing.unpack, size = packing.packsize}
)lua";

constexpr std::string_view kOfferSockets = R"lua(
local open_socket, open_mime, folder = ...
local preload, assert, loadfile = package.preload, assert, loadfile
preload["socket.core"] = open_socket
preload["mime.core"] = open_mime
for _, name in ipairs({"ltn12", "mime", "socket", "socket.ftp", "socket.headers", "socket.http",
                       "socket.smtp", "socket.tp", "socket.url"}) do
    local path = folder .. "/" .. name:gsub("%.", "/") .. ".lua"
    preload[name] = function(...)
        return assert(loadfile(path))(...)
    end
end
)lua";

/// An entry of package.loaders: gives the module's chunk, or a line for the report of where it was sought.
int ReadModule(Stack& stack) {
    // "game.ui" is sought as "game/ui". The same name labels the chunk in error messages.
    const std::string file_name = ReplaceAll(stack.ToTextView(1), ".", "/");
    const State::ModuleReader& reader = stack.GetRuntime().module_reader;
    // Without a reader each module counts as not found, and `require` reports it.
    const std::optional<Bytes> source = reader ? reader(file_name) : std::nullopt;
    if (source) {
        PushChunk(stack, AsText(*source), file_name);
    } else {
        // `require` joins the strings from its loaders into its error message, hence the line
        // break and tab in front.
        stack.PushText(Format("\n\tno file '{0}'", file_name));
    }
    return 1;
}

// The order must match the names that the chunk unpacks from `...`.
void PushOpeners(PendingCall& call, std::initializer_list<lua_CFunction> openers) {
    for (const lua_CFunction opener : openers) {
        lua_pushcfunction(call.GetStack().Thread(), opener);
    }
}

}  // namespace

void PushChunk(Stack& stack, std::string_view text, std::string_view name) {
    // Lua takes a chunk name that starts with "@" as a file name and shows it so in messages and
    // tracebacks.
    const std::string label = "@" + std::string(name);
    // Mode "t" refuses bytecode. On success the compiled chunk stays on top of the stack, not yet
    // run.
    if (luaL_loadbufferx(stack.Thread(), text.data(), text.size(), label.c_str(), "t") != 0) {
        // The message is copied before the pop, since Lua may collect the string afterwards.
        const std::string message = stack.ToText(-1);
        stack.Pop();
        throw ScriptError(message);
    }
}

void OpenLibraries(State& state, Runtime& runtime) {
    {
        const StackGuard guard(runtime.GetStack());
        luaL_openlibs(runtime.main);
    }
    {
        PendingCall call(state.Load(kOpenModules, "libraries"));
        PushOpeners(call, {&luaopen_cjson, &luaopen_cjson_safe, &luaopen_lpeg, &luaopen_compat53_string});
        call.Run();
    }
    // Comes after luaL_openlibs because the chunk fetches ffi through the preload entry made there
    // and then removes it.
    PendingCall call(state.Load(kRestrictLibraries, "libraries"));
    runtime.classes.PushFunction(call.GetStack(), "require", &ReadModule);
    // The one result is the ffi table, which the chunk has taken out of package.loaded.
    call.Run(1);
    // The virtual machine goes on using tables that only the hidden module keeps from being collected.
    Anchor(call.GetStack());
}

void OpenSocketModules(State& state) {
    PendingCall call(state.Load(kOfferSockets, "libraries"));
    PushOpeners(call, {&luaopen_socket_core, &luaopen_mime_core});
    call.Push(TOLVANE_LUA_SOCKET_FOLDER);
    call.Run();
}

}  // namespace engine::lua

#pragma once

#include <string>

namespace Lua {

/// The settings of the script runtime. They are read when the host starts.
struct LuaConst {
    static constexpr std::string_view LuaFileExtension = ".lua";

    /// Folders that are searched for modules when those are not read from bundles.
    static inline std::string luaDir;
    static inline std::string luakitDir;
    /// Where the script debugger keeps its files; empty leaves it off.
    static inline std::string luaDebuggerDir;

    static inline bool openLuaSocket = true;
    static inline bool openLuaDebugger = false;
    static inline bool loadFromBundle = true;
    static inline bool enableLuaLooper = false;
    static inline bool enableStepCollect = false;
};

}  // namespace Lua

#include "script/host/script_file_reader.h"

#include "core/io/data_loader.h"
#include "engine/base/error.h"
#include "engine/base/text/text.h"
#include "engine/io/files.h"
#include "script/host/lua_const.h"

namespace Lua {

void ScriptFileReader::AddSearchRoot(std::string folder) {
    if (!folder.starts_with('/')) {
        throw engine::Error("{0} is not a full path", folder);
    }
    folder = engine::ReplaceAll(folder, "\\", "/");
    m_roots.insert(m_roots.begin(), folder.ends_with('/') ? folder : folder + '/');
}

std::optional<engine::Bytes> ScriptFileReader::ReadFile(const std::string& name) const {
    if (LuaConst::loadFromBundle) {
        return ConfigData::DataLoader::ReadData(name);
    }
    const std::optional<std::string> path = FindFile(name);
    return path && engine::FileExists(*path) ? std::optional(engine::ReadFile(*path)) : std::nullopt;
}

std::optional<std::string> ScriptFileReader::FindFile(std::string name) const {
    if (name.empty()) {
        return name;
    }
    if (!name.ends_with(LuaConst::LuaFileExtension)) {
        name += LuaConst::LuaFileExtension;
    }
    if (name.starts_with('/')) {
        return name;
    }
    for (const std::string& root : m_roots) {
        if (engine::FileExists(root + name)) {
            return root + name;
        }
    }
    return std::nullopt;
}

}  // namespace Lua

/*
 * Makes JsonConfig stores, registers them by name and shares them with the callers.
 * JsonConfigWithContent registers only what parses, so a bad text leaves the earlier store in
 * place; LoadConfig registers in any case.
 */
#include "core/settings/json_config_mgr.h"

#include "engine/base/log.h"
#include "engine/io/files.h"

namespace GameCore {

engine::Shared<JsonConfig> JsonConfigMgr::InitExternal(const std::string& key, const std::string& path) {
    // One flag serves all keys and is set before the file is looked for, so a first call that
    // finds no file uses up the only read.
    if (std::exchange(m_initialised, true)) {
        return GetConfig(key);
    }
    if (!engine::FileExists(path)) {
        return nullptr;
    }
    const std::string content = engine::ReadTextFile(path);
    engine::Log("reading config from :{0}", path);
    return content.empty() ? nullptr : JsonConfigWithContent(key, content);
}

engine::Shared<JsonConfig> JsonConfigMgr::GetConfig(const std::string& key) const {
    const auto entry = m_configs.find(key);
    return entry == m_configs.end() ? nullptr : entry->second;
}

engine::Shared<JsonConfig> JsonConfigMgr::JsonConfigWithContent(const std::string& key,
                                                                std::string_view content) {
    const auto config = engine::MakeShared<JsonConfig>();
    if (!config->Parse(content)) {
        engine::LogError("unable to parse {0}", key);
        return nullptr;
    }
    return m_configs[key] = config;
}

engine::Shared<JsonConfig> JsonConfigMgr::LoadConfig(const std::string& key, const std::string& path,
                                                     bool report_missing) {
    const auto config = engine::MakeShared<JsonConfig>();
    // The result is ignored: after a failed read the store has no settings but knows its path.
    config->Read(path, report_missing);
    return m_configs[key] = config;
}

}  // namespace GameCore

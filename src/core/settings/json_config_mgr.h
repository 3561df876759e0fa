#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/lifetime/singleton.h"
#include "core/settings/json_config.h"

namespace GameCore {

/// JSON settings by name. A store that is registered under a name in use replaces the earlier one.
class JsonConfigMgr final : public Singleton<JsonConfigMgr> {
public:
    static constexpr const char* AppConfig_KEYNAME = "APP";
    static constexpr const char* AppConfig_FILENAME = "AppConfig.json";

    /// Only the first call reads a file; later ones are GetConfig.
    engine::Shared<JsonConfig> InitExternal(const std::string& key, const std::string& path);
    /// Empty for an unknown name.
    engine::Shared<JsonConfig> GetConfig(const std::string& key) const;
    /// Empty, with an error logged, for a malformed text.
    engine::Shared<JsonConfig> JsonConfigWithContent(const std::string& key, std::string_view content);
    /// Registers a store even when the file cannot be read.
    engine::Shared<JsonConfig> LoadConfig(const std::string& key, const std::string& path,
                                          bool report_missing);

private:
    std::unordered_map<std::string, engine::Shared<JsonConfig>> m_configs;
    bool m_initialised = false;
};

}  // namespace GameCore

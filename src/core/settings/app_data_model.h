#pragma once

#include <string_view>

#include "engine/base/handle.h"
#include "engine/base/text/text.h"

namespace GameCore {

class PropertiesReader;

/// The application configuration, which is never written, and the version file, in which the installation
/// keeps its books. The getters read as PropertiesReader's do.
class AppDataModel {
public:
    static constexpr const char* version_json = "version.json";
    static constexpr const char* version_key = "version";
    static constexpr const char* INSTALL_FLAG_KEY = "INSTALL_FLAG";
    static constexpr const char* DATA_FROM_BUNDLE = "data_from_bundle";
    static constexpr const char* APP_OPEN_COUNT_KEY = "APP_OPEN_COUNT";
    static constexpr const char* GROUP_BASE_KEY = "g";
    static constexpr const char* API_LEVEL = "API_LEVEL";
    static constexpr int API_LEVEL_NUM = 35;

    static void SetAppConfig(engine::Shared<PropertiesReader> reader);
    static engine::Shared<PropertiesReader> GetAppConfig();

    // These raise NullError before SetAppConfig.
    static int AppConfig_GetInt(std::string_view key, int fallback);
    static engine::OptionalText AppConfig_GetString(std::string_view key, engine::OptionalText fallback = {});
    static bool AppConfig_GetBool(std::string_view key, bool fallback);
    static float AppConfig_GetFloat(std::string_view key, float fallback);
    /// The version of the packaged content.
    static int GetAppResourceVersion() { return AppConfig_GetInt(version_key, 0); }
    static bool GetDataFromeBundle() { return AppConfig_GetBool(DATA_FROM_BUNDLE, true); }

    // The version file is read once, on first use, and every setter rewrites all of it.
    static int GetVersionJsonByKey(std::string_view key, int fallback);
    static void SetVersionJsonByKey(std::string_view key, int value);
    /// Does nothing while there is no version file, and for an empty key or text.
    static void SetVersionJsonText(const std::string& key, const std::string& text);
    /// Starts over with an empty file.
    static void CreateVersionJson();
    /// The version file is read again at the next use.
    static void ForgetVersionJson();

    /// Launches since the last installation; 0 means not installed.
    static int GetOpenAppCount() { return GetVersionJsonByKey(APP_OPEN_COUNT_KEY, 0); }
    static void SetOpenAppCount(int count) { SetVersionJsonByKey(APP_OPEN_COUNT_KEY, count); }
    static int GetAPILevel() { return GetVersionJsonByKey(API_LEVEL, 0); }
    static void SetAPILevel() { SetVersionJsonByKey(API_LEVEL, API_LEVEL_NUM); }
    static int GetGroupVersion(int group_id);
    static void SetGroupVersion(int group_id, int version);
    static int GetResourceVersion() { return GetGroupVersion(0); }
    static void SetResourceVersion(int version) { SetGroupVersion(0, version); }
};

}  // namespace GameCore

#include "core/persistence/local_persistence.h"
#include "core/persistence/system_setting_data.h"
#include "engine/lua/bindings.h"

// The game facade's local data: small values kept on this device across runs. Storing the system settings
// also applies them, which the scene folder binds.

namespace LocalPersistences {

LUA_BINDINGS(lua) {
    lua.Statics("GameInterface")
        .Static("GetSystemSettingData",
                [] {
                    return LocalPersistence::Instance()
                        .GetDBData(LocalPersistence::keySystemSettingData)
                        .As<SystemSettingData>();
                })
        .Static("SetStringData",
                [](const std::string& key, std::string value) {
                    LocalPersistence::Instance().SetString(key, std::move(value));
                })
        .Static("GetStringData",
                [](const std::string& key, std::string fallback) {
                    return LocalPersistence::Instance().GetString(key, std::move(fallback));
                })
        .Static("SetIntData",
                [](const std::string& key, int value) { LocalPersistence::Instance().SetInt(key, value); })
        .Static("GetIntData", [](const std::string& key,
                                 int fallback) { return LocalPersistence::Instance().GetInt(key, fallback); })
        .Static("SaveLocalData", [] { LocalPersistence::Instance().SaveData(); });
}

}  // namespace LocalPersistences

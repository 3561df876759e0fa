#pragma once

#include "core/lifetime/singleton.h"
#include "core/settings/json_config.h"

namespace GameCore {

/// The user defaults in the writable folder, read on first use.
class UserDefault final : public Singleton<UserDefault>, public JsonConfig {
public:
    static constexpr const char* KEY = "userDefault";
    static constexpr const char* FILE = "userDefault.json";

    static constexpr const char* SELECT_ROLE_INDEX = "SELECT_ROLE_INDEX";
    static constexpr const char* LAST_STORY_ID = "LAST_STORY_ID";
    static constexpr const char* LAST_TianFu_INDEX1 = "LAST_TianFu_INDEX1";
    static constexpr const char* LAST_TianFu_INDEX2 = "LAST_TianFu_INDEX2";
    static constexpr const char* LAST_TianFu_INDEX3 = "LAST_TianFu_INDEX3";

    UserDefault();

    void Flush() { Write(); }

    /// The story that the selected role saw last, or -1.
    int LastStoryId() const { return GetInt(LastStoryKey(), -1); }
    /// Rewrites the file.
    void SetLastStoryId(int id);

private:
    std::string LastStoryKey() const;
};

}  // namespace GameCore

#pragma once

#include <string>

#include "engine/base/ordered_map.h"
#include "engine/base/text/text.h"

namespace GameCore {

/// One character's settings, kept as "key=value;" in the file "Setting" of its folder.
class UserLocalSetting {
public:
    /// Reads the file, if there is one.
    explicit UserLocalSetting(const std::string& actor_id);
    static UserLocalSetting CreateUserLoacl(const std::string& actor_id) {
        return UserLocalSetting(actor_id);
    }

    engine::OptionalText Get(const std::string& key) const;
    /// In memory, until SaveChange.
    void Set(const std::string& key, std::string value) { m_settings.Set(key, std::move(value)); }
    void SaveChange() const;

private:
    void LoadSetting();

    std::string m_file_path;
    engine::OrderedMap<std::string, std::string> m_settings;
};

}  // namespace GameCore

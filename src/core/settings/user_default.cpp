/*
 * Opens the JSON defaults file, or creates it when there is none, and keeps one last story for
 * each selected role.
 */
#include "core/settings/user_default.h"

#include "core/io/game_path.h"
#include "engine/io/files.h"

namespace GameCore {

UserDefault::UserDefault() {
    const std::string path = GamePath::WritablePath() + FILE;
    if (engine::FileExists(path)) {
        Read(path, true);
    } else {
        Create(path);
    }
}

void UserDefault::SetLastStoryId(int id) {
    SetInt(LastStoryKey(), id);
    Flush();
}

std::string UserDefault::LastStoryKey() const {
    // With role 2 selected the key is "LAST_STORY_ID2"; without a stored role it counts as 1.
    return LAST_STORY_ID + std::to_string(GetInt(SELECT_ROLE_INDEX, 1));
}

}  // namespace GameCore

#include "app/startup/system_manager.h"

#include "core/io/game_path.h"
#include "core/logging/game_logger.h"
#include "core/settings/app_data_model.h"

namespace GameLogic {

using GameCore::AppDataModel;

bool SystemManager::Init() {
    // Tweens here have no pool to size and no safe mode to turn on: a tween of a dead target ends by itself.
    const std::string file = AppDataModel::AppConfig_GetString("logFile").value_or("");
    const std::string path = file.empty() ? "" : GameCore::GamePath::LogPath() + file;
    GameCore::GameLogger::Init(path, AppDataModel::AppConfig_GetInt("log", 1));
    return true;
}

}  // namespace GameLogic

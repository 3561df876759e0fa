#include "support/game/game_fixture.h"

#include "config/table/raw_data_collection.h"
#include "core/io/game_path.h"
#include "core/loop/manager_root.h"
#include "core/settings/app_data_model.h"
#include "core/settings/properties_reader.h"
#include "engine/scene/frame/frame_loop.h"

namespace support {

using GameCore::GamePath;

GameFolders::GameFolders(engine::Platform platform) : m_device(FakeDevice::Install(platform, m_temp)) {
    // As in a process of its own: the tables that an earlier game of this process read are read again, from
    // below this game's folders once a table is written there.
    ConfigData::RawDataConfig::s_RootPath.clear();
    ConfigData::RawDataConfig::UnloadAll();
    GamePath::Init();
    GamePath::InitAssetBundlePaths();
    SetAppConfig("");
}

void GameFolders::SetAppConfig(std::string_view text) {
    GameCore::AppDataModel::SetAppConfig(GameCore::PropertiesReader::Load(text));
}

engine::Path GameFolders::DataPath(const engine::Path& name) {
    return GamePath::WritablePath() / name;
}

engine::Path GameFolders::WriteData(const engine::Path& name, std::string_view content) const {
    return m_temp.Write(DataPath(name), content);
}

std::string GameFolders::ReadData(const engine::Path& name) {
    return std::string(engine::AsText(engine::ReadFile(DataPath(name))));
}

engine::Path GameFolders::WritePackaged(const engine::Path& name, std::string_view content) const {
    return m_temp.Write(GamePath::StreamingAssetsPath() / name, content);
}

GameFixture::GameFixture(engine::Platform platform) : GameFolders(platform) {
    GameCore::ManagerRoot::Create();
}

void GameFixture::TearDown() {
    engine::ShutDown();
}

}  // namespace support

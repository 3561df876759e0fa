#include <csignal>
#include <functional>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "core/persistence/local_persistence.h"
#include "core/persistence/user_local_setting.h"
#include "core/persistence/write_user_data_helper.h"
#include "core/settings/app_data_model.h"
#include "core/settings/user_default.h"
#include "support/game/game_fixture.h"

// Every file that the client keeps is saved whole or not at all: on a full disk the save raises, and the copy
// that was there stays as it was, with nothing beside it.

namespace GameCore {
namespace {

/// Writes past a few bytes fail as on a full disk, while it lives.
class FullDisk {
public:
    FullDisk() : m_handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit tiny{kRoom, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    static constexpr rlim_t kRoom = 4;

    rlimit m_before{};
    void (*m_handler)(int);
};

struct LocalFile {
    const char* name;
    /// Relative to the writable root.
    engine::Path path;
    /// Saves a value. Each makes a file longer than the room that a full disk leaves.
    std::function<void(int)> save;
};

class LocalFiles : public support::GameFixture, public testing::WithParamInterface<LocalFile> {
protected:
    std::vector<engine::Path> FilesBeside() const {
        std::vector<engine::Path> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(DataPath(GetParam().path).parent_path())) {
            names.push_back(entry.path().filename());
        }
        return names;
    }
};

TEST_P(LocalFiles, OnAFullDiskTheSaveRaisesAndTheOldCopyStays) {
    GetParam().save(1);
    const std::string before = ReadData(GetParam().path);
    const std::vector<engine::Path> files_before = FilesBeside();
    {
        const FullDisk full;
        EXPECT_ANY_THROW(GetParam().save(2));
    }
    EXPECT_EQ(ReadData(GetParam().path), before);
    EXPECT_EQ(FilesBeside(), files_before);

    GetParam().save(3);
    EXPECT_NE(ReadData(GetParam().path), before);
}

LocalFile VersionRecord() {
    return {"VersionRecord", AppDataModel::version_json,
            [](int value) { AppDataModel::SetVersionJsonByKey("g1", value); }};
}

LocalFile PersistenceStore() {
    return {"PersistenceStore", "localPersistence.bytes", [](int value) {
                LocalPersistences::LocalPersistence store;
                store.Init();
                store.LoadData();
                store.SetString("name", std::string(static_cast<std::size_t>(value) * 10, 'n'));
                store.SaveData();
            }};
}

LocalFile UserDefaults() {
    return {"UserDefaults", UserDefault::FILE,
            [](int value) { UserDefault::Instance().SetLastStoryId(value); }};
}

LocalFile CharacterSettings() {
    return {"CharacterSettings", engine::Path("userData") / "7" / "Setting", [](int value) {
                UserLocalSetting settings("7");
                settings.Set("volume", std::to_string(value));
                settings.SaveChange();
            }};
}

INSTANTIATE_TEST_SUITE_P(All, LocalFiles,
                         testing::Values(VersionRecord(), PersistenceStore(), UserDefaults(),
                                         CharacterSettings()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace GameCore

#include <filesystem>

#include <gmock/gmock.h>

#include "core/io/game_path.h"
#include "core/settings/app_data_model.h"
#include "engine/assets/kinds/text_asset.h"
#include "support/engine/bundle_builder.h"
#include "support/engine/frames.h"
#include "update/patch_fixture.h"

namespace UpdateSystem {
namespace {

using AssetBundleBuilder::BundleStore;
using GameCore::GamePath;

constexpr int kGroup = 1;

std::string Note(const std::string& text) {
    return support::BundleBytes({{"note.txt", text}});
}

std::string Writable(const std::string& name) {
    return GamePath::WritableAssetBundlePath() + name;
}

/// Flips the bytes of `text` where the file holds them, which keeps its size and spoils the entry's checksum.
void FlipInPlace(const std::string& path, const std::string& text) {
    std::string bytes(engine::AsText(engine::ReadFile(path)));
    const std::size_t at = bytes.find(text);
    ASSERT_NE(at, std::string::npos);
    for (std::size_t i = at; i < at + text.size(); ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    engine::ReplaceFile(path, std::string_view(bytes));
}

/// What reading the note of the bundle at `path` raises; empty when it reads.
std::string ReadNote(const std::string& path) {
    const engine::Shared<engine::Bundle> bundle = engine::Bundle::Open(path);
    if (!bundle) {
        return "it does not open";
    }
    try {
        bundle->Load<engine::TextAsset>("note");
    } catch (const engine::IoError& error) {
        return error.what();
    }
    return {};
}

class DamagedCopy : public PatchFixture {
protected:
    /// The package holds release 1 of base.ab; the server holds a newer one of g/a.ab in group 1.
    void PublishTwo() {
        Package(1, {{"base.ab", Note("base 1")}});
        Publish(1, {{"base.ab", Note("base 1")}});
        Publish(2, {{"g/a.ab", Note("a 2")}}, {{"g/a.ab", kGroup}});
        Start();
        ASSERT_EQ(FetchList(), std::pair(engine::OptionalText(), 2));
    }

    void DownloadGroup() {
        GroupReport report;
        ASSERT_GT(Manager()->SetDownloadGroup(kGroup, true, report.Progress(), report.Finish()), 0);
        ASSERT_TRUE(Manager()->StartDownloadGroup(4));
        ASSERT_TRUE(support::RunUntil([&] { return report.finished; }));
        ASSERT_EQ(report.error, std::nullopt);
    }
};

// A copy cut short, as by a full disk or by hand, is fetched again, whether or not the caller asks for the
// files to be checked.
TEST_F(DamagedCopy, ACopyOfAnotherSizeIsFetchedAgain) {
    PublishTwo();
    DownloadGroup();
    std::filesystem::resize_file(Writable("g/a.ab"), 10);
    GameCore::AppDataModel::SetGroupVersion(kGroup, 0);
    EXPECT_EQ(Manager()->SetDownloadGroupForFileCount(kGroup, false, {}, {}), 1);
    Manager()->Stop();
    EXPECT_EQ(Manager()->SetDownloadGroupForFileCount(kGroup, true, {}, {}), 1);
    Manager()->Stop();
    // A whole copy is not.
    DownloadGroup();
    GameCore::AppDataModel::SetGroupVersion(kGroup, 0);
    EXPECT_EQ(Manager()->SetDownloadGroupForFileCount(kGroup, true, {}, {}), 0);
}

// Damage of the same size shows only when an entry is read: from then on the copy counts as missing.
TEST_F(DamagedCopy, ADownloadWhoseEntryFailsItsChecksumIsFetchedAgain) {
    PublishTwo();
    DownloadGroup();
    ASSERT_EQ(Manager()->LocateBundle("g/a.ab"), BundleStore::WritableFolder);
    FlipInPlace(Writable("g/a.ab"), "a 2");
    EXPECT_THAT(ReadNote(Writable("g/a.ab")), testing::HasSubstr("note.txt"));
    EXPECT_EQ(m_log.Count("is damaged: it counts as missing, and is fetched again"), 1);
    EXPECT_EQ(Manager()->LocateBundle("g/a.ab"), BundleStore::Server);
    Restart();
    FetchList();
    EXPECT_EQ(Manager()->LocateBundle("g/a.ab"), BundleStore::Server);
    GameCore::AppDataModel::SetGroupVersion(kGroup, 0);
    DownloadGroup();
    EXPECT_EQ(ReadNote(Writable("g/a.ab")), "");
}

// A copy that the package installed, and whose release the package still holds, gets the package's copy back,
// checked against the package's list; a package's copy that is damaged too is never installed.
TEST_F(DamagedCopy, ACopyThatThePackageInstalledIsInstalledAgain) {
    PublishTwo();
    const std::string packaged =
        std::string(engine::AsText(engine::ReadFile(GamePath::StreamingAssetsAssetBundlePath() + "base.ab")));
    engine::ReplaceFile(Writable("base.ab"), std::string_view(packaged));
    EXPECT_TRUE(UpdateManager::IsWholeDataCopy("base.ab"));
    FlipInPlace(Writable("base.ab"), "base 1");
    EXPECT_FALSE(UpdateManager::IsWholeDataCopy("base.ab"));
    EXPECT_THAT(ReadNote(Writable("base.ab")), testing::HasSubstr("note.txt"));
    EXPECT_EQ(engine::AsText(engine::ReadFile(Writable("base.ab"))), packaged);
    EXPECT_EQ(ReadNote(Writable("base.ab")), "");

    Restart();
    FlipInPlace(Writable("base.ab"), "base 1");
    FlipInPlace(GamePath::StreamingAssetsAssetBundlePath() + "base.ab", "base 1");
    const std::string damaged = std::string(engine::AsText(engine::ReadFile(Writable("base.ab"))));
    EXPECT_FALSE(UpdateManager::HealCopy("base.ab"));
    EXPECT_EQ(m_log.Count("the package's copy of base.ab is damaged too"), 1);
    EXPECT_EQ(engine::AsText(engine::ReadFile(Writable("base.ab"))), damaged);
}

}  // namespace
}  // namespace UpdateSystem

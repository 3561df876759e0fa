/*
 * Publishes folders of bundles to a second folder that stands for the server and checks the files
 * and the list found there. Each release builds on the list that the previous one left in the same
 * place, so the order of the Publish calls matters. The refusal tests compare the list before and
 * after, to show that a failed release changes nothing.
 */
#include "packer/publish.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/io/digest.h"
#include "packer/command.h"
#include "support/engine/temp_folder.h"
#include "update/lists/list_files.h"

namespace packer {
namespace {

using testing::ElementsAre;
using UpdateSystem::AssetBundleInfo;

class PublishTest : public testing::Test {
protected:
    void Write(const std::string& path, const std::string& content) const { m_bundles.Write(path, content); }
    UpdateSystem::AssetBundleInfoList Published() const {
        return UpdateSystem::ReadAssetbundleInfoList(engine::ReadFile(m_cdn / "assetbundleServerInfo.bytes"));
    }
    // Reduces a list to pairs of path and version in list order, so one expectation covers content
    // and sorting together.
    static std::vector<std::pair<std::string, int>> Versions(const UpdateSystem::AssetBundleInfoList& list) {
        std::vector<std::pair<std::string, int>> versions;
        for (const AssetBundleInfo& entry : list.Entries()) {
            versions.emplace_back(entry.filePath, entry.version);
        }
        return versions;
    }

    support::TempFolder m_bundles;
    support::TempFolder m_cdn;
};

TEST_F(PublishTest, PutsEachChangeUnderItsReleaseAndListsByGroupThenNewestFirst) {
    Write("ui/a.ab", "a1");
    Write("b.ab", "b1");
    Write("g/c.ab", "c1");
    // The list file that lies among the bundles is not a bundle itself and must not be listed, as
    // the last check of this test confirms.
    Write("assetbundleServerInfo.bytes", "the package's own copy");
    Publish(m_bundles.Root(), m_cdn.Root(), {.version = 1, .groups = {{"g/c.ab", 3}}});
    EXPECT_EQ(engine::ReadTextFile(m_cdn / "1/ui/a.ab"), "a1");

    Write("b.ab", "b2 changed");
    std::filesystem::remove(m_bundles / "ui/a.ab");
    Write("d.ab", "d2");
    // Gives no groups this time; g/c.ab still has group 3 afterwards, taken over from the
    // published list.
    Publish(m_bundles.Root(), m_cdn.Root(), {.version = 2});

    const auto list = Published();
    // The changed b.ab and the new d.ab carry release 2 and precede g/c.ab, which was not touched
    // and stays at release 1. The deleted ui/a.ab is gone.
    EXPECT_THAT(Versions(list),
                ElementsAre(std::pair("b.ab", 2), std::pair("d.ab", 2), std::pair("g/c.ab", 1)));
    EXPECT_FALSE(engine::FileExists(m_cdn / "2/g/c.ab"));
    EXPECT_EQ(engine::ReadTextFile(m_cdn / "2/b.ab"), "b2 changed");
    // The new content went under 2, so the file of release 1 is still there with its old content.
    EXPECT_EQ(engine::ReadTextFile(m_cdn / "1/b.ab"), "b1");
    const AssetBundleInfo& b = list.Entries().front();
    // "b2 changed" has 10 bytes, so size and checksum describe the new file.
    EXPECT_EQ(b.fileSize, 10);
    EXPECT_EQ(b.crc, engine::Crc32(engine::AsBytes("b2 changed")));
    EXPECT_EQ(list.Find("g/c.ab")->group, 3);
    EXPECT_FALSE(list.Find("assetbundleServerInfo.bytes"));
}

TEST_F(PublishTest, RefusesAnOldReleaseNumberAndWritesNothing) {
    Write("a.ab", "a1");
    Publish(m_bundles.Root(), m_cdn.Root(), {.version = 4});
    const engine::Bytes list = engine::ReadFile(m_cdn / "assetbundleServerInfo.bytes");
    Write("a.ab", "a2");
    // The content has changed, but release 4 is already published, and using its number again is
    // refused.
    EXPECT_THROW(Publish(m_bundles.Root(), m_cdn.Root(), {.version = 4}), engine::Error);
    EXPECT_EQ(engine::ReadFile(m_cdn / "assetbundleServerInfo.bytes"), list);
    EXPECT_FALSE(engine::FolderExists(m_cdn / "3"));

    // Each line of the groups file pairs a bundle path with its group number, separated by a
    // colon.
    m_bundles.Write("groups.txt", "a.ab:2\n");
    EXPECT_EQ(RunCommandLine({"publish", m_bundles.Root().string(), (m_cdn / "other").string(), "--version",
                              "1", "--groups", (m_bundles / "groups.txt").string()}),
              0);
    // The same number again for the same target: through the command line the refusal becomes exit
    // code 1.
    EXPECT_EQ(
        RunCommandLine({"publish", m_bundles.Root().string(), (m_cdn / "other").string(), "--version", "1"}),
        1);
}

TEST_F(PublishTest, ADamagedListOnTheServerFailsTheCommandAndWritesNothing) {
    Write("a.ab", "a1");
    // A list that cannot be read must not be taken for a missing one. Otherwise this would pass as
    // a first release and replace the damaged file.
    m_cdn.Write("assetbundleServerInfo.bytes", "not a list");
    EXPECT_EQ(RunCommandLine({"publish", m_bundles.Root().string(), m_cdn.Root().string(), "--version", "2"}),
              1);
    EXPECT_EQ(engine::ReadTextFile(m_cdn / "assetbundleServerInfo.bytes"), "not a list");
    EXPECT_FALSE(engine::FolderExists(m_cdn / "2"));
}

}  // namespace
}  // namespace packer

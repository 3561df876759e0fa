/*
 * Runs the list command over folders of bundles and reads the written list back. Two releases are
 * made in turn: the second names the list of the first as its base, so versions depend on
 * comparing the two. A further test checks that an unreadable base stops the command before it
 * writes a list.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "packer/command.h"
#include "support/engine/temp_folder.h"
#include "update/lists/list_files.h"

namespace packer {
namespace {

using UpdateSystem::AssetBundleInfo;

// Copies the entry out because the pointer from Find refers into the local list, which ends with
// this function. A path that is not listed gives a default entry instead of a null pointer.
AssetBundleInfo EntryOf(const support::TempFolder& folder, const std::string& list, const std::string& path) {
    const auto entries = UpdateSystem::ReadAssetbundleInfoList(engine::ReadFile(folder / list));
    const AssetBundleInfo* entry = entries.Find(path);
    return entry ? *entry : AssetBundleInfo{};
}

TEST(PackList, AReleaseKeepsTheVersionOfWhatItDidNotChangeAndLaysOutTheContent) {
    const support::TempFolder folder;
    folder.Write("one/Linux", "manifest");
    folder.Write("one/ui/icons.ab", "icons");
    folder.Write("one/code.ab", "first");
    ASSERT_EQ(RunCommandLine({"list", folder / "one", folder / "one/assetbundleServerInfo.bytes"}), 0);

    folder.Write("two/Linux", "manifest");
    folder.Write("two/ui/icons.ab", "icons");
    folder.Write("two/code.ab", "second");
    ASSERT_EQ(
        RunCommandLine({"list", folder / "two", folder / "content/list.bytes", "--version", "2", "--base",
                        folder / "one/assetbundleServerInfo.bytes", "--content", folder / "content"}),
        0);

    // The first run passes no --version, and its entries get version 1.
    EXPECT_EQ(EntryOf(folder, "one/assetbundleServerInfo.bytes", "code.ab").version, 1);
    EXPECT_EQ(EntryOf(folder, "content/list.bytes", "ui/icons.ab").version, 1);
    const AssetBundleInfo changed = EntryOf(folder, "content/list.bytes", "code.ab");
    EXPECT_EQ(changed.version, 2);
    // The size is that of the new content: "second" has 6 bytes.
    EXPECT_EQ(changed.fileSize, 6);
    EXPECT_EQ(changed.crc, engine::Crc32(engine::AsBytes("second")));
    EXPECT_EQ(engine::ReadTextFile(folder / "content/2/code.ab"), "second");
    // The content folder follows the version of the entry, not that of the run: the unchanged
    // icons.ab keeps version 1 and so lands under 1, even though this run is release 2.
    EXPECT_EQ(engine::ReadTextFile(folder / "content/1/ui/icons.ab"), "icons");
    EXPECT_FALSE(engine::FileExists(folder / "content/2/ui/icons.ab"));
}

TEST(PackList, ABadBaseFailsTheCommand) {
    const support::TempFolder folder;
    folder.Write("bundles/a.ab", "a");
    const std::string base = folder.Write("base.bytes", "not a list");
    EXPECT_EQ(RunCommandLine({"list", folder / "bundles", folder / "list.bytes", "--base", base}), 1);
    EXPECT_FALSE(engine::FileExists(folder / "list.bytes"));
}

}  // namespace
}  // namespace packer

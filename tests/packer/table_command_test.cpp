/*
 * Packs a config table through a bundle and through the table command, and compares both with what
 * PackTable makes of the same rows. It also checks that a faulty source keeps the earlier output
 * and that the columns command prints the kinds of a table's columns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/table/table_source.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/kinds/text_asset.h"
#include "packer/command.h"
#include "packer/pack_bundles.h"
#include "support/engine/temp_folder.h"

namespace packer {
namespace {

// Both packing tests use these rows, so their expected bytes come from the same call.
constexpr std::string_view kRows = R"([{"id": 1, "HPName": "hand"}])";

TEST(PackTables, ASourceInABundleGetsTheNameThatTheDataLoaderAsksFor) {
    const support::TempFolder folder;
    folder.Write("in/config.ab/rawdata/parts/attachmentConfig.table.json", kRows);
    PackBundles(folder / "in", folder / "out");

    const auto bundle = engine::Bundle::Open(folder / "out/config.ab");
    // The asset name is in lower case, while PackTable below is given the table's name as the file
    // spells it.
    EXPECT_THAT(bundle->AssetNames(), testing::ElementsAre("rawdata.parts.attachmentconfig"));
    EXPECT_EQ(bundle->MainAsset<engine::TextAsset>()->GetBytes(),
              ConfigData::PackTable("attachmentConfig", kRows));
}

TEST(PackTables, AMistakeLeavesTheEarlierFile) {
    const support::TempFolder folder;
    const std::string source = folder.Write("attachmentConfig.table.json", kRows);
    // The folder rawdata does not exist yet; the command has to create it.
    const std::string output = folder / "rawdata/attachmentConfig.data";
    EXPECT_EQ(RunCommandLine({"table", source, output}), 0);
    // HPName takes text, so a number there is an error.
    folder.Write(source, R"([{"id": 1, "HPName": 2}])");
    EXPECT_EQ(RunCommandLine({"table", source, output}), 1);
    EXPECT_EQ(engine::ReadFile(output), ConfigData::PackTable("attachmentConfig", kRows));
}

TEST(PackTables, ColumnsArePrintedWithTheirKinds) {
    // Capturing has to start before the command prints, and reading the captured text ends it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunCommandLine({"columns", "shaderconfig"}), 0);
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::HasSubstr("colors: [{name: string, value: [float]}]"));
}

}  // namespace
}  // namespace packer

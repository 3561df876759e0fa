/*
 * Packs one protocol schema in two ways, with the schema command and as part of a bundle, and
 * checks that both give the same bytes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/bundles/bundle.h"
#include "engine/assets/kinds/text_asset.h"
#include "packer/command.h"
#include "packer/pack_bundles.h"
#include "support/engine/temp_folder.h"

namespace packer {
namespace {

TEST(PackSchema, TheBundleHoldsWhatTheCommandWrites) {
    const support::TempFolder folder;
    // The source lies inside the tree that PackBundles walks, so a single file serves both ways.
    const std::string source = folder.Write("in/config.ab/protocol/protocols.schema.json",
                                            R"({"systems": [{"id": 3, "send": [{"id": 1}]}]})");
    const std::string output = folder / "protocols.bytes";
    EXPECT_EQ(RunCommandLine({"schema", source, output}), 0);
    PackBundles(folder / "in", folder / "out");

    const auto bundle = engine::Bundle::Open(folder / "out/config.ab");
    // The folder becomes part of the asset name: protocol/protocols.schema.json turns into
    // protocol.protocols.
    EXPECT_THAT(bundle->AssetNames(), testing::ElementsAre("protocol.protocols"));
    EXPECT_EQ(bundle->MainAsset<engine::TextAsset>()->GetBytes(), engine::ReadFile(output));
}

}  // namespace
}  // namespace packer

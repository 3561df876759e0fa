/*
 * Checks that action tree sources become the same bytes by every route: through PackBundles,
 * through the command line, and after unpacking and packing again. PackActionTree called directly
 * on the source serves as the reference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "actions/files/action_tree_source.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/assets/kinds/text_asset.h"
#include "engine/io/files.h"
#include "packer/command.h"
#include "packer/pack_bundles.h"
#include "support/engine/temp_folder.h"

namespace packer {
namespace {

// Contains a comment, which strict JSON forbids, so packing it also shows that comments are
// accepted.
constexpr std::string_view kTree = R"({
    // A skill's tree
    "defaults": [{"key": "#WAIT", "float": 0.25}],
    "root": {"kind": "Sequence", "children": [
        {"kind": "Wait", "data": [{"bool": false}, {"float": 0}, {"float": 0}], "slots": ["#WAIT"]},
        {"kind": "UntilTrue", "data": [{"bool": true}], "slots": ["local"], "locals": [{"slot": 0, "bool": true}]}]}
})";

TEST(PackActionTrees, ASourceInABundleBecomesATreeNamedAfterIt) {
    const support::TempFolder folder;
    // The folder actions.ab becomes a bundle file of that name. The asset loses both its subfolder
    // and the whole `.action.json` ending.
    folder.Write("in/actions.ab/skills/fireball.action.json", kTree);
    PackBundles(folder / "in", folder / "out");

    const auto bundle = engine::Bundle::Open(folder / "out/actions.ab");
    EXPECT_THAT(bundle->AssetNames(), testing::ElementsAre("fireball"));
    EXPECT_EQ(bundle->MainAsset<engine::TextAsset>()->GetBytes(), ActionSystem::PackActionTree(kTree));
}

TEST(PackActionTrees, AFileUnpacksIntoASourceThatPacksIntoTheSameBytes) {
    const support::TempFolder folder;
    const std::string source = folder.Write("fireball.action.json", kTree);
    // These steps use ASSERT because each reads the file written by the one before.
    ASSERT_EQ(RunCommandLine({"action", source, folder / "fireball.bytes"}), 0);
    ASSERT_EQ(RunCommandLine({"unpack-action", folder / "fireball.bytes", folder / "again.action.json"}), 0);
    ASSERT_EQ(RunCommandLine({"action", folder / "again.action.json", folder / "again.bytes"}), 0);
    // Compares packed bytes and not source text, since the unpacked source may be laid out
    // differently.
    EXPECT_EQ(engine::ReadFile(folder / "again.bytes"), engine::ReadFile(folder / "fireball.bytes"));
    EXPECT_EQ(engine::ReadFile(folder / "fireball.bytes"), ActionSystem::PackActionTree(kTree));

    folder.Write("broken.action.json", R"({"root": {"kind": "Fly"}})");
    // The output path is the good file from above: an unknown kind must give exit code 1 and leave
    // that file as it was.
    EXPECT_EQ(RunCommandLine({"action", folder / "broken.action.json", folder / "fireball.bytes"}), 1);
    EXPECT_EQ(engine::ReadFile(folder / "fireball.bytes"), ActionSystem::PackActionTree(kTree));
}

}  // namespace
}  // namespace packer

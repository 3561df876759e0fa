/*
 * Packs behavior trees written as JSON and checks that a valid one opens as a tree asset, while
 * unknown fields and unknown tasks are refused. The cases run through one loop, where each brings
 * its tree and the error expected for it.
 */
#include <gmock/gmock.h>

#include "engine/assets/bundles/bundle.h"
#include "engine/base/error.h"
#include "engine/behavior/tree_asset.h"
#include "packer/pack_bundles.h"
#include "support/engine/temp_folder.h"

namespace packer {
namespace {

using testing::HasSubstr;

TEST(TreeConverter, PacksATreeTheRegistryAcceptsAndRefusesOneItDoesNot) {
    const support::TempFolder output;
    const struct {
        std::string tree;
        std::string error;
    } cases[] = {
        {R"({"variables": [{"name": "Offset", "type": "int"}], "root": {"task": "Sequence", "children": [
            {"task": "WaitEx", "fields": {"waitTime": 1, "waitOffSet": {"var": "Offset"}}},
            {"task": "EvalIsEnemy", "fields": {"flag": false}}]}})",
         ""},
        {R"({"root": {"task": "WaitEx", "fields": {"waitOfSet": 3}}})", "has no field 'waitOfSet'"},
        {R"({"root": {"task": "WalkToTheMoon"}})", "there is no task 'WalkToTheMoon'"},
    };
    for (const auto& [tree, error] : cases) {
        // A fresh source folder for each case, so a faulty tree cannot affect the next one.
        const support::TempFolder source;
        source.Write("behavior.ab/intro.tree", tree);
        // Cases without an error text must pack and load; the others must throw. One of them
        // writes waitOfSet for waitOffSet, a slip of one letter that has to be reported and not
        // ignored.
        if (error.empty()) {
            PackBundles(source.Root(), output.Root());
            const auto bundle = engine::Bundle::Open(output.Root() / "behavior.ab");
            ASSERT_TRUE(bundle);
            EXPECT_TRUE(bundle->MainAsset<engine::BehaviorTreeAsset>());
        } else {
            // The message must name both the mistake and the file that holds it.
            EXPECT_THAT([&] { PackBundles(source.Root(), output.Root()); },
                        testing::ThrowsMessage<engine::Error>(
                            testing::AllOf(HasSubstr(error), HasSubstr("intro.tree"))));
        }
    }
}

}  // namespace
}  // namespace packer

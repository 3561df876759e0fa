#include "app/options.h"

#include <gmock/gmock.h>

#include "support/engine/temp_folder.h"

namespace App {
namespace {

Options Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "tolvane");
    return ParseOptions(static_cast<int>(arguments.size()), arguments.data());
}

TEST(Options, WithoutAPackageFolderTheProgramCannotStart) {
    // Nothing puts a package beside a test program.
    EXPECT_THAT([] { Parse({}); },
                testing::ThrowsMessage<std::exception>(
                    testing::AllOf(testing::HasSubstr("there is no package folder"),
                                   testing::HasSubstr("--package"), testing::Not(testing::HasSubstr("\n")))));
    EXPECT_ANY_THROW(Parse({"--package", "/nonexistent/package"}));

    const support::TempFolder folder;
    const std::string package = folder.Root().string();
    EXPECT_EQ(Parse({"--package", package.c_str()}).package, folder.Root());
    EXPECT_TRUE(Parse({"--version"}).answer);
}

}  // namespace
}  // namespace App

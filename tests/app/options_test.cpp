/*
 * Checks which command lines the option parser accepts and which it refuses with an exception
 * whose message names the reason. Real temporary folders stand for the package, since a path that
 * does not exist is refused.
 */
#include "app/options.h"

#include <gmock/gmock.h>

#include "support/engine/temp_folder.h"

namespace App {
namespace {

// Puts a program name in front, as in a real argument array. The list is taken by value, so the
// caller's own stays unchanged.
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
    // The argument lists hold bare pointers into this string, so it has to outlive each call that
    // uses them.
    const std::string package = folder.Root().string();
    EXPECT_EQ(Parse({"--package", package.c_str()}).package, folder.Root());
    // A version request is answered even without a package folder.
    EXPECT_TRUE(Parse({"--version"}).answer);
}

TEST(Options, DrawingNowhereIsForAHeadlessRunWithoutAScreenshot) {
    const support::TempFolder folder;
    const std::string package = folder.Root().string();
    const std::string screenshot = (folder.Root() / "shot.png").string();
    EXPECT_TRUE(Parse({"--package", package.c_str(), "--headless", "--draw-nowhere"}).draw_nowhere);
    const struct {
        std::vector<const char*> arguments;
        const char* error;
    } refused[] = {
        {{"--draw-nowhere"}, "only with --headless"},
        {{"--headless", "--draw-nowhere", "--screenshot", screenshot.c_str()}, "no picture"},
    };
    for (const auto& [arguments, error] : refused) {
        // Each refused row follows a valid package folder, so a missing package cannot be the
        // cause of the error.
        std::vector<const char*> all{"--package", package.c_str()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        EXPECT_THAT([&] { Parse(all); }, testing::ThrowsMessage<std::exception>(testing::HasSubstr(error)))
            << error;
    }
}

}  // namespace
}  // namespace App

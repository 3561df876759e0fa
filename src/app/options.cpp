/*
 * Turns the command line into an Options value. Declare binds the switches to fields, so parsing
 * writes straight into the object that ParseOptions returns; Check then tests the combinations,
 * the time step and the folders. Bad input leaves as an exception, while --help and --version come
 * back as text in the answer.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "engine/base/error.h"
#include "engine/base/numbers.h"
#include "engine/base/text/text.h"
#include "engine/device/linux_device.h"

namespace App {
namespace {

constexpr int kLargestSide = 16384;
constexpr double kLongestFixedStep = 3600;

// Anything but exactly two sides counts as 0, which the range test refuses with the same message
// as a bad number. "1280x720" gives 1280 and 720; "1280" and "0x720" both raise the error.
void ReadSize(const std::string& text, Options& options) {
    const std::vector<std::string> sides = engine::Split(text, "x");
    const auto read_side = [&](std::size_t index) {
        const int side = sides.size() == 2 ? engine::TryParse<int>(sides[index]).value_or(0) : 0;
        if (side < 1 || side > kLargestSide) {
            throw engine::FormatError("--size: expected WIDTHxHEIGHT, each from 1 to {0}, found \"{1}\"",
                                      kLargestSide, text);
        }
        return side;
    };
    options.width = read_side(0);
    options.height = read_side(1);
}

// The command keeps references to the fields of options, so that object must stay in place until
// parsing is over.
void Declare(CLI::App& command, Options& options) {
    command.set_version_flag("--version", "tolvane " TOLVANE_VERSION);
    command
        .add_option("--package", options.package,
                    "The packaged data (default: \"package\" beside the program)")
        ->option_text("DIR")
        ->check(CLI::ExistingDirectory);
    command
        .add_option("--data", options.data, "The writable folder (default: \"tolvane\" under XDG_DATA_HOME)")
        ->option_text("DIR");
    command.add_flag("--headless", options.headless, "No window, no drawing and no sound device");
    command.add_flag(
        "--draw-nowhere", options.draw_nowhere,
        "With --headless: do all the work of drawing each frame, as for a window, and show nothing");
    command.add_flag("--count-work", options.count_work,
                     "At the end, print the frames' animation and drawing work: poses, bones, tracks, keys, "
                     "palettes and particles");
    command
        .add_option_function<std::string>(
            "--size", [&options](const std::string& text) { ReadSize(text, options); },
            "The size of the picture (default: 1280x720)")
        ->option_text("WxH");
    command.add_option("--frames", options.run.frames, "Quit in order after this many frames")
        ->option_text("N")
        ->check(CLI::Range(0, INT32_MAX));
    command
        .add_option("--fixed-step", options.run.fixed_step, "Simulate the clock, and run as fast as possible")
        ->option_text("SECONDS");
    command
        .add_option("--screenshot", options.screenshot, "Save the last frame as a PNG, also when headless")
        ->option_text("FILE");
    command.add_flag("--fail-on-error", options.fail_on_error, "Exit with 1 if an error was logged");
    command.add_flag("--debug-lines", options.debug_lines, "Draw the debug lines, such as the hit shapes");
    command.add_flag("--verbose", options.verbose,
                     "Show every log entry on the console, not only warnings and errors");
    command.add_flag("--check", options.check_only, "Check the options and quit without starting");
}

void Check(const Options& options) {
    // An answer to --help or --version needs no package.
    const engine::Path package = engine::LinuxDevice::DefaultPackageFolder();
    // A folder given with --package has passed ExistingDirectory during parsing, so only the
    // default one is tested here.
    if (!options.answer && options.package.empty() && !engine::FolderExists(package)) {
        throw engine::IoError("there is no package folder {0}: give one with --package DIR",
                              package.string());
    }
    const std::optional<double> step = options.run.fixed_step;
    // Written as a negated range so that NaN fails too, since each comparison with it is false.
    // 3600 itself passes, 0 does not.
    if (step && !(*step > 0 && *step <= kLongestFixedStep)) {
        throw engine::FormatError("--fixed-step: expected more than 0 and at most {0} seconds",
                                  kLongestFixedStep);
    }
    if (options.draw_nowhere && !options.headless) {
        throw engine::FormatError("--draw-nowhere: only with --headless");
    }
    if (options.draw_nowhere && options.screenshot) {
        throw engine::FormatError("--draw-nowhere draws no picture for --screenshot");
    }
    if (options.screenshot) {
        // A bare name such as "shot.png" has an empty parent path; made absolute first, its parent
        // is the current folder.
        const engine::Path folder = std::filesystem::absolute(*options.screenshot).parent_path();
        if (!engine::FolderExists(folder)) {
            throw engine::IoError("--screenshot: there is no folder {0}", folder.string());
        }
    }
}

}  // namespace

Options ParseOptions(int argc, const char* const* argv) {
    Options options;
    CLI::App command("The client of an online role-playing game.", "tolvane");
    Declare(command, options);
    // CLI11 reports --help and --version by throwing. Only these two are caught here; other parse
    // errors go on to the caller.
    try {
        command.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        options.answer = command.help();
    } catch (const CLI::CallForVersion& version) {
        options.answer = std::string(version.what()) + '\n';
    }
    Check(options);
    // A set answer leaves the program nothing more to do, so --check ends there too. Text from
    // --help or --version is kept.
    if (options.check_only && !options.answer) {
        options.answer = "";
    }
    return options;
}

}  // namespace App

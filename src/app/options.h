#pragma once

#include <optional>
#include <string>

#include "engine/io/files.h"
#include "engine/scene/frame/application.h"

namespace App {

/// What the command line asks for.
struct Options {
    engine::Path package;
    engine::Path data;
    bool headless = false;
    /// With `headless`: every frame goes through all of drawing, and nothing is submitted.
    bool draw_nowhere = false;
    /// Print the frames' animation and drawing work at the end.
    bool count_work = false;
    int width = 1280;
    int height = 720;
    engine::Application::RunOptions run;
    std::optional<engine::Path> screenshot;
    bool fail_on_error = false;
    bool debug_lines = false;
    /// Every log entry goes to standard error, not only warnings and errors.
    bool verbose = false;
    /// Only the options are checked: nothing starts.
    bool check_only = false;

    /// The answer to --help or --version. When there is one, it is all that the program has to do.
    std::optional<std::string> answer;
};

/// Raises an error of one line for a bad option or a missing folder.
Options ParseOptions(int argc, const char* const* argv);

}  // namespace App

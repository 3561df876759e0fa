#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace packer {

struct Parameter {
    /// "source" is given by position and "--manifest" by name.
    std::string name;
    std::string help;
    /// A parameter without one is required.
    std::optional<std::string> fallback;
};

/// The value of every parameter, by its name.
using Arguments = std::map<std::string, std::string>;

/// A sub-command of tolvane-pack. Each stands in a file of its own and registers itself.
struct Command {
    std::string name;
    std::string help;
    std::vector<Parameter> parameters;
    /// Raises to fail.
    void (*run)(const Arguments& arguments) = nullptr;
};

/// Safe in a static initialiser.
bool RegisterCommand(Command command);

/// Takes the words after the program's name, and returns the exit code: 1 when the command failed and 2 for
/// a bad command line, each with a line on standard error.
int RunCommandLine(const std::vector<std::string>& words);

}  // namespace packer

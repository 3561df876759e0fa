/*
 * Keeps the registry of sub-commands and runs the one that the command line names. Commands enter
 * the map during static initialisation; RunCommandLine then offers them to CLI11, whose parse both
 * fills in the arguments and calls the chosen command.
 */
#include "packer/command.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "engine/base/immortal.h"

namespace packer {
namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;

std::map<std::string, Command>& Commands() {
    return engine::Immortal<std::map<std::string, Command>>();
}

void Offer(CLI::App& app, const Command& command, Arguments& arguments) {
    CLI::App* parser = app.add_subcommand(command.name, command.help);
    for (const Parameter& parameter : command.parameters) {
        // The option writes straight into this map element, and the callback reads it later. Both
        // hold references, so the maps must outlive the parse.
        std::string& value = arguments[parameter.name] = parameter.fallback.value_or("");
        parser->add_option(parameter.name, value, parameter.help)
            ->required(!parameter.fallback)
            ->capture_default_str();
    }
    parser->callback([&] { command.run(arguments); });
}

int Report(const std::exception& error, int exit_code) {
    std::cerr << "tolvane-pack: " << error.what() << '\n';
    return exit_code;
}

}  // namespace

bool RegisterCommand(Command command) {
    const std::string name = command.name;
    // The name is copied out first because the command is moved in the same call. A second command
    // of the same name is dropped, and the result is false.
    return Commands().emplace(name, std::move(command)).second;
}

int RunCommandLine(const std::vector<std::string>& words) {
    CLI::App app("Turns source files into the content that tolvane loads.", "tolvane-pack");
    app.require_subcommand(1);
    std::map<std::string, Arguments> arguments;
    for (const auto& [name, command] : Commands()) {
        Offer(app, command, arguments[name]);
    }

    try {
        // CLI11 takes the words last first.
        app.parse(std::vector<std::string>(words.rbegin(), words.rend()));
        return 0;
    } catch (const CLI::Success& request) {
        // Success, which a request for help raises, derives from ParseError, so it has to be
        // caught first.
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        return Report(error, kBadUsage);
    } catch (const std::exception& error) {
        return Report(error, kFailed);
    }
}

}  // namespace packer

/*
 * Hooks the action tree packer and unpacker into the tool in two ways: as a converter that runs
 * while a bundle folder is read, and as a pair of commands that work on single files. The three
 * constants at the end register these during static initialisation, so nothing here is called by
 * name from elsewhere.
 */
#include <iostream>

#include "actions/files/action_tree_source.h"
#include "engine/io/files.h"
#include "packer/command.h"
#include "packer/converter.h"
#include "packer/data_file.h"

// Action trees written as JSON: "skills/fireball.action.json" becomes the text asset "fireball" of its
// bundle, in the format that the action loader reads.

namespace packer {
namespace {

constexpr std::string_view kSourceSuffix = ".action.json";

Entries ConvertActionTree(const SourceFile& file) {
    // Convert picks this function by the suffix, so the path is at least that long. Twelve
    // characters go: "skills/fireball.action.json" becomes "skills/fireball", with folder and case
    // kept.
    const std::string path = file.path.substr(0, file.path.size() - kSourceSuffix.size());
    const engine::Bytes tree = ActionSystem::PackActionTree(file.content, file.location.string());
    return {{path + ".bytes", std::string(engine::AsText(tree))}};
}

void PackActionFile(const Arguments& arguments) {
    const std::string& source = arguments.at("source");
    WriteOutput(arguments, ActionSystem::PackActionTree(engine::ReadTextFile(source), source));
}

void UnpackActionFile(const Arguments& arguments) {
    const std::string& source = arguments.at("source");
    // The text needs a name of its own, since WriteOutput gets only a view of its bytes.
    const std::string json = ActionSystem::UnpackActionTree(engine::ReadFile(source), source) + "\n";
    WriteOutput(arguments, engine::AsBytes(json));
}

[[maybe_unused]] const bool kConverterRegistered = RegisterConverter(kSourceSuffix, &ConvertActionTree);

[[maybe_unused]] const bool kPackRegistered = RegisterCommand({
    .name = "action",
    .help = "Turn an action tree's JSON source into its file",
    .parameters = {{"source", "The source", std::nullopt}, {"output", "The file to write", std::nullopt}},
    .run = &PackActionFile,
});

[[maybe_unused]] const bool kUnpackRegistered = RegisterCommand({
    .name = "unpack-action",
    .help = "Turn an action tree's file back into its JSON source",
    .parameters = {{"source", "The file", std::nullopt}, {"output", "The source to write", std::nullopt}},
    .run = &UnpackActionFile,
});

}  // namespace
}  // namespace packer

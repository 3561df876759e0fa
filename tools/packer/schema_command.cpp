#include "net/schema/schema_source.h"
#include "packer/command.h"
#include "packer/converter.h"
#include "packer/data_file.h"

namespace packer {
namespace {

constexpr std::string_view kSourceSuffix = ".schema.json";

Entries ConvertSchema(const SourceFile& file) {
    const engine::Bytes schema = NetWorkUnit::PackSchema(file.content, file.location);
    return {DataEntry(file, kSourceSuffix, schema)};
}

void PackSchemaFile(const Arguments& arguments) {
    const std::string& source = arguments.at("source");
    WriteOutput(arguments, NetWorkUnit::PackSchema(engine::ReadTextFile(source), source));
}

[[maybe_unused]] const bool kConverterRegistered = RegisterConverter(kSourceSuffix, &ConvertSchema);

[[maybe_unused]] const bool kCommandRegistered = RegisterCommand({
    .name = "schema",
    .help = "Turn the message schema's JSON source into its file",
    .parameters = {{"source", "The source", std::nullopt}, {"output", "The file to write", std::nullopt}},
    .run = &PackSchemaFile,
});

}  // namespace
}  // namespace packer

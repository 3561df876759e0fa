#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/io/files.h"
#include "packer/command.h"
#include "packer/converter.h"
#include "packer/data_file.h"

// Small binary data files written as text: "setting/color_alias.ints.json" holding [0] becomes the data file
// "config/setting/color_alias.bytes", one little-endian 32-bit integer for each number.

namespace packer {
namespace {

constexpr std::string_view kSourceSuffix = ".ints.json";

engine::Bytes PackInts(std::string_view source, const std::string& location) {
    const auto numbers = nlohmann::json::parse(source, nullptr, true, true);
    if (!numbers.is_array()) {
        throw engine::FormatError("{0}: the source is no array of numbers", location);
    }
    engine::Bytes data;
    for (const auto& number : numbers) {
        if (!number.is_number_integer()) {
            throw engine::FormatError("{0}: {1} is no integer", location, number.dump());
        }
        const auto value = static_cast<std::uint32_t>(number.get<std::int32_t>());
        for (int shift = 0; shift < 32; shift += 8) {
            data.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    return data;
}

Entries ConvertInts(const SourceFile& file) {
    return {DataEntry(file, kSourceSuffix, PackInts(file.content, file.location.string()))};
}

void PackIntsFile(const Arguments& arguments) {
    const std::string& source = arguments.at("source");
    WriteOutput(arguments, PackInts(engine::ReadTextFile(source), source));
}

[[maybe_unused]] const bool kConverterRegistered = RegisterConverter(kSourceSuffix, &ConvertInts);

[[maybe_unused]] const bool kCommandRegistered = RegisterCommand({
    .name = "ints",
    .help = "Turn a JSON array of integers into a data file of 32-bit integers",
    .parameters = {{"source", "The source", std::nullopt}, {"output", "The file to write", std::nullopt}},
    .run = &PackIntsFile,
});

}  // namespace
}  // namespace packer

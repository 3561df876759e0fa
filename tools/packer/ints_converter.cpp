#include <bit>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "engine/io/files.h"
#include "packer/command.h"
#include "packer/converter.h"
#include "packer/data_file.h"

// Small binary data files written as text: "setting/color_alias.ints.json" holding [0] becomes the data file
// "config/setting/color_alias.bytes", one little-endian 32-bit integer for each integer. A number with a
// fraction or an exponent, such as 1.0, becomes a 32-bit float, and a string the client's text: its length in
// bytes as 16 bits and, unless it is empty, its UTF-8 bytes and a zero byte.

namespace packer {
namespace {

constexpr std::string_view kSourceSuffix = ".ints.json";

void PutWord(engine::Bytes& data, std::uint32_t value, int bits) {
    for (int shift = 0; shift < bits; shift += 8) {
        data.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

engine::Bytes PackInts(std::string_view source, const std::string& location) {
    const auto numbers = nlohmann::json::parse(source, nullptr, true, true);
    if (!numbers.is_array()) {
        throw engine::FormatError("{0}: the source is no array of numbers and texts", location);
    }
    engine::Bytes data;
    for (const auto& value : numbers) {
        if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::uint32_t>::max()) {
                throw engine::FormatError("{0}: {1} takes more than 32 bits", location, value.dump());
            }
            PutWord(data, static_cast<std::uint32_t>(number), 32);
        } else if (value.is_number_float()) {
            PutWord(data, std::bit_cast<std::uint32_t>(value.get<float>()), 32);
        } else if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            if (text.size() > std::numeric_limits<std::uint16_t>::max()) {
                throw engine::FormatError("{0}: a text of {1} bytes is too long", location, text.size());
            }
            PutWord(data, static_cast<std::uint32_t>(text.size()), 16);
            if (!text.empty()) {
                data.insert(data.end(), text.begin(), text.end());
                data.push_back(0);
            }
        } else {
            throw engine::FormatError("{0}: {1} is no number or text", location, value.dump());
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
    .help = "Turn a JSON array of numbers and texts into a data file of 32-bit numbers and texts",
    .parameters = {{"source", "The source", std::nullopt}, {"output", "The file to write", std::nullopt}},
    .run = &PackIntsFile,
});

}  // namespace
}  // namespace packer

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/base/error.h"
#include "packer/converter.h"
#include "packer/data_file.h"

// Small binary data files written as text: "setting/color_alias.ints.json" holding [0] becomes the data file
// "config/setting/color_alias.bytes", one little-endian 32-bit integer for each number.

namespace packer {
namespace {

constexpr std::string_view kSourceSuffix = ".ints.json";

Entries ConvertInts(const SourceFile& file) {
    const auto numbers = nlohmann::json::parse(file.content, nullptr, true, true);
    if (!numbers.is_array()) {
        throw engine::FormatError("{0}: the source is no array of numbers", file.location.string());
    }
    engine::Bytes data;
    for (const auto& number : numbers) {
        if (!number.is_number_integer()) {
            throw engine::FormatError("{0}: {1} is no integer", file.location.string(), number.dump());
        }
        const auto value = static_cast<std::uint32_t>(number.get<std::int32_t>());
        for (int shift = 0; shift < 32; shift += 8) {
            data.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    return {DataEntry(file, kSourceSuffix, data)};
}

[[maybe_unused]] const bool kConverterRegistered = RegisterConverter(kSourceSuffix, &ConvertInts);

}  // namespace
}  // namespace packer

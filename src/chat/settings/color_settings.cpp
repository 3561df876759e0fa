/*
 * Reads a table of named colours from a binary file at startup and answers look-ups by name. The
 * hexadecimal code of an entry is worked out once, while reading, and stored beside the colour, so
 * later look-ups do no formatting. StartupApplication has to run, or SetAliases be called, before
 * names resolve: until then there is no table and the getters give their fallbacks.
 */
#include "chat/settings/color_settings.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "core/io/raw_file.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"

namespace GameLogic {
namespace {

constexpr int kGroupBits = 7;
constexpr int kMaxGroups = 5;
constexpr std::uint8_t kGroupMask = 0x7F;
constexpr std::uint8_t kMoreGroups = 0x80;
constexpr double kChannelMax = 255;

/// A byte count in groups of seven bits, lowest first, then the bytes.
std::string ReadCountedText(ConfigData::RawFile& file) {
    // Bytes 0x85 0x01 give 5 + (1 << 7) = 133. Five groups carry up to 35 bits, which is why the
    // sum is kept in 64.
    std::uint64_t length = 0;
    for (int group = 0;; ++group) {
        if (group == kMaxGroups) {
            throw engine::FormatError("a text length of more than {0} groups", kMaxGroups);
        }
        const std::uint8_t byte = file.ReadByte();
        length |= static_cast<std::uint64_t>(byte & kGroupMask) << (group * kGroupBits);
        if ((byte & kMoreGroups) == 0) {
            break;
        }
    }
    // Checked before the string is made, so a damaged length raises here instead of asking for
    // gigabytes of memory.
    const auto left = static_cast<std::uint64_t>(file.DataLength() - file.Tell());
    if (length > left) {
        throw engine::IoError("a text of {0} bytes with {1} left", length, left);
    }
    std::string text(length, '\0');
    for (char& c : text) {
        c = static_cast<char>(file.ReadByte());
    }
    return text;
}

/// A channel that is not a number counts as 0. The product is taken in 32 bits, as the game's own codes are:
/// widened first, a channel that is a half in 32 bits lands a little above it.
std::string ChannelHex(float channel) {
    const float product = channel * static_cast<float>(kChannelMax);
    const double rounded = engine::RoundHalfToEven(static_cast<double>(product));
    // NaN is caught first because std::clamp would hand it through, and converting it to int is
    // undefined. A channel of 0.5 gives 127.5, rounds to the even 128 and prints as 80; 1.2 gives
    // 306 and is held at 255, or FF.
    const double scaled = std::isnan(rounded) ? 0.0 : std::clamp(rounded, 0.0, kChannelMax);
    return fmt::format("{:02X}", static_cast<int>(scaled));
}

}  // namespace

void ColorSettings::StartupApplication() {
    mColorAlias = ReadColorAlias("", cDataPath);
}

std::optional<ColorSettings::AliasTable> ColorSettings::ReadColorAlias(const std::string& filepath,
                                                                       const std::string& filename) {
    const std::unique_ptr<ConfigData::RawFile> file =
        ConfigData::RawFile::CreateFromFileSystem(filepath + filename, false);
    if (!file || file->DataLength() == 0) {
        return std::nullopt;
    }
    AliasTable table;
    for (int count = file->ReadCount(); count > 0; --count) {
        std::string name = ReadCountedText(*file);
        ColorAlias alias;
        // Separate statements fix the order of the reads, which all advance one position in the
        // file.
        alias.color.r = file->ReadFloat();
        alias.color.g = file->ReadFloat();
        alias.color.b = file->ReadFloat();
        alias.color.a = file->ReadFloat();
        alias.color_code = "#" + ChannelHex(alias.color.r) + ChannelHex(alias.color.g) +
                           ChannelHex(alias.color.b) + ChannelHex(alias.color.a);
        table.Add(name, std::move(alias));
    }
    return table;
}

engine::Color ColorSettings::GetColor(const std::string& name) const {
    if (const ColorAlias* alias = mColorAlias ? mColorAlias->Find(name) : nullptr) {
        return alias->color;
    }
    engine::LogError("unable to find ColorAlias {0}", name);
    return engine::Color{1, 1, 1, 1};
}

std::string ColorSettings::GetColorCode(const std::string& name) const {
    if (const ColorAlias* alias = mColorAlias ? mColorAlias->Find(name) : nullptr) {
        return alias->color_code;
    }
    return name.starts_with('#') ? name : "#ffffffff";
}

std::vector<std::string> ColorSettings::GetAllColorCode() const {
    std::vector<std::string> codes;
    // The table's size sets how many numbers are tried, whatever its names are: with "0", "1" and
    // "red" the third look-up is for "2", which yields "#ffffffff".
    const std::size_t count = mColorAlias ? mColorAlias->Size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        codes.push_back(GetColorCode(std::to_string(i)));
    }
    codes.emplace_back();
    return codes;
}

}  // namespace GameLogic

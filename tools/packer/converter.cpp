/*
 * Maps file name suffixes to converters and applies the matching one to a source file.
 * Registration and lookup share one map, reached through Immortal by its type.
 */
#include "packer/converter.h"

#include <map>

#include "engine/base/error.h"
#include "engine/base/immortal.h"

namespace packer {
namespace {

using ConvertersBySuffix = std::map<std::string, Converter, std::less<>>;

// Drops one character at a time from the front, so longer suffixes are tried first:
// "lang.table.json" reaches ".table.json" before ".json".
Converter FindConverter(std::string_view path) {
    const ConvertersBySuffix& converters = engine::Immortal<ConvertersBySuffix>();
    for (; !path.empty(); path.remove_prefix(1)) {
        if (const auto found = converters.find(path); found != converters.end()) {
            return found->second;
        }
    }
    return nullptr;
}

}  // namespace

bool RegisterConverter(std::string_view suffix, Converter converter) {
    return engine::Immortal<ConvertersBySuffix>().emplace(suffix, converter).second;
}

Entries Convert(const SourceFile& file) {
    const Converter converter = FindConverter(file.path);
    if (!converter) {
        return {{file.path, file.content}};
    }
    try {
        return converter(file);
    } catch (const std::exception& error) {
        // Rethrown so that the message names the file.
        throw engine::FormatError("{0}: {1}", file.location.string(), error.what());
    }
}

}  // namespace packer

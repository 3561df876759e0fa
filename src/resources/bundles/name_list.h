#pragma once

#include <string>

namespace AssetBundleBuilder {

/// The keys of a map, each followed by a line break.
template <class Map>
std::string ListNames(const Map& map) {
    std::string text;
    for (const auto& entry : map) {
        text += entry.first + "\n";
    }
    return text;
}

}  // namespace AssetBundleBuilder

#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"

namespace engine {

/// Which bundles there are and which need which. It is the main asset of the manifest bundle:
/// `bundle->MainAsset<BundleManifest>()`. Names ignore case, and an unknown bundle needs nothing.
class BundleManifest final : public Asset {
public:
    struct Row {
        std::string bundle;
        std::vector<std::string> dependencies;
    };

    /// Where the packer puts it.
    static constexpr std::string_view kEntryName = "bundles.manifest";

    explicit BundleManifest(std::vector<Row> rows);

    std::vector<std::string> AllBundles() const;
    std::vector<std::string> DirectDependencies(std::string_view bundle) const;
    /// Direct or not, each once and after those it needs itself. Never the bundle itself, even in a circle.
    std::vector<std::string> AllDependencies(std::string_view bundle) const;

    /// The content of its entry.
    std::string ToJson() const;

private:
    std::vector<Row> m_rows;
    /// By name in lower case.
    std::unordered_map<std::string, std::size_t> m_row_index;
};

}  // namespace engine

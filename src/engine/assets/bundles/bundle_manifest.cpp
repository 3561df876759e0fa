/*
 * Reads, queries and writes the table of bundles and their dependencies. LoadManifest turns a JSON
 * record of name lists into rows, and ToJson writes the same shape back. The constructor indexes
 * the rows by lower-case name for DirectDependencies, on which AllDependencies builds its walk.
 */
#include "engine/assets/bundles/bundle_manifest.h"

#include <unordered_set>

#include "engine/assets/json.h"
#include "engine/assets/kinds/asset_kind.h"
#include "engine/base/text/text.h"
#include "engine/scene/types/field_codec.h"

namespace engine {
namespace {

Assets LoadManifest(LoadContext& context) {
    const Authored bundles = context.Json();
    std::vector<BundleManifest::Row> rows;
    for (const std::string& name : bundles.Keys()) {
        rows.push_back({name, ReadAs<std::vector<std::string>>(bundles[name])});
    }
    return {MakeShared<BundleManifest>(std::move(rows))};
}

[[maybe_unused]] const bool kRegistered = RegisterAssetKind<BundleManifest>(".manifest", &LoadManifest);

}  // namespace

BundleManifest::BundleManifest(std::vector<Row> rows) : m_rows(std::move(rows)) {
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // emplace keeps the first of two names that differ only in case.
        m_row_index.emplace(ToLower(m_rows[i].bundle), i);
    }
}

std::vector<std::string> BundleManifest::AllBundles() const {
    std::vector<std::string> names;
    names.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        names.push_back(row.bundle);
    }
    return names;
}

std::vector<std::string> BundleManifest::DirectDependencies(std::string_view bundle) const {
    const auto found = m_row_index.find(ToLower(bundle));
    return found == m_row_index.end() ? std::vector<std::string>() : m_rows[found->second].dependencies;
}

std::vector<std::string> BundleManifest::AllDependencies(std::string_view bundle) const {
    struct Visit {
        std::string bundle;
        std::vector<std::string> dependencies;
        std::size_t next = 0;
    };

    // A depth-first walk with its own stack: a bundle is added once all that it needs has been. If
    // a needs b and c, and both need d, `all` grows as d, b, c, a. Names enter `seen` when pushed,
    // so a circle or a shared dependency is walked only once.
    std::vector<std::string> all;
    std::unordered_set<std::string> seen{ToLower(bundle)};
    std::vector<Visit> path{{std::string(bundle), DirectDependencies(bundle)}};
    while (!path.empty()) {
        Visit& visit = path.back();
        if (visit.next == visit.dependencies.size()) {
            all.push_back(std::move(visit.bundle));
            path.pop_back();
        } else if (const std::string name = visit.dependencies[visit.next++];
                   seen.insert(ToLower(name)).second) {
            // This may move the stack's elements, so `visit` must not be used after it.
            path.push_back({name, DirectDependencies(name)});
        }
    }
    // The bundle itself was the last to be finished.
    all.pop_back();
    return all;
}

std::string BundleManifest::ToJson() const {
    JsonValue bundles = JsonValue::Record();
    for (const Row& row : m_rows) {
        JsonValue dependencies = JsonValue::List();
        for (const std::string& dependency : row.dependencies) {
            dependencies.Add(dependency);
        }
        bundles.Set(row.bundle, std::move(dependencies));
    }
    return bundles.Dump({.indent = 2, .sorted_keys = true}) + "\n";
}

}  // namespace engine

/*
 * Packs entry names and contents into bundles for tests. The entries go through
 * engine::WriteBundle, and the result leaves as bytes, as a file or as an open bundle in memory.
 * Manifests and templates are first wrapped as a single entry and then take the same path.
 */
#include "support/engine/bundle_builder.h"

#include "engine/assets/bundles/bundle_manifest.h"

namespace support {

std::string BundleBytes(const BundleEntries& entries) {
    return std::string(engine::AsText(engine::WriteBundle(entries)));
}

engine::Path WriteBundle(const engine::Path& path, const BundleEntries& entries) {
    engine::CreateFolder(path.parent_path());
    engine::ReplaceFile(path, BundleBytes(entries));
    return path;
}

engine::Path WriteManifestBundle(
    const engine::Path& path, const std::vector<std::pair<std::string, std::vector<std::string>>>& bundles) {
    std::vector<engine::BundleManifest::Row> rows;
    for (const auto& [bundle, dependencies] : bundles) {
        rows.push_back({bundle, dependencies});
    }
    const engine::BundleManifest manifest(std::move(rows));
    return WriteBundle(path, {{std::string(engine::BundleManifest::kEntryName), manifest.ToJson()}});
}

engine::Shared<engine::Bundle> MakeBundle(const BundleEntries& entries, std::string name) {
    return engine::Bundle::FromMemory(engine::WriteBundle(entries), std::move(name));
}

engine::Shared<engine::Template> MakeTemplate(std::string_view json, std::string_view name) {
    // With the name "Test" the entry is "Test.template". The bundle is a temporary, and its share
    // is dropped once the main asset has been fetched.
    return MakeBundle({{std::string(name) + ".template", std::string(json)}}, "template.ab")
        ->MainAsset<engine::Template>();
}

engine::Handle<engine::Node> Instantiate(std::string_view json, engine::Handle<engine::Node> parent) {
    const engine::Shared<engine::Template> original = MakeTemplate(json);
    const engine::Handle<engine::Node> copy = engine::Clone(original->Root(), parent);
    // An empty handle is returned as it is; a live copy takes the template's name.
    if (copy) {
        copy->SetName(original->Name());
    }
    return copy;
}

}  // namespace support

#include "packer/pack_bundles.h"

#include <algorithm>

#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/assets/names.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/text.h"
#include "packer/bundle_source.h"
#include "packer/command.h"

namespace packer {
namespace {

struct PackedFile {
    std::string name;
    engine::Bytes content;
};

/// Spelled as their folders are, since the client takes them for file names.
std::vector<std::string> DependenciesOf(const std::string& bundle, const Entries& entries,
                                        const std::vector<std::string>& known) {
    std::set<std::string> dependencies;
    for (const std::string& referred : ReferredBundles(bundle, entries)) {
        const auto found = std::ranges::find_if(
            known, [&](const std::string& name) { return engine::EqualsIgnoringCase(name, referred); });
        if (found == known.end()) {
            throw engine::Error("{0} refers to the bundle {1}, which has no folder", bundle, referred);
        }
        dependencies.insert(*found);
    }
    dependencies.erase(bundle);
    return {dependencies.begin(), dependencies.end()};
}

std::vector<PackedFile> Pack(const engine::Path& source, std::string_view manifest_name) {
    const std::vector<std::string> bundles = FindBundleFolders(source);
    if (bundles.empty()) {
        throw engine::Error("{0} has no folder whose name ends in \".ab\"", source.string());
    }
    std::vector<PackedFile> files;
    std::vector<engine::BundleManifest::Row> rows;
    for (const std::string& bundle : bundles) {
        const Entries entries = ReadBundleFolder(source, bundle);
        rows.push_back({bundle, DependenciesOf(bundle, entries, bundles)});
        files.push_back({bundle, engine::WriteBundle(entries, bundle)});
    }
    const engine::BundleManifest manifest(std::move(rows));
    const Entries entries{{std::string(engine::BundleManifest::kEntryName), manifest.ToJson()}};
    files.push_back({std::string(manifest_name), engine::WriteBundle(entries)});
    return files;
}

void Run(const Arguments& arguments) {
    const std::string& output = arguments.at("output");
    const auto written = PackBundles(arguments.at("source"), output, arguments.at("--manifest"));
    engine::Log("wrote {0} files to {1}", written.size(), output);
}

[[maybe_unused]] const bool kRegistered = RegisterCommand({
    .name = "bundles",
    .help = "Make a bundle of each folder called *.ab, and the manifest",
    .parameters = {{.name = "source", .help = "The folder to search"},
                   {.name = "output", .help = "The folder to write to"},
                   {.name = "--manifest",
                    .help = "The manifest's file name",
                    .fallback = std::string(kDefaultManifestName)}},
    .run = &Run,
});

}  // namespace

std::vector<std::string> PackBundles(const engine::Path& source, const engine::Path& output,
                                     std::string_view manifest_name) {
    if (!engine::IsContainedPath(manifest_name) || engine::IsBundleName(manifest_name)) {
        throw engine::Error("'{0}' will not do as the manifest's name", manifest_name);
    }
    std::vector<std::string> names;
    for (const PackedFile& file : Pack(source, manifest_name)) {
        const engine::Path path = output / file.name;
        engine::CreateFolder(path.parent_path());
        engine::ReplaceFile(path, file.content);
        names.push_back(file.name);
    }
    return names;
}

}  // namespace packer

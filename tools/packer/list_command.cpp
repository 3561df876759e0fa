/*
 * Builds a release list in two steps: the files below a folder are gathered in sorted order, then
 * each gets its checksum, its size and a release settled against a base list. Run drives this: it
 * reads the base if one is named, lets MakeList build the new list, saves it and, given a content
 * folder, copies the listed files there. That copying reads the bundle folder a second time, so
 * the folder must stay unchanged while the command runs. The command makes itself known during
 * static initialization, before main hands over the arguments.
 */
#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/io/digest.h"
#include "engine/io/files.h"
#include "packer/command.h"
#include "update/lists/list_files.h"
#include "update/update_defines.h"

// A release of the content: the server file list of a folder of bundles and, when asked, the content server's
// layout, in which each file lies under the release that last changed it.

namespace packer {
namespace {

using UpdateSystem::AssetBundleInfo;
using UpdateSystem::AssetBundleInfoList;

constexpr std::string_view kHeader = "made by tolvane-pack";

// Compares the bare file name, so a list is passed over in subfolders too. Without this, a list
// saved into the bundle folder would count as content on the next run.
bool IsList(const engine::Path& path) {
    const std::string name = path.filename();
    return name == UpdateSystem::UpdateDefines::server_filename ||
           name == UpdateSystem::UpdateDefines::local_filename;
}

/// Each file below `folder` but the lists, by its path with slashes, in that order.
std::vector<std::string> FilesBelow(const engine::Path& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !IsList(entry.path())) {
            paths.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
        }
    }
    // The directory iterator gives no fixed order; sorting makes the same folder yield the same
    // sequence on each run.
    std::ranges::sort(paths);
    return paths;
}

AssetBundleInfoList MakeList(const engine::Path& folder, int version, const AssetBundleInfoList& base) {
    std::vector<AssetBundleInfo> entries;
    for (const std::string& path : FilesBelow(folder)) {
        const engine::Bytes content = engine::ReadFile(folder / path);
        AssetBundleInfo entry{.filePath = path,
                              .version = version,
                              .crc = engine::Crc32(content),
                              .fileSize = engine::Narrow<std::int64_t>(content.size())};
        // An unchanged file keeps the release in which it last changed, so that nobody fetches it again.
        if (const AssetBundleInfo* earlier = base.Find(path); earlier && earlier->crc == entry.crc) {
            // If the base has the file at release 3 with the same CRC, a list made for release 5
            // keeps 3; a changed or new file gets 5.
            entry.version = earlier->version;
        }
        entries.push_back(std::move(entry));
    }
    // Stable, so that entries which ComesBefore ranks equal stay in path order.
    std::ranges::stable_sort(
        entries, [](const AssetBundleInfo& a, const AssetBundleInfo& b) { return a.ComesBefore(b); });

    AssetBundleInfoList list{std::string(kHeader)};
    for (AssetBundleInfo& entry : entries) {
        list.Add(std::move(entry));
    }
    return list;
}

void Run(const Arguments& arguments) {
    const engine::Path folder = arguments.at("bundles");
    const int version = engine::Parse<int>(arguments.at("--version"));
    AssetBundleInfoList base;
    if (const std::string& base_path = arguments.at("--base"); !base_path.empty()) {
        base = UpdateSystem::ReadAssetbundleInfoList(engine::ReadFile(base_path));
    }
    const AssetBundleInfoList list = MakeList(folder, version, base);

    // Made absolute so that a bare name such as "list.txt" has a parent folder instead of an empty
    // path.
    const engine::Path output = std::filesystem::absolute(arguments.at("output"));
    engine::CreateFolder(output.parent_path());
    UpdateSystem::SaveAssetbundleInfoList(output, list);

    if (const std::string& content = arguments.at("--content"); !content.empty()) {
        for (const AssetBundleInfo& entry : list.Entries()) {
            // The folder is named by the entry's own release: a file kept at release 3 goes below
            // CONTENT/3 even while release 5 is listed.
            const engine::Path target =
                engine::Path(content) / std::to_string(entry.version) / entry.filePath;
            engine::CreateFolder(target.parent_path());
            engine::ReplaceFile(target, engine::ReadFile(folder / entry.filePath));
        }
    }
    engine::Log("listed {0} files of release {1}", list.Entries().size(), list.TopVersion());
}

[[maybe_unused]] const bool kRegistered = RegisterCommand({
    .name = "list",
    .help = "Write the server file list of a folder of bundles",
    .parameters = {{.name = "bundles", .help = "The platform's bundle folder"},
                   {.name = "output", .help = "The list file to write"},
                   {.name = "--version", .help = "The release that this list stands for", .fallback = "1"},
                   {.name = "--base",
                    .help = "The previous release's list, whose unchanged files keep their release",
                    .fallback = ""},
                   {.name = "--content",
                    .help = "Also copy each file to CONTENT/<its release>/<its path>",
                    .fallback = ""}},
    .run = &Run,
});

}  // namespace
}  // namespace packer

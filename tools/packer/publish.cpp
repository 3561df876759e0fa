#include "packer/publish.h"

#include <algorithm>

#include "core/settings/properties_reader.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/numbers.h"
#include "engine/io/digest.h"
#include "packer/command.h"
#include "update/lists/list_files.h"
#include "update/update_defines.h"

namespace packer {
namespace {

using UpdateSystem::AssetBundleInfo;
using UpdateSystem::AssetBundleInfoList;

struct SourceFile {
    std::string path;
    engine::Bytes content;
};

/// A package carries a copy of the lists beside its bundles; they are never content themselves.
bool IsList(const engine::Path& path) {
    const std::string name = path.filename().string();
    return name == UpdateSystem::UpdateDefines::server_filename ||
           name == UpdateSystem::UpdateDefines::local_filename;
}

/// In the order of the directory walk's names, so that two runs agree.
std::vector<SourceFile> ReadSource(const engine::Path& root) {
    if (!engine::FolderExists(root)) {
        throw engine::Error("there is no folder {0}", root.string());
    }
    std::vector<SourceFile> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (item.is_regular_file() && !IsList(item.path())) {
            files.push_back({item.path().lexically_relative(root).generic_string(), {}});
        }
    }
    std::ranges::sort(files, {}, &SourceFile::path);
    for (SourceFile& file : files) {
        UpdateSystem::RequireContainedPath(file.path);
        file.content = engine::ReadFile(root / file.path);
    }
    return files;
}

AssetBundleInfoList ReadPublished(const engine::Path& list_file) {
    if (!engine::FileExists(list_file)) {
        return {};
    }
    return UpdateSystem::ReadAssetbundleInfoList(engine::ReadFile(list_file));
}

bool IsUnchanged(const AssetBundleInfo* before, const AssetBundleInfo& now) {
    return before && before->crc == now.crc && before->fileSize == now.fileSize && before->group == now.group;
}

void Run(const Arguments& arguments) {
    PublishOptions options{.version = engine::Parse<int>(arguments.at("--version"))};
    if (const std::string& groups = arguments.at("--groups"); !groups.empty()) {
        options.groups = ReadGroupFile(groups);
    }
    const AssetBundleInfoList list = Publish(arguments.at("bundles"), arguments.at("cdn"), options);
    engine::Log("listed {0} files on {1}", list.Entries().size(), arguments.at("cdn"));
}

[[maybe_unused]] const bool kRegistered = RegisterCommand({
    .name = "publish",
    .help = "Put the bundles that have changed onto the content server's folder, and replace its list",
    .parameters = {{.name = "bundles", .help = "The folder of packed bundles"},
                   {.name = "cdn", .help = "The content server's folder"},
                   {.name = "--version", .help = "The release number of this publication"},
                   {.name = "--groups", .help = "A file of lines \"path:group\"", .fallback = ""}},
    .run = &Run,
});

}  // namespace

AssetBundleInfoList Publish(const engine::Path& bundles, const engine::Path& cdn,
                            const PublishOptions& options) {
    const engine::Path list_file = cdn / UpdateSystem::UpdateDefines::server_filename;
    const AssetBundleInfoList published = ReadPublished(list_file);
    if (options.version <= published.TopVersion()) {
        throw engine::Error("the version {0} is not newer than {1}, which {2} has already", options.version,
                            published.TopVersion(), cdn.string());
    }

    std::vector<AssetBundleInfo> entries;
    std::vector<const SourceFile*> changed;
    const std::vector<SourceFile> files = ReadSource(bundles);
    for (const SourceFile& file : files) {
        const AssetBundleInfo* before = published.Find(file.path);
        AssetBundleInfo entry{.filePath = file.path,
                              .version = options.version,
                              .crc = engine::Crc32(file.content),
                              .fileSize = engine::Narrow<std::int64_t>(file.content.size()),
                              .group = before ? before->group : UpdateSystem::UpdateDefines::BASE_GROUP,
                              .svn = options.svn};
        if (const auto group = options.groups.find(file.path); group != options.groups.end()) {
            entry.group = group->second;
        }
        if (IsUnchanged(before, entry)) {
            entry = *before;
        } else {
            changed.push_back(&file);
        }
        entries.push_back(std::move(entry));
    }
    // The order that group downloads rely on.
    std::ranges::stable_sort(
        entries, [](const AssetBundleInfo& a, const AssetBundleInfo& b) { return a.ComesBefore(b); });

    AssetBundleInfoList list(options.header);
    for (AssetBundleInfo& entry : entries) {
        list.Add(std::move(entry));
    }
    // The files first: a client that reads the new list must find everything it names.
    for (const SourceFile* file : changed) {
        const engine::Path target = cdn / std::to_string(options.version) / file->path;
        engine::CreateFolder(target.parent_path());
        engine::ReplaceFile(target, file->content);
    }
    engine::CreateFolder(cdn);
    UpdateSystem::SaveAssetbundleInfoList(list_file.string(), list);
    return list;
}

std::map<std::string, int> ReadGroupFile(const engine::Path& file) {
    const auto reader = GameCore::PropertiesReader::Load(engine::ReadTextFile(file));
    std::map<std::string, int> groups;
    for (const auto& [path, value] : reader->AllProperties()) {
        UpdateSystem::RequireContainedPath(path);
        groups[path] = engine::Parse<int>(value);
    }
    return groups;
}

}  // namespace packer

/*
 * Packs a file or a folder tree into one zip archive. The entries are gathered with their contents
 * first, then turned into the archive's bytes, and only then is the target replaced. Zip chooses
 * between the two kinds of source and turns their yes or no into a length.
 */
#include "update/zip/compress.h"

#include <set>

#include "engine/assets/bundles/bundle_writer.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/io/files.h"

namespace UpdateSystem {
namespace {

using Entries = std::vector<engine::BundleEntry>;

engine::BundleEntry EntryOf(const engine::Path& file, const std::string& prefix) {
    return {prefix + file.filename().string(), std::string(engine::AsText(engine::ReadFile(file)))};
}

void AddFolder(Entries& entries, const engine::Path& folder, const std::string& parent_prefix) {
    // For the folder "/data/res" and no parent the prefix is "res/"; its subfolder "ui" then gets
    // "res/ui/".
    const std::string prefix = parent_prefix + folder.filename().string() + '/';
    entries.push_back({prefix, ""});
    // The set sorts by path, because the iterator's own order is unspecified.
    const std::set<std::filesystem::directory_entry> items(std::filesystem::directory_iterator(folder), {});
    for (const auto& item : items) {
        if (item.is_regular_file()) {
            entries.push_back(EntryOf(item, prefix));
        }
    }
    for (const auto& item : items) {
        // A linked folder is not entered, since a link to a parent would recurse without end.
        if (item.is_directory() && !item.is_symlink()) {
            AddFolder(entries, item, prefix);
        }
    }
}

}  // namespace

std::int64_t Compress::Zip(const std::string& source, const std::string& target, int level) {
    // A source that does not exist takes the folder branch, which gives false, so it ends as -1
    // and not as an exception.
    const bool written =
        engine::FileExists(source) ? ZipFile(source, target, level) : ZipFileDictory(source, target, level);
    return written ? static_cast<std::int64_t>(std::filesystem::file_size(target)) : -1;
}

bool Compress::ZipFile(const std::string& file, const std::string& target, int level) {
    if (!engine::FileExists(file)) {
        throw engine::IoError("指定要压缩的文件: {0} 不存在!", file);
    }
    return engine::Guarded(
        [&] { engine::ReplaceFile(target, engine::WriteZip(Entries{EntryOf(file, "")}, level)); });
}

bool Compress::ZipFileDictory(const std::string& folder, const std::string& target, int level) {
    if (!engine::FolderExists(folder)) {
        return false;
    }
    return engine::Guarded([&] {
        Entries entries;
        // With a trailing slash filename() would be empty and the entries would begin with "/";
        // canonical removes it.
        AddFolder(entries, std::filesystem::canonical(folder), "");
        engine::ReplaceFile(target, engine::WriteZip(entries, level));
    });
}

}  // namespace UpdateSystem

#include "core/io/file_helper.h"

#include <algorithm>

#include "core/text/string_tools.h"
#include "engine/assets/bundles/bundle.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/text/regex.h"

namespace GameCore {
namespace {

namespace fs = std::filesystem;
using Names = FileHelper::Names;

struct FolderContent {
    Names files;
    Names folders;
};

/// Sorted, so that results do not depend on the file system.
FolderContent ListFolder(const std::string& path) {
    FolderContent content;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        if (!entry.is_directory()) {
            content.files.push_back(entry.path());
        } else if (!entry.is_symlink()) {
            content.folders.push_back(entry.path());
        }
    }
    std::ranges::sort(content.files);
    std::ranges::sort(content.folders);
    return content;
}

Names ListTree(const std::string& path) {
    FolderContent content = ListFolder(path);
    for (const std::string& folder : content.folders) {
        std::ranges::move(ListTree(folder), std::back_inserter(content.files));
    }
    return std::move(content.files);
}

Names WithExtension(Names files, std::string_view extension) {
    std::erase_if(files, [&](const std::string& file) { return FileHelper::GetExName(file) != extension; });
    return files;
}

Names WithoutExtensions(Names files, const Names& extensions) {
    std::erase_if(files, [&](const std::string& file) {
        return std::find(extensions.begin(), extensions.end(), FileHelper::GetExName(file)) !=
               extensions.end();
    });
    return files;
}

bool LiesWithin(const fs::path& inner, const fs::path& outer) {
    // With a slash after both, a common prefix is one of whole components.
    const auto resolved = [](const fs::path& path) { return fs::weakly_canonical(fs::absolute(path)) / ""; };
    return resolved(inner).string().starts_with(resolved(outer).string());
}

}  // namespace

std::string FileHelper::CreateDirectoryFromFile(const std::string& path) {
    const fs::path file = engine::ReplaceAll(path, "\\", "/");
    if (file.has_parent_path()) {
        engine::CreateFolder(file.parent_path());
    }
    return file;
}

bool FileHelper::CheckDirection(const std::string& path) {
    engine::CreateFolder(path);
    return engine::FolderExists(path);
}

bool FileHelper::CheckFileSavePath(const std::string& path) {
    const fs::path file = CreateDirectoryFromFile(path);
    return !file.has_parent_path() || engine::FolderExists(file.parent_path());
}

void FileHelper::SaveFile(const std::string& path, std::string_view content) {
    WriteAllText(CreateDirectoryFromFile(path), content);
}

void FileHelper::SaveBytes(const std::string& path, engine::ByteView bytes) {
    SaveFile(path, engine::AsText(bytes));
}

void FileHelper::SaveAllLines(const std::string& path, const Names& lines) {
    SaveFile(path, lines.empty() ? "" : engine::Join(lines, "\n") + '\n');
}

void FileHelper::SaveLine(const std::string& path, std::string_view line) {
    WriteLine(CreateDirectoryFromFile(path), line);
}

void FileHelper::CopyFile(const std::string& source, const std::string& target) {
    if (engine::FileExists(source)) {
        SaveBytes(target, engine::ReadFile(source));
    }
}

void FileHelper::WriteAllText(const std::string& path, std::string_view content) {
    engine::ReplaceFile(path, content);
}

void FileHelper::WriteLine(const std::string& path, std::string_view line) {
    SaveString(path, std::string(line) + '\n');
}

void FileHelper::SaveString(const std::string& path, std::string_view content) {
    engine::AppendToFile(path, content);
}

std::string FileHelper::ReadFileText(const std::string& path, bool report_missing) {
    if (engine::FileExists(path)) {
        return engine::ReadTextFile(path);
    }
    if (report_missing) {
        engine::LogError("unable to load file {0}", path);
    }
    return {};
}

std::optional<Names> FileHelper::ReadAllLines(const std::string& path) {
    if (!engine::FileExists(path)) {
        return std::nullopt;
    }
    Names lines = engine::SplitAtAny(engine::ReplaceAll(engine::ReadTextFile(path), "\r\n", "\n"), "\r\n");
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

std::optional<engine::Bytes> FileHelper::ReadFileBytes(const std::string& path) {
    if (!engine::FileExists(path)) {
        return std::nullopt;
    }
    return engine::ReadFile(path);
}

engine::Shared<engine::Bundle> FileHelper::LoadAbFormFile(const std::string& path) {
    return engine::Bundle::Open(path);
}

void FileHelper::DelFile(const std::string& path) {
    if (engine::FileExists(path)) {
        fs::remove(path);
    }
}

void FileHelper::DelFolder(const std::string& path) {
    if (engine::FolderExists(path)) {
        fs::remove_all(path);
    }
}

void FileHelper::CleanFolder(const std::string& path) {
    if (engine::FolderExists(path)) {
        std::ranges::for_each(ListTree(path), &DelFile);
    }
}

engine::Routine FileHelper::CleanupDirectory(std::string path, int files_per_frame) {
    if (files_per_frame < 1) {
        throw engine::Error("cannot delete {0} files a frame", files_per_frame);
    }
    if (!engine::FolderExists(path)) {
        co_return;
    }
    const Names files = ListTree(path);
    co_await engine::EndOfFrame();
    for (std::size_t i = 0; i < files.size(); ++i) {
        DelFile(files[i]);
        if (i % files_per_frame == 0) {
            co_await engine::EndOfFrame();
        }
    }
}

std::optional<Names> FileHelper::GetAllFiles(const std::string& path, std::string_view extension) {
    if (!engine::FolderExists(path)) {
        return std::nullopt;
    }
    return WithExtension(ListTree(path), extension);
}

std::optional<std::vector<fs::directory_entry>> FileHelper::GetAllFileInfos(const std::string& path,
                                                                            std::string_view extension) {
    if (!engine::FolderExists(path)) {
        return std::nullopt;
    }
    const Names files = extension.empty() ? ListTree(path) : WithExtension(ListTree(path), extension);
    return std::vector<fs::directory_entry>(files.begin(), files.end());
}

Names FileHelper::GetAllFilesExcept(const std::string& path, const Names& extensions) {
    return WithoutExtensions(ListTree(path), extensions);
}

std::optional<Names> FileHelper::GetSubFolders(const std::string& path) {
    if (!engine::FolderExists(path)) {
        return std::nullopt;
    }
    return ListFolder(path).folders;
}

Names FileHelper::GetSubFiles(const std::string& path, std::string_view extension) {
    return WithExtension(ListFolder(path).files, extension);
}

Names FileHelper::GetSubFilesExcept(const std::string& path, std::string_view extension) {
    return WithoutExtensions(ListFolder(path).files, {std::string(extension)});
}

void FileHelper::CopyDirectory(const std::string& source, const std::string& target,
                               const Names& skipped_folders, const Names& skipped_endings) {
    if (LiesWithin(target, source)) {
        throw engine::IoError("父目录不能拷贝到子目录！");
    }
    if (std::ranges::any_of(skipped_folders,
                            [&](const auto& part) { return engine::Contains(source, part); })) {
        engine::Log("skip dir {0}", source);
        return;
    }
    if (!engine::FolderExists(source)) {
        return;
    }

    engine::CreateFolder(target);
    const FolderContent content = ListFolder(source);
    for (const std::string& file : content.files) {
        const std::string name = fs::path(file).filename();
        if (std::ranges::none_of(skipped_endings,
                                 [&](const auto& ending) { return name.ends_with(ending); })) {
            fs::copy_file(file, fs::path(target) / name, fs::copy_options::overwrite_existing);
        }
    }
    for (const std::string& folder : content.folders) {
        CopyDirectory(folder, target / fs::path(folder).filename(), skipped_folders, skipped_endings);
    }
}

engine::OptionalText FileHelper::GetExName(std::string_view path) {
    static const engine::Regex pattern(R"(\\[^\\]+?.\K[^\\.]+$|/[^/]+?.\K[^/.]+$)");
    return StringTools::GetFirstMatch(path, pattern);
}

engine::OptionalText FileHelper::GetFileName(std::string_view path) {
    static const engine::Regex pattern(R"((?<=\\)[^\\]+$|(?<=/)[^/]+$)");
    return StringTools::GetFirstMatch(path, pattern);
}

engine::OptionalText FileHelper::GetPackName(std::string_view path) {
    static const engine::Regex pattern(R"((?<=\\)[^\\.]+$)");
    return StringTools::GetFirstMatch(path, pattern);
}

engine::OptionalText FileHelper::GetTableName(std::string_view path) {
    static const engine::Regex pattern(R"((?<=\\)[^\\.]+(?=\.))");
    return StringTools::GetFirstMatch(path, pattern);
}

std::string FileHelper::RemoveExName(std::string_view path) {
    static const engine::Regex pattern(R"([^.]+(?=\.))");
    return StringTools::GetFirstMatch(path, pattern).value_or(std::string(path));
}

}  // namespace GameCore

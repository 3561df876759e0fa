#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/text/text.h"
#include "engine/io/files.h"
#include "engine/scene/frame/routine.h"

namespace engine {
class Bundle;
}

namespace GameCore {

/// Files and folders by their full paths. Text is UTF-8, and a failure of the file system raises an error.
class FileHelper {
public:
    using Names = std::vector<std::string>;

    static bool IsFileExists(const std::string& path) { return engine::FileExists(path); }
    static bool IsDirectoryExists(const std::string& path) { return engine::FolderExists(path); }

    static void CreateDirectory(const std::string& path) { engine::CreateFolder(path); }
    /// Makes the folder that a file is to lie in. It reads backslashes as slashes, and gives the path so
    /// read.
    static std::string CreateDirectoryFromFile(const std::string& path);
    /// The same two, answering whether the folder exists now.
    static bool CheckDirection(const std::string& path);
    static bool CheckFileSavePath(const std::string& path);

    // These make the file's folder. All but SaveLine, which appends, replace the file in one step.
    static void SaveFile(const std::string& path, std::string_view content);
    static void SaveBytes(const std::string& path, engine::ByteView bytes);
    static void SaveAllLines(const std::string& path, const Names& lines);
    static void SaveLine(const std::string& path, std::string_view line);
    /// Does nothing when there is no source.
    static void CopyFile(const std::string& source, const std::string& target);

    // These make no folder. The first replaces, the other two append.
    static void WriteAllText(const std::string& path, std::string_view content);
    static void WriteLine(const std::string& path, std::string_view line);
    static void SaveString(const std::string& path, std::string_view content);

    // A missing file reads as empty or none.
    static std::string ReadFileText(const std::string& path, bool report_missing);
    static std::optional<Names> ReadAllLines(const std::string& path);
    static std::optional<engine::Bytes> ReadFileBytes(const std::string& path);
    static engine::Shared<engine::Bundle> LoadAbFormFile(const std::string& path);

    // What is not there needs no deleting.
    static void DelFile(const std::string& path);
    static void DelFolder(const std::string& path);
    /// Deletes the files at any depth and keeps the folders.
    static void CleanFolder(const std::string& path);
    /// CleanFolder over several frames, `files_per_frame` at a time.
    static engine::Routine CleanupDirectory(std::string path, int files_per_frame);

    // Listings give full paths, a folder's files before its subfolders', and follow no link to a folder. An
    // extension is what GetExName gives. A missing folder is none where that can be said, else an error.
    static std::optional<Names> GetAllFiles(const std::string& path, std::string_view extension);
    /// An empty extension takes every file.
    static std::optional<std::vector<std::filesystem::directory_entry>> GetAllFileInfos(
        const std::string& path, std::string_view extension = {});
    static Names GetAllFilesExcept(const std::string& path, const Names& extensions);
    static std::optional<Names> GetSubFolders(const std::string& path);
    static Names GetSubFiles(const std::string& path, std::string_view extension);
    static Names GetSubFilesExcept(const std::string& path, std::string_view extension);

    /// Leaves out the folders whose path contains, and the files whose name ends in, one of the texts.
    /// Raises an error for a target that is the source or lies inside it.
    static void CopyDirectory(const std::string& source, const std::string& target,
                              const Names& skipped_folders = {}, const Names& skipped_endings = {});

    /// "txt" for "a/b/c.txt". A path without a folder has none, and a name without a dot gives its tail.
    static engine::OptionalText GetExName(std::string_view path);
    /// What follows the last separator.
    static engine::OptionalText GetFileName(std::string_view path);
    /// What follows the last backslash, if that has no dot.
    static engine::OptionalText GetPackName(std::string_view path);
    /// What stands between a backslash and a dot.
    static engine::OptionalText GetTableName(std::string_view path);
    /// "a" for "a.b.c".
    static std::string RemoveExName(std::string_view path);
};

}  // namespace GameCore

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/bytes.h"

// Safe from any thread. Failures raise IoError with the path and the system's reason.

namespace engine {

using Path = std::filesystem::path;

bool FileExists(const Path& path);
bool FolderExists(const Path& path);
/// With its parents. Does nothing when it exists.
void CreateFolder(const Path& path);

Bytes ReadFile(const Path& path);
/// Without a byte order mark.
std::string ReadTextFile(const Path& path);

/// Writes beside the target and renames, so that a kill or a full disk leaves the old file or the new one.
/// The folder must exist.
void ReplaceFile(const Path& path, ByteView content);
void ReplaceFile(const Path& path, std::string_view content);
void AppendToFile(const Path& path, std::string_view content);

/// Whether a name from a list, a manifest, an archive or a script stays inside the folder it is joined to:
/// not empty, not rooted, and with no NUL and no ".." component, by "/" or by "\".
bool IsContainedPath(std::string_view name);

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>

namespace UpdateSystem {

/// Builds zip archives in memory, on any thread. `level` goes from 0 to 9. A failure is logged and leaves the
/// target as it was.
class Compress {
public:
    /// A folder or a file. Gives the archive's length, or -1.
    static std::int64_t Zip(const std::string& source, const std::string& target, int level);
    /// One entry, named without its folders. Raises when there is no such file.
    static bool ZipFile(const std::string& file, const std::string& target, int level);
    /// The entries begin with the folder's own name; a folder's files come before its subfolders.
    static bool ZipFileDictory(const std::string& folder, const std::string& target, int level);
};

}  // namespace UpdateSystem

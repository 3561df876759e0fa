/*
 * Gives a test a folder of its own under the system's temporary one, and deletes it with all its
 * content at the end.
 */
#include "support/engine/temp_folder.h"

#include <cstdlib>

#include "engine/base/error.h"

namespace support {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tolvane-test-XXXXXX";
    // Replaces the X's in place with a unique ending and creates the folder, so pattern then holds
    // the real path.
    if (!mkdtemp(pattern.data())) {
        throw engine::IoError("cannot create {0}", pattern);
    }
    m_root = pattern;
}

TempFolder::~TempFolder() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

engine::Path TempFolder::Write(const engine::Path& name, std::string_view content) const {
    const engine::Path path = m_root / name;
    engine::CreateFolder(path.parent_path());
    engine::ReplaceFile(path, content);
    return path;
}

}  // namespace support

/*
 * Builds the folder for one character and places files in it. Every id, type and file name goes
 * through Below, and FilePath leads both reading and writing through StorePath, so the folder has
 * been created even for a read.
 */
#include "core/persistence/write_user_data_helper.h"

#include "core/io/game_path.h"
#include "engine/base/error.h"
#include "engine/io/files.h"

namespace GameCore {
namespace {

engine::Path Below(const engine::Path& folder, const std::string& name) {
    if (!engine::IsContainedPath(name)) {
        throw engine::IoError("'{0}' is no name for a player's file or folder", name);
    }
    return folder / name;
}

}  // namespace

WriteUserDataHelper::WriteUserDataHelper(std::string actor_id, std::string target_actor_id, std::string type)
    : m_actor_id(std::move(actor_id)),
      m_target_actor_id(std::move(target_actor_id)),
      m_type(std::move(type)) {}

std::string WriteUserDataHelper::WritablePath() {
    return GamePath::WritablePath();
}

const std::string& WriteUserDataHelper::StorePath() {
    if (m_store_path.empty()) {
        // If a level is refused, this throws before the assignment, and the next call tries again.
        m_store_path = GetDirectoryPath();
    }
    return m_store_path;
}

std::string WriteUserDataHelper::GetDirectoryPath() const {
    engine::Path folder = engine::Path(WritablePath()) / "userData";
    // The type comes before the target here, unlike in the constructor's parameters. Empty levels
    // are left out: actor "7" with target "9" gives userData/7/9.
    for (const std::string& level : {m_actor_id, m_type, m_target_actor_id}) {
        if (!level.empty()) {
            folder = Below(folder, level);
        }
    }
    engine::CreateFolder(folder);
    return folder;
}

std::string WriteUserDataHelper::FilePath(const std::string& file_name) {
    return Below(StorePath(), file_name);
}

void WriteUserDataHelper::WriteAllBytes(const std::string& file_name, engine::ByteView bytes) {
    engine::ReplaceFile(FilePath(file_name), bytes);
}

engine::Bytes WriteUserDataHelper::ReadAllBytes(const std::string& file_name) {
    return engine::ReadFile(FilePath(file_name));
}

}  // namespace GameCore

#pragma once

#include <string>

#include "engine/base/bytes.h"

namespace GameCore {

/// A character's own folder: "userData/<actor>[/<type>][/<target actor>]" in the writable folder. Ids and
/// file names can come from other players, so one that would lead out of its folder raises IoError.
class WriteUserDataHelper {
public:
    /// The target and the type may be empty.
    WriteUserDataHelper(std::string actor_id, std::string target_actor_id, std::string type);

    /// The writable folder that holds every character's folder.
    static std::string WritablePath();
    /// The folder, without a slash at its end. It is created on first use and not checked again.
    const std::string& StorePath();
    /// The same, worked out and created anew.
    std::string GetDirectoryPath() const;
    std::string FilePath(const std::string& file_name);

    void WriteAllBytes(const std::string& file_name, engine::ByteView bytes);
    /// Raises IoError for a missing file.
    engine::Bytes ReadAllBytes(const std::string& file_name);

private:
    std::string m_actor_id;
    std::string m_target_actor_id;
    std::string m_type;
    std::string m_store_path;
};

}  // namespace GameCore

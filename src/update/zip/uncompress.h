#pragma once

#include <optional>
#include <stop_token>
#include <string>

#include "engine/base/bytes.h"
#include "engine/base/text/text.h"

namespace UpdateSystem {

/// Extracts zip archives, on any thread.
class Uncompress {
public:
    /// With `progress` it posts about a hundred UNZIP_PROGRESS events an archive, each with the archive's
    /// name, the bytes done and the total; the event bus must exist. A stop request fails the extraction.
    explicit Uncompress(bool progress, std::stop_token stop = {})
        : m_bProgress(progress), m_stop(std::move(stop)) {}

    /// Reads `content`, or without it the file `archive`. Each file is replaced in one step. A failure, such
    /// as an entry that would lead out of the folder, is logged and gives false; the files before it stay.
    bool UnZip(const engine::OptionalText& archive, const std::string& folder,
               std::optional<engine::Bytes> content) const;
    /// UnZip that gives what failed, in words, or none after a success.
    engine::OptionalText TryUnZip(const engine::OptionalText& archive, const std::string& folder,
                                  std::optional<engine::Bytes> content) const;

private:
    void Extract(const engine::OptionalText& name, const std::string& folder,
                 std::optional<engine::Bytes> content) const;

    bool m_bProgress;
    std::stop_token m_stop;
};

}  // namespace UpdateSystem

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/io/files.h"

namespace engine {

/// The files behind a bundle. Opening and reading raise IoError.
class Archive {
public:
    static std::unique_ptr<Archive> OpenZip(const Path& path);
    static std::unique_ptr<Archive> OpenZip(Bytes content);
    static std::unique_ptr<Archive> OpenFolder(const Path& folder);

    virtual ~Archive() = default;

    const std::vector<std::string>& Paths() const { return m_paths; }
    const std::string& Comment() const { return m_comment; }
    /// By an index into Paths.
    virtual Bytes Read(std::size_t file) const = 0;

protected:
    std::vector<std::string> m_paths;
    std::string m_comment;
};

}  // namespace engine

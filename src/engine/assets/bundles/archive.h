#pragma once

#include <cstdint>
#include <functional>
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

    /// Gets a piece of a file, and how many of the archive's own bytes the file has taken up to its end.
    using PieceSink = std::function<void(ByteView piece, std::uint64_t stored_bytes)>;
    /// For a file of any size. Damage may show only after the last piece.
    virtual void ReadInPieces(std::size_t file, const PieceSink& take) const;

protected:
    std::vector<std::string> m_paths;
    std::string m_comment;
};

}  // namespace engine

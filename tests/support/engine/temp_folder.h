#pragma once

#include <string_view>

#include "engine/io/files.h"

namespace support {

/// A fresh folder that is removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const engine::Path& Root() const { return m_root; }
    engine::Path operator/(const engine::Path& name) const { return m_root / name; }

    /// Creates the file's folders too, and returns its path.
    engine::Path Write(const engine::Path& name, std::string_view content) const;

private:
    engine::Path m_root;
};

}  // namespace support

#pragma once

#include <string_view>

#include "core/lifetime/shared_singleton_behaviour.h"
#include "engine/base/text/text.h"
#include "update/zip/uncompress_manager.h"

namespace UpdateSystem {

/// Owns the process's unzip worker: delivers its results every frame, and joins it at the shutdown.
class CDNManager : public GameCore::SharedSingletonBehaviour<CDNManager> {
public:
    /// Adds the manager to the manager root, unless there is one. Raises when there is no manager root.
    static engine::Handle<CDNManager> Create();

    /// Whether the text after the name's last "." is `extension`; a name without one is compared whole.
    static bool IsZipFile(std::string_view file_name, std::string_view extension);

    UncompressManager& UncompressMgr() { return m_uncompress; }
    /// Ends the unzip worker; the tasks that have not called back never will.
    void OnQuit() { m_uncompress.End(); }

    // Kept for the scripts; nothing here reads them.
    engine::OptionalText StoragePath;
    engine::OptionalText UnzipPath;
    engine::OptionalText BaseURL;
    void InitializeUnzipPath(std::string path) { UnzipPath = std::move(path); }

private:
    void FrameStep() override { m_uncompress.OnUpdate(); }
    void WillDestroy() override {
        SharedSingletonBehaviour::WillDestroy();
        OnQuit();
    }

    UncompressManager m_uncompress;
};

}  // namespace UpdateSystem

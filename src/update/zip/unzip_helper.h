#pragma once

#include <string>

#include "engine/scene/component.h"
#include "update/zip/uncompress_manager.h"

namespace UpdateSystem {

enum class UNZIPSTATE {
    eNone,
    eLoadingFile,
    eUnZipping,
    eCompleteLoadError,
    eCompleteUnZipError,
    eCompleteOK
};

/// Fetches one archive and extracts it on a thread of its own. Then it sends UNZIP_COMPLETE, with its state
/// and the URL, and destroys its node.
class UnZipHelper : public engine::Component {
public:
    static engine::Handle<UnZipHelper> Create(const std::string& url, std::string folder);
    /// At once, on the calling thread.
    static bool UnZipFile(const std::string& path, const std::string& folder);

    /// Before the component starts. `self` is the node to destroy at the end.
    void Init(std::string url, std::string folder, engine::Handle<engine::Node> self);

private:
    void DidStart() override;
    void FrameStep() override;
    void WillDestroy() override { m_unzipper.End(); }

    engine::Routine Fetch();
    void OnUnzipped(CommonStateCode code, const engine::OptionalText& error);
    void Complete(UNZIPSTATE state);

    std::string m_srcZip;
    std::string m_outPath;
    engine::Handle<engine::Node> m_self;
    UncompressManager m_unzipper;
};

}  // namespace UpdateSystem

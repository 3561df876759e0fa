#pragma once

#include <map>
#include <string>
#include <vector>

#include "packer/publish.h"
#include "support/engine/http_server.h"
#include "support/engine/log_capture.h"
#include "support/engine/temp_folder.h"
#include "support/game/game_fixture.h"
#include "update/download/update_cache_manager.h"
#include "update/download/www_loader.h"
#include "update/download/www_request.h"
#include "update/update_manager.h"

namespace UpdateSystem {

/// Bundle paths and their bytes.
using Files = std::map<std::string, std::string>;

/// An installed game with its patcher, and a content server on loopback that the packer publishes to.
class PatchFixture : public support::GameFixture {
protected:
    static constexpr const char* kListPath = "/assetbundleServerInfo.bytes";

    PatchFixture();

    /// Ships the files inside the package, with the packaged list, as content version `version`, which also
    /// becomes the configuration's.
    void Package(int version, const Files& files, const std::map<std::string, int>& groups = {});
    /// Puts the files onto the content server as release `version`; the others stay as they were.
    void Publish(int version, const Files& files, const std::map<std::string, int>& groups = {});

    /// Runs the manager's start-up to its end.
    void Start();
    /// A new manager in place of the old one, as at the next launch.
    void Restart();
    /// Downloads the server list and points the downloads at the server. Gives what the callback heard.
    std::pair<engine::OptionalText, int> FetchList(const std::string& path = kListPath);

    static engine::Handle<UpdateManager> Manager() { return UpdateManager::Instance(); }
    static engine::Handle<WWWLoader> Queue() { return WWWLoader::Instance(); }
    static std::string Downloaded(const std::string& path);
    static bool IsDownloaded(const std::string& path);
    /// The paths of the GET requests that the server has had, in order, without the list's.
    std::vector<std::string> Fetches() const;

    support::HttpServer m_server;
    support::TempFolder m_source;
    support::TempFolder m_cdn;
    /// The releases that went into packages, which have a numbering of their own.
    support::TempFolder m_package_source;
    support::TempFolder m_package_cdn;
    support::LogCapture m_log;
};

/// What a group download tells its caller.
struct GroupReport {
    std::vector<float> progress;
    std::vector<std::string> paths;
    bool finished = false;
    engine::OptionalText error;
    int group = 0;
    int version = 0;

    UpdateManager::ProgressCallback Progress();
    UpdateManager::FinishCallback Finish();
};

}  // namespace UpdateSystem

/*
 * Builds a small installed game and a content server for the update tests. Package and Publish
 * write files into source folders and let the packer turn them into releases. Start, Restart and
 * FetchList then take the manager through its launch steps and wait for each to end. GroupReport
 * collects what the callbacks say.
 */
#include "update/patch_fixture.h"

#include "core/io/game_path.h"
#include "core/loop/manager_root.h"
#include "engine/scene/node.h"
#include "support/engine/frames.h"
#include "update/update_defines.h"
#include "update/zip/cdn_manager.h"

namespace UpdateSystem {

using GameCore::GamePath;

namespace {

void WriteFiles(const engine::Path& root, const Files& files) {
    for (const auto& [path, content] : files) {
        // The paths may contain folders, such as g/a.ab, which have to exist before the file is
        // written.
        engine::CreateFolder((root / path).parent_path());
        engine::ReplaceFile(root / path, content);
    }
}

}  // namespace

PatchFixture::PatchFixture() {
    // The server reads from the folder that Publish writes to, so later releases need no further
    // set-up.
    m_server.ServeFolder(m_cdn.Root());
    const auto loaders = engine::Node::Create("#Loaders", GameCore::ManagerRoot::GetRoot());
    loaders->AddComponent<WWWLoader>();
    loaders->AddComponent<WWWRequest>();
    loaders->AddComponent<UpdateCacheManager>();
    GameCore::ManagerRoot::GetRoot()->AddComponent<UpdateManager>();
    CDNManager::Create();
}

void PatchFixture::Package(int version, const Files& files, const std::map<std::string, int>& groups) {
    // The files are written twice: into the package itself, and into a source folder from which
    // the packer makes the matching list. Only that list is then copied back beside them.
    WriteFiles(GamePath::StreamingAssetsAssetBundlePath(), files);
    WriteFiles(m_package_source.Root(), files);
    packer::Publish(m_package_source.Root(), m_package_cdn.Root(), {.version = version, .groups = groups});
    engine::ReplaceFile(GamePath::StreamingAssetsAssetBundlePath() + UpdateDefines::server_filename,
                        engine::ReadFile(m_package_cdn / UpdateDefines::server_filename));
    SetAppConfig("version:" + std::to_string(version));
}

void PatchFixture::Publish(int version, const Files& files, const std::map<std::string, int>& groups) {
    // The source folder keeps the files of earlier calls, so the packer sees the whole content
    // each time and files that are not named stay in the list.
    WriteFiles(m_source.Root(), files);
    packer::Publish(m_source.Root(), m_cdn.Root(), {.version = version, .groups = groups});
}

void PatchFixture::Start() {
    const engine::RoutineHandle start = Manager()->StartRoutine(Manager()->Initialize());
    // A failed assertion leaves only this function, and the calling test goes on.
    ASSERT_TRUE(support::RunUntil([&] { return !start.IsRunning(); }));
    ASSERT_TRUE(start.HasSucceeded());
    Manager()->SetCDNBaseURL(m_server.Url());
}

void PatchFixture::Restart() {
    // The old manager has to be gone before the new one is added, since Instance() hands out just
    // one. The loaders, the files on disk and the recorded versions stay.
    engine::DestroyNow(Manager());
    GameCore::ManagerRoot::GetRoot()->AddComponent<UpdateManager>();
    Start();
}

std::pair<engine::OptionalText, int> PatchFixture::FetchList(const std::string& path) {
    // Empty until the callback runs, which tells silence apart from a report without an error.
    std::optional<std::pair<engine::OptionalText, int>> heard;
    Manager()->DownloadFileListManifest(m_server.Url(path), [&](const engine::OptionalText& error,
                                                                int version) { heard = {error, version}; });
    EXPECT_TRUE(support::RunUntil([&] { return heard.has_value(); }));
    Manager()->SetCDNBaseURL(m_server.Url());
    // Silence comes back as an error text, so a test that expects success fails on it.
    return heard.value_or(std::pair(engine::OptionalText("nothing heard"), 0));
}

std::string PatchFixture::Downloaded(const std::string& path) {
    return std::string(engine::AsText(engine::ReadFile(GamePath::WritableAssetBundlePath() + path)));
}

bool PatchFixture::IsDownloaded(const std::string& path) {
    return engine::FileExists(GamePath::WritableAssetBundlePath() + path);
}

std::vector<std::string> PatchFixture::Fetches() const {
    std::vector<std::string> paths;
    for (const auto& request : m_server.Requests()) {
        // Leaving the list out lets tests compare bundle requests exactly, however often the list
        // was fetched.
        if (request.path != kListPath) {
            paths.push_back(request.path);
        }
    }
    return paths;
}

UpdateManager::ProgressCallback GroupReport::Progress() {
    // Holds the report's address, so the report must stay in place for as long as the download can
    // still call back.
    return [this](float share, const std::string& path, float) {
        progress.push_back(share);
        paths.push_back(path);
    };
}

UpdateManager::FinishCallback GroupReport::Finish() {
    return [this](const engine::OptionalText& text, int group_id, int group_version) {
        // A group may end only once, so a second call fails the test instead of quietly
        // overwriting the first result.
        EXPECT_FALSE(finished) << "told twice";
        finished = true;
        error = text;
        group = group_id;
        version = group_version;
    };
}

}  // namespace UpdateSystem

// A group download of the patcher against the curl program, both from one web server on loopback. The patcher
// has each file on the disk itself, checked, before it records it, while curl leaves its files to the page
// cache: the ratio holds the disk's time to write 256 MB. Both sides are timed by the wall clock.

#include <chrono>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include "core/io/game_path.h"
#include "core/loop/manager_root.h"
#include "core/settings/app_data_model.h"
#include "engine/base/error.h"
#include "engine/base/time.h"
#include "engine/scene/frame/frame_loop.h"
#include "engine/scene/node.h"
#include "figure.h"
#include "packer/publish.h"
#include "support/engine/http_server.h"
#include "support/engine/temp_folder.h"
#include "support/game/game_fixture.h"
#include "update/download/file_write_thread.h"
#include "update/download/update_cache_manager.h"
#include "update/download/www_loader.h"
#include "update/download/www_request.h"
#include "update/update_defines.h"
#include "update/update_manager.h"

extern char** environ;

namespace tolvane::bench {
namespace {

using UpdateSystem::FileWriteThread;
using UpdateSystem::UpdateManager;
using UpdateSystem::WWWLoader;

constexpr int kFiles = 64;
constexpr std::size_t kFileBytes = 4 << 20;
constexpr int kParallel = 4;
constexpr int kGroup = 1;
constexpr int kRelease = 2;
/// However loaded the machine, a download of this size that takes longer has gone wrong.
constexpr auto kPatience = std::chrono::minutes(2);

std::string FileName(int index) {
    return "group/file" + std::to_string(index) + ".ab";
}

/// A fresh folder in memory where the system has one, removed with the object: the server's side of the
/// transfers is not what is measured, and the disk is left to the files that arrive.
class MemoryFolder {
public:
    MemoryFolder() {
        const engine::Path parent = engine::FolderExists("/dev/shm") ? engine::Path("/dev/shm")
                                                                     : std::filesystem::temp_directory_path();
        std::string pattern = parent / "tolvane-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            throw engine::IoError("cannot create {0}", pattern);
        }
        m_root = pattern;
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;
    ~MemoryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    const engine::Path& Root() const { return m_root; }

private:
    engine::Path m_root;
};

/// The content server: the 64 files published as one group, served from a folder that goes with the process.
class ContentServer {
public:
    static ContentServer& Get() {
        static ContentServer server;
        return server;
    }

    std::string FileUrl(int index) const {
        return m_server.Url("/" + std::to_string(kRelease) + "/" + FileName(index));
    }
    std::string ListUrl() const { return m_server.Url("/assetbundleServerInfo.bytes"); }
    std::string BaseUrl() const { return m_server.Url(); }

private:
    ContentServer() {
        {
            const MemoryFolder source;
            std::map<std::string, int> groups;
            std::mt19937 random(7);
            std::string bytes(kFileBytes, '\0');
            for (int i = 0; i < kFiles; ++i) {
                for (char& byte : bytes) {
                    byte = static_cast<char>(random());
                }
                engine::CreateFolder((source.Root() / FileName(i)).parent_path());
                engine::ReplaceFile(source.Root() / FileName(i), bytes);
                groups[FileName(i)] = kGroup;
            }
            packer::Publish(source.Root(), m_cdn.Root(), {.version = kRelease, .groups = groups});
        }
        m_server.ServeFolder(m_cdn.Root());
    }

    MemoryFolder m_cdn;
    support::HttpServer m_server;
};

/// An installed game whose package holds one small bundle, with the patcher running, for one download. The
/// game's folders last as long as the process, since its paths are set once; the downloads go with the
/// object.
class Patcher {
public:
    Patcher() {
        static const support::GameFolders folders;
        ClearDownloads();
        const support::TempFolder package_source;
        const support::TempFolder package_cdn;
        package_source.Write("base.ab", "base");
        packer::Publish(package_source.Root(), package_cdn.Root(), {.version = 1});
        const std::string packaged = GameCore::GamePath::StreamingAssetsAssetBundlePath();
        engine::CreateFolder(packaged);
        engine::ReplaceFile(packaged + "base.ab", "base");
        engine::ReplaceFile(packaged + UpdateSystem::UpdateDefines::server_filename,
                            engine::ReadFile(package_cdn / UpdateSystem::UpdateDefines::server_filename));
        support::GameFolders::SetAppConfig("version:1");

        if (!GameCore::ManagerRoot::WasCreated()) {
            GameCore::ManagerRoot::Create();
        }
        m_loaders = engine::Node::Create("#Loaders", GameCore::ManagerRoot::GetRoot());
        m_loaders->AddComponent<WWWLoader>();
        m_loaders->AddComponent<UpdateSystem::WWWRequest>();
        m_loaders->AddComponent<UpdateSystem::UpdateCacheManager>();
        m_manager = GameCore::ManagerRoot::GetRoot()->AddComponent<UpdateManager>();
        GameCore::AppDataModel::SetGroupVersion(kGroup, 0);
    }

    Patcher(const Patcher&) = delete;
    Patcher& operator=(const Patcher&) = delete;

    ~Patcher() {
        engine::DestroyNow(m_manager);
        engine::DestroyNow(m_loaders);
        Frame();
        ClearDownloads();
    }

    /// Reads the lists and the server's; false when that fails.
    bool Start() {
        const engine::RoutineHandle start = m_manager->StartRoutine(m_manager->Initialize());
        if (!RunUntil([&] { return !start.IsRunning(); }) || !start.HasSucceeded()) {
            return false;
        }
        std::optional<engine::OptionalText> heard;
        m_manager->DownloadFileListManifest(ContentServer::Get().ListUrl(),
                                            [&](const engine::OptionalText& error, int) { heard = error; });
        if (!RunUntil([&] { return heard.has_value(); }) || *heard) {
            return false;
        }
        m_manager->SetCDNBaseURL(ContentServer::Get().BaseUrl());
        WWWLoader::Instance()->SetCheckInterval(0);
        // As a game's scripts choose with ResourceHelper.FileWriteThread_UseThread(true).
        FileWriteThread::s_UseThread = true;
        return true;
    }

    /// The group as the scripts download it; the error, or none.
    engine::OptionalText Download() {
        std::optional<engine::OptionalText> finished;
        m_manager->DownloadGroup(kGroup, false, kParallel, {},
                                 [&](const engine::OptionalText& error, int, int) { finished = error; });
        if (!RunUntil([&] { return finished.has_value(); })) {
            return "the download did not finish";
        }
        return *finished;
    }

    static bool IsComplete() {
        for (int i = 0; i < kFiles; ++i) {
            std::error_code error;
            const engine::Path path = GameCore::GamePath::WritableAssetBundlePath() + FileName(i);
            if (std::filesystem::file_size(path, error) != kFileBytes) {
                return false;
            }
        }
        return GameCore::AppDataModel::GetGroupVersion(kGroup) == kRelease;
    }

private:
    /// The bundles, their records and the lists of the writable folder.
    static void ClearDownloads() {
        const engine::Path folder = GameCore::GamePath::WritableAssetBundlePath();
        std::filesystem::remove_all(folder);
        engine::CreateFolder(folder);
    }

    /// One frame, as fast as they come.
    static void Frame() {
        static auto last = std::chrono::steady_clock::now();
        const auto now = std::chrono::steady_clock::now();
        if (engine::Time::IsSimulated()) {
            engine::Time::Advance(std::chrono::duration<double>(now - last).count());
        }
        last = now;
        engine::RunFrame();
    }

    template <class Condition>
    static bool RunUntil(const Condition& condition) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Frame();
        }
        return true;
    }

    engine::Handle<engine::Node> m_loaders;
    engine::Handle<UpdateManager> m_manager;
};

/// The server, or none with the reason given to the benchmark: a full disk must not end the whole run.
const ContentServer* Server(benchmark::State& state) {
    try {
        return &ContentServer::Get();
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return nullptr;
    }
}

void GroupDownload(benchmark::State& state) {
    if (!Server(state)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Patcher> patcher;
        try {
            patcher.emplace();
        } catch (const std::exception& failure) {
            state.SkipWithError(failure.what());
            break;
        }
        if (!patcher->Start()) {
            state.SkipWithError("the patcher did not start");
            break;
        }
        state.ResumeTiming();

        const engine::OptionalText error = patcher->Download();

        state.PauseTiming();
        if (error || !Patcher::IsComplete()) {
            state.SkipWithError(error ? error->c_str() : "files are missing");
            break;
        }
        patcher.reset();
        state.ResumeTiming();
    }
}

/// curl's own parallel transfers over fresh connections.
void CurlDownload(benchmark::State& state) {
    const ContentServer* server = Server(state);
    if (!server) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<support::TempFolder> target(std::in_place);
        std::vector<std::string> args = {"curl",
                                         "--silent",
                                         "--no-progress-meter",
                                         "--show-error",
                                         "--fail",
                                         "--parallel",
                                         "--parallel-immediate",
                                         "--parallel-max",
                                         std::to_string(kParallel),
                                         "--create-dirs"};
        for (int i = 0; i < kFiles; ++i) {
            args.push_back("--output");
            args.push_back(*target / FileName(i));
            args.push_back(server->FileUrl(i));
        }
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        state.ResumeTiming();

        pid_t child = 0;
        int status = -1;
        if (posix_spawnp(&child, "curl", nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child) {
            status = -1;
        }

        state.PauseTiming();
        const auto complete = [&] {
            std::error_code error;
            for (int i = 0; i < kFiles; ++i) {
                if (std::filesystem::file_size(*target / FileName(i), error) != kFileBytes) {
                    return false;
                }
            }
            return true;
        };
        if (status != 0 || !complete()) {
            state.SkipWithError("curl failed");
            break;
        }
        target.reset();
        state.ResumeTiming();
    }
}

void OncePerRepetition(benchmark::internal::Benchmark* benchmark) {
    benchmark->Iterations(1)->Unit(benchmark::kMillisecond);
    WallClock(benchmark);
}

}  // namespace

TOLVANE_FIGURE("group-download", 2, GroupDownload, CurlDownload, OncePerRepetition);

}  // namespace tolvane::bench

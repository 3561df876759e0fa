// "crowd-vs-peer": what one frame of the sample's fighting crowd of 200 costs the whole client, against what
// another engine spends on a frame of the plain engine work of such a crowd: 200 characters of 40 bones,
// animated, their roots moved (peer/crowd.gd). Each side is a process of its own, pinned to the core that the
// bench runs on, and runs twice, a short run and a long one; a frame's CPU, user and system of all the
// process's threads, is the difference of the two runs' CPU over the difference of their frames, which takes
// out the start-up and the ending. Skipped where the other engine is not installed.

#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "figure.h"
#include "support/engine/temp_folder.h"
#include "support/engine/wait_until.h"

namespace tolvane::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kShortRun = 300;
constexpr int kLongRun = 1'300;
constexpr int kCrowd = 200;
constexpr const char* kPeer = "/usr/bin/godot3-server";
/// The peer's frames are stepped by a fixed clock at this rate, and run as fast as they can.
constexpr const char* kPeerFrameRate = "30";
/// The end of a log that an error quotes.
constexpr std::size_t kLogTail = 400;

const char* PeerMissing() {
    return engine::FileExists(kPeer) ? nullptr
                                     : "godot3-server is not installed (Debian's package godot3-server)";
}

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

std::string Tail(const engine::Path& log) {
    std::ifstream file(log);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return text.size() > kLogTail ? text.substr(text.size() - kLogTail) : text;
}

/// Starts `arguments` in the folder of `log`, with its output there; pinned to `core` unless that is
/// negative. The process id, or -1.
pid_t Start(const std::vector<std::string>& arguments, const engine::Path& log, int core) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const std::string log_path = log.string();
    // The other engine writes logs of its own into the folder that it starts in.
    const std::string folder = log.parent_path().string();
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (core >= 0) {
        CPU_SET(core, &cores);
    }
    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        if (core >= 0) {
            sched_setaffinity(0, sizeof cores, &cores);
        }
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        const int output = open(log_path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

/// Runs `arguments` to its end, pinned to `core`: the CPU seconds that it spent, or a negative number with
/// the reason in `error`.
double CpuOfRun(const std::vector<std::string>& arguments, const engine::Path& log, int core,
                std::string& error) {
    const pid_t child = Start(arguments, log, core);
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        error = arguments.front() + " failed: " + Tail(log);
        return -1;
    }
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

/// A frame's CPU from a short and a long run of `Run(frames, error)`, as the manual time of the iteration.
template <class Run>
void MeasureFrame(benchmark::State& state, Run run) {
    for (auto _ : state) {
        std::string error;
        const double short_run = run(kShortRun, error);
        const double long_run = short_run < 0 ? -1 : run(kLongRun, error);
        if (long_run < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (long_run <= short_run) {
            state.SkipWithError("the long run took no more CPU than the short one");
            return;
        }
        state.SetIterationTime((long_run - short_run) / (kLongRun - kShortRun));
    }
}

int ThisCore() {
    const int core = sched_getcpu();
    return core < 0 ? 0 : core;
}

/// The folder that the bench was built in, with the client, the sample's server and the packed sample.
engine::Path BuildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

/// The sample's servers with a crowd, in a process of their own on free ports, unpinned: their CPU is not
/// the client's.
class SampleServer {
public:
    SampleServer(const support::TempFolder& folder, std::string& error) {
        const engine::Path build = BuildFolder();
        const engine::Path ports = folder / "ports";
        m_pid = Start(
            {(build / "tolvane-sample-server").string(), "--content", (build / "sample/content").string(),
             "--ports-file", ports.string(), "--crowd", std::to_string(kCrowd)},
            folder / "server.log", -1);
        if (m_pid < 0 || !support::WaitUntil([&] { return engine::FileExists(ports); })) {
            error = "the sample's server did not start: " + Tail(folder / "server.log");
            return;
        }
        std::ifstream(ports) >> m_http_port >> m_game_port;
    }

    ~SampleServer() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    bool Listens() const { return m_game_port > 0; }
    int HttpPort() const { return m_http_port; }
    int GamePort() const { return m_game_port; }

private:
    pid_t m_pid = -1;
    int m_http_port = 0;
    int m_game_port = 0;
};

/// The headless client plays the sample into the crowd's fight, for `frames` frames after the figure's walk
/// has started it. The first run installs and patches, and is not counted.
void SampleCrowd(benchmark::State& state) {
    const engine::Path build = BuildFolder();
    if (!engine::FileExists(build / "tolvane") ||
        !engine::FileExists(build / "sample/package/AppConfig.json")) {
        state.SkipWithError("the client and the packed sample are not built beside the bench");
        return;
    }
    const support::TempFolder folder;
    std::string error;
    const SampleServer server(folder, error);
    if (!server.Listens()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int core = ThisCore();
    const engine::Path data = folder / "player";
    const auto run = [&](int frames, std::string& failure) {
        folder.Write(
            "player/AppConfig.json",
            "sample.contentURL:http://127.0.0.1:" + std::to_string(server.HttpPort()) +
                "\nsample.gameHost:127.0.0.1\nsample.gamePort:" + std::to_string(server.GamePort()) +
                "\nsample.autoLogin:true\nsample.retries:0\nsample.walkByTap:true\nsample.crowdFrames:" +
                std::to_string(frames) + "\n");
        return CpuOfRun({(build / "tolvane").string(), "--package", (build / "sample/package").string(),
                         "--data", data.string(), "--headless", "--fail-on-error"},
                        folder / "client.log", core, failure);
    };
    if (run(1, error) < 0) {
        state.SkipWithError(error.c_str());
        return;
    }
    MeasureFrame(state, run);
}

/// The other engine animates and moves its crowd for `frames` frames.
void PeerCrowd(benchmark::State& state) {
    const support::TempFolder folder;
    const int core = ThisCore();
    MeasureFrame(state, [&](int frames, std::string& error) {
        return CpuOfRun({kPeer, "--fixed-fps", kPeerFrameRate, "-s", TOLVANE_PEER_SCRIPT,
                         "--frames=" + std::to_string(frames)},
                        folder / "peer.log", core, error);
    });
}

void OnceByManualTime(benchmark::internal::Benchmark* registered) {
    registered->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}

}  // namespace

TOLVANE_FIGURE("crowd-vs-peer", 1, SampleCrowd, PeerCrowd, OnceByManualTime, PeerMissing);

}  // namespace tolvane::bench

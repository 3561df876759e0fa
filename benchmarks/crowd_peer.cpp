// "crowd-vs-peer": what one frame of the sample's fighting crowd of 200 costs the whole client, against what
// another engine spends on a frame of the plain engine work of such a crowd: 200 characters of 40 bones,
// animated, their roots moved (peer/crowd.gd).
//
// Like for like: the crowd wears the sample's crowd body, five limbs of eight bones under the hips as the
// peer's characters have, whose clips turn every bone on a track of five keys, as the peer's walk does. The
// client runs headless on a display that draws nowhere, so that its frame does all the work of a frame in a
// window (culling, draw lists, a skin palette for every body seen, particles, the canvas's batches) and
// submits nothing to a graphics driver; on top of that it plays the whole game: AI, commands, skills, buffs,
// effects, name plates and floating numbers. The peer animates and moves its characters and nothing else.
// Both run in the bench's environment, so the peer's allocator too is given the huge pages that the bench
// and the client ask theirs for (engine::StartWithHugePages).
// Both sides print their work at the end of a run, and a frame's work is taken as its CPU is (below): the
// figure fails when the client did not pose and build palettes for 200 bodies of 40 bones a frame, or the
// peer did not move all its 200 x 40 bones. The work of both is printed beside the figure.
//
// How a side's frame is measured: each side is a process of its own, with all its threads pinned to one
// core, runs on the real clock at 60 frames a second, sleeping between frames, and runs a short run and a
// long run; a run's CPU is the user and system time of the whole process at its end. A frame's CPU is the
// difference of the two lengths' CPU over the difference of their frames, which takes out the start-up and
// the ending.
//
// How it is kept steady on a shared machine: other work on the machine only ever adds to a run's CPU (a
// process that shares the core evicts its caches at every switch, and the memory bus is shared too), by up
// to a half on a loaded machine. So the measured processes run at the highest priority, on the one core
// that was quietest when the figure began, with the sample's servers kept off it and the core kept from
// idling while a side sleeps between frames (`CoreKeeper`); the figure runs several short and long runs of
// both sides, alternating the sides and the lengths; and each side's frame comes from its fastest run of
// each length, which is the one least disturbed. Both sides are treated alike. The spread printed beside
// the figure is the lowest and highest ratio of the pairs taken one by one. The bench's repetitions all
// report that one round.
// Skipped where the other engine is not installed.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <fmt/format.h>
#include <immintrin.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/files.h"
#include "figure.h"
#include "packer/figure/crowd_model.h"
#include "support/engine/temp_folder.h"
#include "support/engine/wait_until.h"

namespace tolvane::bench {
namespace {

using namespace std::chrono_literals;

constexpr int kShortRun = 300;
constexpr int kLongRun = 1'300;
/// Short and long runs of each side.
constexpr int kPairs = 4;
constexpr int kCrowd = 200;
/// What each side must have animated a frame: the crowd's bones.
constexpr int kCrowdBones = kCrowd * packer::kCrowdBones;
constexpr const char* kPeer = "/usr/bin/godot3-server";
/// Both sides run on the real clock and sleep to this many frames a second, as the client does on its own.
/// A frame that follows a sleep costs more CPU on a virtual machine (the peer's frame by about 70% when it
/// sleeps, for the same instructions), so a side that ran flat out would be measured on warmer cores. The
/// client cannot run flat out here: the sample's servers, and with them the fight, keep the real clock.
constexpr const char* kPeerFrameRate = "60";
/// The end of a log that an error quotes.
constexpr std::size_t kLogTail = 400;
/// How long the cores are watched for the quietest one.
constexpr auto kCoreWatch = 200ms;
/// The measured processes' niceness: the highest priority, so that other work on the machine seldom takes
/// their core from them in mid-run. Where raising it is not allowed they run at the bench's own.
constexpr int kMeasuredNiceness = -20;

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

/// The idle time of each core so far, in the kernel's ticks; empty where that cannot be read.
std::vector<long long> IdleTicks() {
    std::ifstream stat("/proc/stat");
    std::vector<long long> idle;
    std::string line;
    while (std::getline(stat, line)) {
        // "cpuN user nice system idle ...", after the line of all of them.
        if (line.rfind("cpu", 0) != 0 || line.size() < 4 || line[3] == ' ') {
            continue;
        }
        std::istringstream fields(line.substr(3));
        std::size_t core = 0;
        long long user = 0;
        long long nice = 0;
        long long system = 0;
        long long ticks = 0;
        fields >> core >> user >> nice >> system >> ticks;
        idle.resize(std::max(idle.size(), core + 1), -1);
        idle[core] = ticks;
    }
    return idle;
}

/// Of the cores that this process may use, the one that was idle the longest while it watched.
int QuietestCore() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    const std::vector<long long> before = IdleTicks();
    std::this_thread::sleep_for(kCoreWatch);
    const std::vector<long long> after = IdleTicks();
    int quietest = -1;
    long long most_idle = -1;
    for (std::size_t core = 0; core < std::min(before.size(), after.size()); ++core) {
        const long long idle = after[core] - before[core];
        if (CPU_ISSET(core, &allowed) && before[core] >= 0 && idle > most_idle) {
            quietest = static_cast<int>(core);
            most_idle = idle;
        }
    }
    if (quietest < 0) {
        quietest = std::max(sched_getcpu(), 0);
    }
    return quietest;
}

/// A child process of the bench, stopped by `signal` and waited for when this goes.
class Child {
public:
    Child(pid_t pid, int signal) : m_pid(pid), m_signal(signal) {}
    ~Child() {
        if (m_pid > 0) {
            kill(m_pid, m_signal);
            waitpid(m_pid, nullptr, 0);
        }
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_pid > 0; }

private:
    const pid_t m_pid;
    const int m_signal;
};

/// Keeps a core from idling while it lasts: a process of the lowest priority there is (`SCHED_IDLE`), pinned
/// to the core, that spins without touching memory. Both sides sleep between frames, and a core that idles
/// through a sleep is lent to the machine's other work (on a virtual machine, to the host's), which takes the
/// core's caches with it: the frame after the sleep costs more by how much other work ran in the meantime.
/// Kept busy, the core stays the measured process's, which takes it from the keeper the moment it wakes; the
/// keeper's own CPU is no part of the side's. Without the lowest priority it does not spin at all.
class CoreKeeper {
public:
    explicit CoreKeeper(int core) : m_spinner(Spin(core), SIGKILL) {}

private:
    /// The spinner's process id in the bench, or -1.
    static pid_t Spin(int core) {
        const pid_t bench = getpid();
        const pid_t spinner = fork();
        if (spinner == 0) {
            // It ends with the bench, however the bench ends.
            if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != bench) {
                _exit(0);
            }
            // Only calls that are safe between fork and exec, and no memory touched after them.
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(core, &set);
            const sched_param lowest{.sched_priority = 0};
            if (sched_setaffinity(0, sizeof set, &set) != 0 ||
                sched_setscheduler(0, SCHED_IDLE, &lowest) != 0) {
                _exit(0);
            }
            for (;;) {
                _mm_pause();
            }
        }
        return spinner;
    }

    const Child m_spinner;
};

/// The cores that a process may run on: only `core`, or with `excluded` all that the bench may use but it.
struct Cores {
    int core = -1;
    bool excluded = false;
};

/// Starts `arguments` in the folder of `log`, with its output there in place of an earlier run's, on `cores`.
/// The process id, or -1.
pid_t Start(const std::vector<std::string>& arguments, const engine::Path& log, Cores cores) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const std::string log_path = log.string();
    // The other engine writes logs of its own into the folder that it starts in.
    const std::string folder = log.parent_path().string();
    cpu_set_t set;
    CPU_ZERO(&set);
    if (cores.excluded) {
        sched_getaffinity(0, sizeof set, &set);
        CPU_CLR(cores.core, &set);
    } else {
        CPU_SET(cores.core, &set);
    }
    // A bench allowed on no other core leaves the servers beside the client.
    const bool pins = CPU_COUNT(&set) > 0;
    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        if (pins) {
            sched_setaffinity(0, sizeof set, &set);
        }
        if (!cores.excluded) {
            setpriority(PRIO_PROCESS, 0, kMeasuredNiceness);
        }
        if (chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        const int output = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

/// What a run printed of its work: the pairs of the line that starts with "work:", by name.
using Work = std::map<std::string, double>;

/// The work of the last line of `log` that starts with "work:"; empty when there is none.
Work ReadWork(const engine::Path& log) {
    std::ifstream file(log);
    std::string line;
    std::string last;
    while (std::getline(file, line)) {
        if (line.rfind("work:", 0) == 0) {
            last = line.substr(5);
        }
    }
    Work work;
    std::istringstream pairs(last);
    std::string name;
    double value = 0;
    while (pairs >> name >> value) {
        work[name] = value;
    }
    return work;
}

/// One run of a side: the CPU seconds that it spent, or a negative number with the reason in `error`, and
/// the work that it printed.
struct Outcome {
    double cpu = -1;
    Work work;
};

/// Runs `arguments` to its end, pinned to `core`.
Outcome RunOnCore(const std::vector<std::string>& arguments, const engine::Path& log, int core,
                  std::string& error) {
    const pid_t child = Start(arguments, log, {.core = core});
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        error = arguments.front() + " failed: " + Tail(log);
        return {};
    }
    Outcome run{.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime), .work = ReadWork(log)};
    if (run.work.empty()) {
        error = arguments.front() + " printed no work: " + Tail(log);
        return {};
    }
    return run;
}

/// The folder that the bench was built in, with the client, the sample's server and the packed sample.
engine::Path BuildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

/// One side of the figure: runs of a given number of frames on a given core.
class Side {
public:
    virtual ~Side() = default;
    /// A run, whose CPU is negative with the reason in `error` when it failed.
    virtual Outcome Run(int frames, int core, std::string& error) = 0;
};

/// The sample's servers with a crowd, in a process of their own on free ports, kept off the measured core:
/// their CPU is not the client's.
class SampleServer {
public:
    SampleServer(const support::TempFolder& folder, int measured_core, std::string& error)
        : m_process(StartServer(folder, measured_core), SIGTERM) {
        const engine::Path ports = folder / "ports";
        if (!m_process.Started() || !support::WaitUntil([&] { return engine::FileExists(ports); })) {
            error = "the sample's server did not start: " + Tail(folder / "server.log");
            return;
        }
        std::ifstream(ports) >> m_http_port >> m_game_port;
    }

    bool Listens() const { return m_game_port > 0; }
    int HttpPort() const { return m_http_port; }
    int GamePort() const { return m_game_port; }

private:
    /// The server's process id, or -1; it writes its ports into the folder's "ports".
    static pid_t StartServer(const support::TempFolder& folder, int measured_core) {
        const engine::Path build = BuildFolder();
        return Start(
            {(build / "tolvane-sample-server").string(), "--content", (build / "sample/content").string(),
             "--ports-file", (folder / "ports").string(), "--crowd", std::to_string(kCrowd)},
            folder / "server.log", {.core = measured_core, .excluded = true});
    }

    const Child m_process;
    int m_http_port = 0;
    int m_game_port = 0;
};

/// The headless client plays the sample into the crowd's fight, for `frames` frames after the figure's walk
/// has started it.
class SampleCrowd final : public Side {
public:
    /// The first run installs and patches, and is not counted.
    SampleCrowd(int core, std::string& error) : m_server(m_folder, core, error) {
        if (m_server.Listens() && Run(1, core, error).cpu < 0) {
            m_installed = false;
        }
    }

    bool IsReady() const { return m_server.Listens() && m_installed; }

    Outcome Run(int frames, int core, std::string& error) override {
        const engine::Path build = BuildFolder();
        m_folder.Write(
            "player/AppConfig.json",
            "sample.contentURL:http://127.0.0.1:" + std::to_string(m_server.HttpPort()) +
                "\nsample.gameHost:127.0.0.1\nsample.gamePort:" + std::to_string(m_server.GamePort()) +
                "\nsample.autoLogin:true\nsample.retries:0\nsample.walkByTap:true\nsample.crowdFrames:" +
                std::to_string(frames) + "\n");
        return RunOnCore({(build / "tolvane").string(), "--package", (build / "sample/package").string(),
                          "--data", (m_folder / "player").string(), "--headless", "--draw-nowhere",
                          "--count-work", "--fail-on-error"},
                         m_folder / "client.log", core, error);
    }

private:
    const support::TempFolder m_folder;
    const SampleServer m_server;
    bool m_installed = true;
};

/// The other engine animates and moves its crowd for `frames` frames.
class PeerCrowd final : public Side {
public:
    Outcome Run(int frames, int core, std::string& error) override {
        return RunOnCore({kPeer, "-s", TOLVANE_PEER_SCRIPT, "--frames=" + std::to_string(frames),
                          std::string("--target-fps=") + kPeerFrameRate},
                         m_folder / "peer.log", core, error);
    }

private:
    const support::TempFolder m_folder;
};

enum SideIndex { kOurs, kTheirs, kSides };

double Count(const Work& work, const std::string& name) {
    const auto found = work.find(name);
    return found != work.end() ? found->second : 0;
}

/// The fastest short and long runs of one side.
struct Fastest {
    Outcome short_run{.cpu = std::numeric_limits<double>::infinity()};
    Outcome long_run{.cpu = std::numeric_limits<double>::infinity()};

    void Keep(int frames, const Outcome& run) {
        Outcome& kept = frames == kShortRun ? short_run : long_run;
        if (run.cpu < kept.cpu) {
            kept = run;
        }
    }

    /// The frames that the long run had beyond the short one, as the two counted them. The client's start-up
    /// and the crowd's arrival do not take the same frames in every run, so that these are a few more or
    /// fewer than the frames of the fight that the runs were asked for; a side that counts none is taken at
    /// its word.
    double Frames() const {
        const double counted = Count(long_run.work, "frames") - Count(short_run.work, "frames");
        return counted > 0 ? counted : kLongRun - kShortRun;
    }

    /// A frame's CPU seconds, negative when the long run took less than the short one.
    double Difference() const { return (long_run.cpu - short_run.cpu) / Frames(); }

    /// A frame's CPU seconds, or a negative number with the reason in `error`.
    double Frame(std::string& error) const {
        if (long_run.cpu <= short_run.cpu) {
            error = "the long run took no more CPU than the short one";
            return -1;
        }
        return Difference();
    }

    /// A frame's share of a count that the runs add up, taken as the CPU is.
    double AFrame(const std::string& name) const {
        return (Count(long_run.work, name) - Count(short_run.work, name)) / Frames();
    }
};

/// A frame's CPU seconds of each side from one round, with what both did and the spread of the pairs, or an
/// error for both.
struct Round {
    double frame[kSides] = {};
    std::string work;
    double lowest = 0;
    double highest = 0;
    std::string error;
};

/// What the client did a frame, or an error when it did less than the crowd's animation and palettes.
std::string OurWork(const Fastest& ours, std::string& error) {
    const double poses = ours.AFrame("poses");
    const double bones = ours.AFrame("bones");
    const double palettes = ours.AFrame("palettes");
    const double palette_bones = ours.AFrame("palette_bones");
    const double particle_steps = ours.AFrame("particle_steps");
    const std::string work = fmt::format(
        "client a frame: {:.0f} bodies posed, {:.0f} bones, {:.0f} tracks, {:.0f} keys, {:.0f} palettes of "
        "{:.0f} bones, {:.0f} particle systems stepped, {:.0f} particles",
        poses, bones, ours.AFrame("tracks"), ours.AFrame("keys"), palettes, palette_bones, particle_steps,
        ours.AFrame("particles"));
    if (poses < kCrowd || bones < kCrowdBones || palettes < kCrowd || palette_bones < kCrowdBones) {
        error =
            fmt::format("the client did not pose and build palettes for {0} bodies of {1} bones a frame: {2}",
                        kCrowd, packer::kCrowdBones, work);
    } else if (particle_steps <= 0) {
        error = "the client simulated no particles: " + work;
    }
    return work;
}

/// What the peer did a frame, or an error when it did not animate every bone of its crowd.
std::string TheirWork(const Fastest& theirs, std::string& error) {
    const Work& work = theirs.long_run.work;
    const std::string text = fmt::format(
        "peer a frame: {:.0f} bodies posed, {:.0f} bones, {:.0f} tracks, {:.0f} keys, no palettes; "
        "{:.0f} world transforms changed in its last frame",
        Count(work, "creatures"), Count(work, "bones"), Count(work, "tracks"), Count(work, "keys"),
        Count(work, "moved"));
    for (const Work* run : {&theirs.short_run.work, &work}) {
        if (Count(*run, "creatures") != kCrowd || Count(*run, "bones") != kCrowdBones ||
            Count(*run, "moved") != kCrowdBones) {
            error = fmt::format("the peer did not animate its {0} x {1} bones: {2}", kCrowd,
                                packer::kCrowdBones, text);
        }
    }
    return text;
}

/// A round of both sides, on the core that was quietest when it began.
class Pairs {
public:
    Pairs() : m_core(QuietestCore()), m_keeper(m_core), m_ours(m_core, m_error) {}

    Round Run() {
        Round round;
        if (!m_ours.IsReady()) {
            round.error = m_error;
            return round;
        }
        Side* const sides[kSides] = {&m_ours, &m_theirs};
        Fastest fastest[kSides];
        // Each pair's own runs of each side, for the spread.
        Fastest paired[kPairs][kSides];
        for (int pair = 0; pair < kPairs; ++pair) {
            // Each pair swaps which side goes first and which length, so that a slow drift of the machine's
            // load favours neither.
            const bool swapped = pair % 2 == 1;
            for (const int frames :
                 swapped ? std::vector{kLongRun, kShortRun} : std::vector{kShortRun, kLongRun}) {
                for (const int side : swapped ? std::vector{kTheirs, kOurs} : std::vector{kOurs, kTheirs}) {
                    const Outcome run = sides[side]->Run(frames, m_core, round.error);
                    if (run.cpu < 0) {
                        return round;
                    }
                    fastest[side].Keep(frames, run);
                    paired[pair][side].Keep(frames, run);
                }
            }
        }
        for (const int side : {kOurs, kTheirs}) {
            round.frame[side] = fastest[side].Frame(round.error);
            if (round.frame[side] < 0) {
                return round;
            }
        }
        round.work = OurWork(fastest[kOurs], round.error) + "\ncrowd-vs-peer " +
                     TheirWork(fastest[kTheirs], round.error);
        round.lowest = std::numeric_limits<double>::infinity();
        round.highest = -round.lowest;
        for (const auto& pair : paired) {
            const double ratio = pair[kOurs].Difference() / pair[kTheirs].Difference();
            round.lowest = std::min(round.lowest, ratio);
            round.highest = std::max(round.highest, ratio);
        }
        return round;
    }

private:
    const int m_core;
    const CoreKeeper m_keeper;
    std::string m_error;
    SampleCrowd m_ours;
    PeerCrowd m_theirs;
};

/// Prints both sides' work and the spread of the pairs, once.
Round RunRound() {
    const engine::Path build = BuildFolder();
    if (!engine::FileExists(build / "tolvane") ||
        !engine::FileExists(build / "sample/package/AppConfig.json")) {
        return {.error = "the client and the packed sample are not built beside the bench"};
    }
    Round round = Pairs().Run();
    if (round.error.empty()) {
        RecordSpread(round.lowest, round.highest);
        std::printf(
            "crowd-vs-peer %s\ncrowd-vs-peer CPU a frame: client %.2f ms, peer %.2f ms; spread of the pairs: "
            "%.3f to %.3f\n",
            round.work.c_str(), round.frame[kOurs] * 1e3, round.frame[kTheirs] * 1e3, round.lowest,
            round.highest);
        std::fflush(stdout);
    }
    return round;
}

/// Both sides come from one round, which the bench's repetitions share: the fastest runs of all its pairs
/// make a better figure than the fastest of several rounds of fewer pairs, where a disturbed short run gives
/// a frame that is too cheap.
void MeasureFrame(benchmark::State& state, SideIndex side) {
    static const Round round = RunRound();
    for (auto _ : state) {
        if (!round.error.empty()) {
            state.SkipWithError(round.error.c_str());
            return;
        }
        state.SetIterationTime(round.frame[side]);
    }
}

void SampleFrame(benchmark::State& state) {
    MeasureFrame(state, kOurs);
}

void PeerFrame(benchmark::State& state) {
    MeasureFrame(state, kTheirs);
}

void OnceByManualTime(benchmark::internal::Benchmark* registered) {
    registered->Iterations(1)->Unit(benchmark::kMillisecond);
    ManualTime(registered);
}

}  // namespace

TOLVANE_FIGURE("crowd-vs-peer", 1, SampleFrame, PeerFrame, OnceByManualTime, PeerMissing);

}  // namespace tolvane::bench

// Runs every figure and prints one line for each, "name ratio limit spread low high", and exits 1 when a
// ratio is over its limit or a figure could not be measured. A figure is read once: its subject and its
// baseline run in several rounds that take turns, each side's time is the median of its rounds, and the
// spread is the lowest and the highest ratio of a single round, or what the figure recorded of its own pairs
// (RecordSpread). Nothing is measured twice. A side's time is the CPU time of the whole process, all its
// threads, per iteration: on a busy machine the time that a side waits for a core is not its cost, and would
// weigh on whichever side it happened to. A figure whose work waits on a disk or another process reads the
// wall clock instead (WallClock, ManualTime). Each figure runs in a process of its own when several are
// chosen, so that the world one figure leaves standing (its creatures, pools, trees) weighs on no later one.
// Options: --filter=SUBSTRING runs only the figures whose names contain it; --rounds=N (default 5) sets the
// rounds; --verbose prints Google Benchmark's own table too, and the system's informational log lines, which
// otherwise stay out from between the figures (its warnings and errors are always shown). Other
// --benchmark_* options go to Google Benchmark.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/huge_pages.h"
#include "engine/base/log_console.h"
#include "figure.h"
#include "reading.h"

namespace tolvane::bench {
namespace {

std::vector<Figure>& Figures() {
    static std::vector<Figure> figures;
    return figures;
}

/// Where RecordWork writes: the run that is going on, or none.
std::optional<Work>* g_recording = nullptr;
/// What RecordSpread recorded in this process, the figure's, or nothing.
std::optional<Spread> g_spread;

/// Set by WallClock and ManualTime while a figure's registrations are configured.
bool g_wall_clock = false;

/// Fills each run's time, or its error, from Google Benchmark's reports, and forwards them to the console
/// when asked to.
class Collector : public benchmark::BenchmarkReporter {
public:
    Collector(benchmark::BenchmarkReporter* console, std::map<std::string, SideRun*> runs, bool wall_clock)
        : m_console(console), m_runs(std::move(runs)), m_wall_clock(wall_clock) {}

    bool ReportContext(const Context& context) override {
        return !m_console || m_console->ReportContext(context);
    }

    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& reports) override {
        if (m_console) {
            m_console->ReportRuns(reports);
        }
        for (const auto& report : reports) {
            const auto found = m_runs.find(report.run_name.function_name);
            if (report.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration || found == m_runs.end()) {
                continue;
            }
            SideRun& run = *found->second;
            if (report.error_occurred) {
                run.error = report.error_message;
            } else if (report.iterations > 0) {
                const double seconds =
                    m_wall_clock ? report.real_accumulated_time : report.cpu_accumulated_time;
                run.seconds = seconds / static_cast<double>(report.iterations);
            }
        }
    }

    void Finalize() override {
        if (m_console) {
            m_console->Finalize();
        }
    }

private:
    benchmark::BenchmarkReporter* m_console;
    std::map<std::string, SideRun*> m_runs;
    bool m_wall_clock;
};

// What Measure answers, and a figure's process exits with.
constexpr int kHeld = 0;
constexpr int kFailed = 1;

/// Measures one figure and prints its line: kHeld when its ratio is within its limit, kFailed when it is over
/// or could not be measured.
int Measure(const Figure& figure, int rounds, bool verbose, std::vector<char*> passed) {
    if (const char* missing = figure.unavailable ? figure.unavailable() : nullptr) {
        std::printf("%s skipped: %s\n", figure.name, missing);
        return kHeld;
    }
    g_wall_clock = false;
    Rounds runs;
    runs.subject.resize(rounds);
    runs.baseline.resize(rounds);
    runs.fixed.resize(figure.fixed ? rounds : 0);
    std::map<std::string, SideRun*> by_name;
    for (int round = 0; round < rounds; ++round) {
        // The sides swap places every round, so that a slow drift of the machine's load favours neither.
        std::vector<std::pair<SideRun*, Body>> order = {{&runs.subject[round], figure.subject},
                                                        {&runs.baseline[round], figure.baseline}};
        if (round % 2 == 1) {
            std::swap(order[0], order[1]);
        }
        if (figure.fixed) {
            order.emplace(order.begin() + 1, &runs.fixed[round], figure.fixed);
        }
        for (auto [run, body] : order) {
            run->side = run == &runs.subject[round]    ? "subject"
                        : run == &runs.baseline[round] ? "baseline"
                                                       : "fixed cost";
            run->round = round;
            const std::string name =
                std::string(figure.name) + "/" + run->side + "/" + std::to_string(round + 1);
            auto* registered =
                benchmark::RegisterBenchmark(name.c_str(), [run, body](benchmark::State& state) {
                    // Every call is a run of its own as Google Benchmark finds the iterations: the last one's
                    // record is the reported run's.
                    run->work.reset();
                    g_recording = &run->work;
                    body(state);
                    g_recording = nullptr;
                });
            registered->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
            if (figure.configure) {
                figure.configure(registered);
            }
            by_name[name] = run;
        }
    }

    int passed_count = static_cast<int>(passed.size());
    benchmark::Initialize(&passed_count, passed.data());
    benchmark::ConsoleReporter console;
    Collector collector(verbose ? &console : nullptr, by_name, g_wall_clock);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    runs.pairs = g_spread;
    const Reading reading = Read(runs, figure.per_unit);
    if (figure.fixed && reading.fixed > 0) {
        std::printf("%s fixed cost %.3f us, taken off both sides\n", figure.name, reading.fixed * 1e6);
    }
    if (!reading.fault.empty()) {
        std::printf("%s failed: %s\n", figure.name, reading.fault.c_str());
        return kFailed;
    }
    std::printf("%s %.3f %g spread %.3f %.3f", figure.name, reading.ratio, figure.limit, reading.lowest,
                reading.highest);
    if (const std::optional<Work>& work = runs.subject.front().work) {
        if (figure.per_unit) {
            std::printf(" work %llu %llu", static_cast<unsigned long long>(work->count),
                        static_cast<unsigned long long>(runs.baseline.front().work->count));
        } else {
            std::printf(" work %llu", static_cast<unsigned long long>(work->count));
        }
    }
    std::printf("\n");
    return reading.ratio > figure.limit ? kFailed : kHeld;
}

/// Measures the figure in a child process and answers what Measure answered there.
int MeasureApart(const Figure& figure, int rounds, bool verbose, const std::vector<char*>& passed) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return kFailed;
    }
    if (child == 0) {
        const int measured = Measure(figure, rounds, verbose, passed);
        std::fflush(stdout);
        _exit(measured);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        std::printf("%s failed: its process ended abnormally\n", figure.name);
        return kFailed;
    }
    return WEXITSTATUS(status);
}

}  // namespace

bool AddFigure(const Figure& figure) {
    Figures().push_back(figure);
    return true;
}

void WallClock(benchmark::internal::Benchmark* registered) {
    registered->UseRealTime();
    g_wall_clock = true;
}

void ManualTime(benchmark::internal::Benchmark* registered) {
    registered->UseManualTime();
    g_wall_clock = true;
}

void RecordSpread(double lowest, double highest) {
    g_spread = Spread{lowest, highest};
}

void RecordWork(std::uint64_t count, std::uint64_t checksum) {
    if (g_recording) {
        *g_recording = Work{count, checksum};
    }
}

int Run(int argc, char** argv) {
    std::string filter;
    int rounds = 5;
    bool verbose = false;
    std::vector<char*> passed{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--filter=", 9) == 0) {
            filter = argv[i] + 9;
        } else if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, static_cast<int>(std::strtol(argv[i] + 9, nullptr, 10)));
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--list") == 0) {
            for (const Figure& figure : Figures()) {
                std::printf("%s %g\n", figure.name, figure.limit);
            }
            return 0;
        } else if (std::strncmp(argv[i], "--benchmark_", 12) == 0) {
            passed.push_back(argv[i]);
        } else {
            std::fprintf(stderr, "unknown option %s; try --filter=NAME, --rounds=N, --verbose, --list\n",
                         argv[i]);
            return 2;
        }
    }

    engine::SetConsoleLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    std::vector<const Figure*> chosen;
    for (const Figure& figure : Figures()) {
        if (filter.empty() || std::strstr(figure.name, filter.c_str())) {
            chosen.push_back(&figure);
        }
    }
    if (chosen.empty()) {
        std::fprintf(stderr, "no figure matches \"%s\"\n", filter.c_str());
        return 2;
    }
    if (chosen.size() == 1) {
        return Measure(*chosen.front(), rounds, verbose, passed) == kHeld ? 0 : 1;
    }
    int result = 0;
    for (const Figure* figure : chosen) {
        if (MeasureApart(*figure, rounds, verbose, passed) != kHeld) {
            result = 1;
        }
    }
    return result;
}

}  // namespace tolvane::bench

int main(int argc, char** argv) {
    // As the client runs.
    engine::StartWithHugePages(argv);
    return tolvane::bench::Run(argc, argv);
}

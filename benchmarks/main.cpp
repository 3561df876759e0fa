// Runs every figure, subject then baseline, prints "name ratio limit" for each and exits 1 when any ratio is
// over its limit. Each figure runs in a process of its own when several are chosen, so that the world one
// figure leaves standing (its creatures, pools, trees) weighs on no later one. A figure that is over its
// limit then is measured once more, in a fresh process, and only that second measurement counts: a few
// seconds in which other work on the machine slows one side more than the other should not fail the run,
// while a figure that is truly over fails both. Alone, with --filter, a figure is measured once. Options:
// --filter=SUBSTRING runs only the figures whose names contain it; --repetitions=N (default 3) keeps the
// fastest of N runs of each side; --verbose prints Google Benchmark's own table too. Other --benchmark_*
// options go to Google Benchmark.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "figure.h"

namespace tolvane::bench {
namespace {

std::vector<Figure>& Figures() {
    static std::vector<Figure> figures;
    return figures;
}

// Keeps the fastest adjusted real time of each benchmark, and forwards to the console when asked to.
class Collector : public benchmark::BenchmarkReporter {
public:
    explicit Collector(benchmark::BenchmarkReporter* console) : console_(console) {}

    bool ReportContext(const Context& context) override {
        return !console_ || console_->ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        if (console_) {
            console_->ReportRuns(runs);
        }
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            std::string name = run.run_name.function_name;
            if (run.error_occurred) {
                errors_[name] = run.error_message;
                continue;
            }
            auto [entry, added] = fastest_.try_emplace(name, run.GetAdjustedRealTime());
            if (!added) {
                entry->second = std::min(entry->second, run.GetAdjustedRealTime());
            }
        }
    }

    void Finalize() override {
        if (console_) {
            console_->Finalize();
        }
    }

    // The fastest time of a benchmark, or a negative number with the reason in `error`.
    double Fastest(const std::string& name, std::string& error) const {
        if (auto failed = errors_.find(name); failed != errors_.end()) {
            error = failed->second;
            return -1;
        }
        auto found = fastest_.find(name);
        if (found == fastest_.end()) {
            error = "did not run";
            return -1;
        }
        return found->second;
    }

private:
    benchmark::BenchmarkReporter* console_;
    std::map<std::string, double> fastest_;
    std::map<std::string, std::string> errors_;
};

// What Measure answers, and a figure's process exits with.
constexpr int kHeld = 0;
constexpr int kFailed = 1;
constexpr int kOver = 3;

// Measures one figure and prints its line: kHeld when its ratio is within its limit, kOver when it is over,
// kFailed when it could not be measured.
int Measure(const Figure& figure, int repetitions, bool verbose, std::vector<char*> passed) {
    if (const char* missing = figure.unavailable ? figure.unavailable() : nullptr) {
        std::printf("%s skipped: %s\n", figure.name, missing);
        return kHeld;
    }
    // Each side runs `repetitions` times, alternating with the other, so that a passing disturbance of the
    // machine hits both alike; the fastest run of each side counts.
    for (int round = 0; round < repetitions; ++round) {
        for (auto [side, body] :
             {std::pair{"subject", figure.subject}, std::pair{"baseline", figure.baseline}}) {
            auto* registered =
                benchmark::RegisterBenchmark((std::string(figure.name) + "/" + side).c_str(), body);
            registered->Unit(benchmark::kMicrosecond);
            if (figure.configure) {
                figure.configure(registered);
            }
        }
    }

    int passedCount = static_cast<int>(passed.size());
    benchmark::Initialize(&passedCount, passed.data());
    benchmark::ConsoleReporter console;
    Collector collector(verbose ? &console : nullptr);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::string error;
    double subject = collector.Fastest(std::string(figure.name) + "/subject", error);
    double baseline = subject < 0 ? -1 : collector.Fastest(std::string(figure.name) + "/baseline", error);
    if (subject < 0 || baseline <= 0) {
        std::printf("%s failed: %s\n", figure.name, error.empty() ? "no time measured" : error.c_str());
        return kFailed;
    }
    double ratio = subject / baseline;
    std::printf("%s %.3f %g\n", figure.name, ratio, figure.limit);
    return ratio > figure.limit ? kOver : kHeld;
}

// Measures the figure in a child process and answers what Measure answered there.
int MeasureApart(const Figure& figure, int repetitions, bool verbose, const std::vector<char*>& passed) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return kFailed;
    }
    if (child == 0) {
        const int measured = Measure(figure, repetitions, verbose, passed);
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

int Run(int argc, char** argv) {
    std::string filter;
    int repetitions = 3;
    bool verbose = false;
    std::vector<char*> passed{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--filter=", 9) == 0) {
            filter = argv[i] + 9;
        } else if (std::strncmp(argv[i], "--repetitions=", 14) == 0) {
            repetitions = std::max(1, static_cast<int>(std::strtol(argv[i] + 14, nullptr, 10)));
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
            std::fprintf(stderr, "unknown option %s; try --filter=NAME, --repetitions=N, --verbose, --list\n",
                         argv[i]);
            return 2;
        }
    }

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
        return Measure(*chosen.front(), repetitions, verbose, passed) == kHeld ? 0 : 1;
    }
    int result = 0;
    for (const Figure* figure : chosen) {
        int measured = MeasureApart(*figure, repetitions, verbose, passed);
        if (measured == kOver) {
            std::printf("%s is over its limit; measuring it again\n", figure->name);
            measured = MeasureApart(*figure, repetitions, verbose, passed);
        }
        if (measured != kHeld) {
            result = 1;
        }
    }
    return result;
}

}  // namespace tolvane::bench

int main(int argc, char** argv) {
    return tolvane::bench::Run(argc, argv);
}

#pragma once

// A figure measures one piece of the system's work against a baseline: the plain, good way of doing the same
// work by hand. Both run in the same process, one after the other, and the figure is the ratio of their
// times.
// `./bench` fails when a ratio is over its limit.

#include <benchmark/benchmark.h>

namespace tolvane::bench {

using Body = void (*)(benchmark::State&);

struct Figure {
    const char* name;  // as printed, e.g. "frame-step"
    double limit;      // the highest acceptable ratio of subject to baseline
    Body subject;      // the system's way
    Body baseline;     // the plain way
    // Optional: adjusts both registrations (iterations, time unit, use of manual time...).
    void (*configure)(benchmark::internal::Benchmark*) = nullptr;
    // Optional: why the figure cannot be measured on this machine, or null when it can. It is then skipped
    // with that line, and fails nothing.
    const char* (*unavailable)() = nullptr;
};

// Called from static initialisers through TOLVANE_FIGURE; returns true so that it can initialise a constant.
bool AddFigure(const Figure& figure);

}  // namespace tolvane::bench

#define TOLVANE_FIGURE_JOIN2(a, b) a##b
#define TOLVANE_FIGURE_JOIN(a, b) TOLVANE_FIGURE_JOIN2(a, b)

// TOLVANE_FIGURE("name", limit, subject, baseline[, configure[, unavailable]])
#define TOLVANE_FIGURE(...)                                                     \
    [[maybe_unused]] static const bool TOLVANE_FIGURE_JOIN(figure_, __LINE__) = \
        ::tolvane::bench::AddFigure({__VA_ARGS__})

#pragma once

// A figure measures one piece of the system's work against a baseline: the plain, good way of doing the same
// work by hand. Both run in the same process, in rounds that take turns, and the figure is the ratio of the
// two sides' median CPU times. `./bench` fails when a ratio is over its limit, and when the two sides did not
// do the same work.

#include <bit>
#include <cstdint>

#include <benchmark/benchmark.h>

namespace tolvane::bench {

using Body = void (*)(benchmark::State&);

struct Figure {
    const char* name;  // as printed, e.g. "frame-step"
    double limit;      // the highest acceptable ratio of subject to baseline
    Body subject;      // the system's way
    Body baseline;     // the plain way
    // Optional: adjusts every registration of the sides (iterations, time unit, use of manual time...).
    void (*configure)(benchmark::internal::Benchmark*) = nullptr;
    // Optional: why the figure cannot be measured on this machine, or null when it can. It is then skipped
    // with that line, and fails nothing.
    const char* (*unavailable)() = nullptr;
    // Optional: a cost that both sides pay alike and that the figure leaves out, such as an empty frame's.
    // It is measured in every round beside them, taken off both sides' times and printed on a line of its
    // own.
    Body fixed = nullptr;
    // When true, the sides do different amounts of one kind of work (a frame of 400 creatures, a frame of
    // 50), and each side's time, less the fixed cost, is divided by the count of work it records.
    bool per_unit = false;
};

/// For a figure's `configure`: the sides are timed by the wall clock, not by the process's CPU time, for work
/// that waits on a disk or on another process.
void WallClock(benchmark::internal::Benchmark* registered);
/// For a figure's `configure`: the sides give their own times with State::SetIterationTime.
void ManualTime(benchmark::internal::Benchmark* registered);

// Called from static initialisers through TOLVANE_FIGURE; returns true so that it can initialise a constant.
bool AddFigure(const Figure& figure);

/// Records what the running side did in one iteration: a count of what it produced (hits found, creatures
/// moved, messages applied) and a checksum of the values themselves, or 0 where a count says it all. The last
/// record of a run counts. When a figure's sides record work, the harness fails the figure unless every run
/// of both sides recorded the same; a side that records nothing while the other does fails it too.
void RecordWork(std::uint64_t count, std::uint64_t checksum = 0);

/// For a figure whose rounds are taken inside one measurement, as pairs that the harness does not see: the
/// lowest and the highest ratio of those pairs, which the figure's line then gives as its spread in place
/// of the harness's rounds, which all report the one measurement.
void RecordSpread(double lowest, double highest);

/// An order-dependent checksum of values, for RecordWork.
class Checksum {
public:
    Checksum& Add(std::uint64_t value) {
        // FNV-1a over the value's eight bytes.
        for (int shift = 0; shift < 64; shift += 8) {
            m_hash = (m_hash ^ ((value >> shift) & 0xff)) * 0x100000001b3ull;
        }
        return *this;
    }
    Checksum& Add(std::int64_t value) { return Add(static_cast<std::uint64_t>(value)); }
    Checksum& Add(int value) { return Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    Checksum& Add(std::uint32_t value) { return Add(std::uint64_t{value}); }
    /// A float as the bits of its value; two ways of computing it must round alike to agree.
    Checksum& Add(float value) { return Add(std::uint64_t{std::bit_cast<std::uint32_t>(value)}); }

    std::uint64_t Value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

}  // namespace tolvane::bench

#define TOLVANE_FIGURE_JOIN2(a, b) a##b
#define TOLVANE_FIGURE_JOIN(a, b) TOLVANE_FIGURE_JOIN2(a, b)

// TOLVANE_FIGURE("name", limit, subject, baseline[, configure[, unavailable[, fixed[, per_unit]]]])
#define TOLVANE_FIGURE(...)                                                     \
    [[maybe_unused]] static const bool TOLVANE_FIGURE_JOIN(figure_, __LINE__) = \
        ::tolvane::bench::AddFigure({__VA_ARGS__})

#pragma once

// How the rounds of a figure's two sides make one reading.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::bench {

/// What one run of one side recorded of its work.
struct Work {
    std::uint64_t count = 0;
    std::uint64_t checksum = 0;

    bool operator==(const Work&) const = default;
};

/// One run of one side in one round.
struct SideRun {
    std::string side;
    int round = 0;
    /// Per iteration, or negative when nothing was measured.
    double seconds = -1;
    std::string error;
    std::optional<Work> work;
};

/// The lowest and the highest ratio of the pairs that a figure took within one measurement of its own.
struct Spread {
    double lowest = 0;
    double highest = 0;
};

/// The sides' runs of every round, and those of the fixed cost when the figure has one.
struct Rounds {
    std::vector<SideRun> subject;
    std::vector<SideRun> baseline;
    std::vector<SideRun> fixed;
    /// Recorded by a figure whose rounds all report one measurement of its own pairs: the spread then.
    std::optional<Spread> pairs;
};

struct Reading {
    /// Empty when the rounds make a figure; else why not, and the numbers mean nothing.
    std::string fault;
    /// The subject's median over the baseline's.
    double ratio = 0;
    /// The lowest and the highest ratio of one round's subject and baseline.
    double lowest = 0;
    double highest = 0;
    /// The fixed cost's median, in seconds; 0 without one.
    double fixed = 0;
};

double Median(std::vector<double> values);

/// The reading of rounds in which both sides ran as often. Each side's time, less the fixed cost's median,
/// and per unit of its recorded work when `per_unit`, gives its median; the spread takes each round's own
/// fixed cost, unless the figure recorded its pairs' spread. A fault when a run failed, when the sides' work
/// differs (or, `per_unit`, is missing or none), or when a side costs no more than the fixed cost.
Reading Read(const Rounds& rounds, bool per_unit);

}  // namespace tolvane::bench

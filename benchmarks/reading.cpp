/*
 * Turns the timed runs of two sides into one ratio with a spread. Read asks Fault first, and what
 * Fault refuses is what the later steps could not bear: sides of unequal length, which share one
 * round index, and missing or zero work, which Cost divides by. The ratio then comes from each
 * side's own median, while the spread comes from ratios formed inside a round, unless the rounds
 * carry a spread already.
 */
#include "reading.h"

#include <algorithm>
#include <cstdio>

namespace tolvane::bench {
namespace {

/// The work of a run, as a fault names it.
std::string Described(const SideRun& run) {
    char text[160];
    // A long side name is cut so that the text fits with its terminator. The work is dereferenced
    // unchecked, so the run must have recorded some.
    std::snprintf(text, sizeof text, "the %s did %llu (checksum %016llx) in round %d", run.side.c_str(),
                  static_cast<unsigned long long>(run.work->count),
                  static_cast<unsigned long long>(run.work->checksum), run.round + 1);
    return text;
}

/// Why the runs cannot make a figure, or empty: a failed run, or work that differs between runs.
std::string Fault(const Rounds& rounds, bool per_unit) {
    const SideRun* recorded = nullptr;
    const SideRun* silent = nullptr;
    for (const std::vector<SideRun>* side : {&rounds.subject, &rounds.baseline, &rounds.fixed}) {
        for (const SideRun& run : *side) {
            if (!run.error.empty()) {
                return run.side + ": " + run.error;
            }
            if (run.seconds < 0) {
                return run.side + ": no time measured";
            }
            // Runs of the fixed cost must succeed and have a time, but their work is not compared.
            if (side == &rounds.fixed) {
                continue;
            }
            if (run.work && !recorded) {
                recorded = &run;
            } else if (!run.work && !silent) {
                silent = &run;
            }
        }
    }
    if (rounds.subject.empty() || rounds.subject.size() != rounds.baseline.size() ||
        (!rounds.fixed.empty() && rounds.fixed.size() != rounds.subject.size())) {
        return "the sides did not run as often";
    }
    // Past this check, a set `recorded` means that every subject and baseline run has work, which
    // the dereferences below rely on.
    if (recorded && silent) {
        return "the " + recorded->side + " recorded its work and the " + silent->side + " did not";
    }
    if (!recorded) {
        return per_unit ? "neither side recorded the work that its time is divided by" : "";
    }
    for (const std::vector<SideRun>* side : {&rounds.subject, &rounds.baseline}) {
        for (const SideRun& run : *side) {
            if (per_unit && run.work->count == 0) {
                return "the " + run.side + " did no work in round " + std::to_string(run.round + 1);
            }
            // Per unit the counts may differ, since each time is divided by its own; whole times
            // compare only when count and checksum both match the first recorded run.
            if (!per_unit && *run.work != *recorded->work) {
                return "the sides did different work: " + Described(*recorded) + ", " + Described(run);
            }
        }
    }
    return {};
}

/// A side's time in one round: less the fixed cost, and per unit of work when asked for.
double Cost(const SideRun& run, double fixed, bool per_unit) {
    const double less = run.seconds - fixed;
    return per_unit ? less / static_cast<double>(run.work->count) : less;
}

}  // namespace

// Sorts its own copy, so the caller's order by round survives. Needs at least one value; 4, 1, 3,
// 2 sort to 1, 2, 3, 4 and give (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Reading Read(const Rounds& rounds, bool per_unit) {
    Reading reading{.fault = Fault(rounds, per_unit)};
    if (!reading.fault.empty()) {
        return reading;
    }
    std::vector<double> fixed;
    for (const SideRun& run : rounds.fixed) {
        fixed.push_back(run.seconds);
    }
    reading.fixed = fixed.empty() ? 0 : Median(fixed);
    std::vector<double> subject;
    std::vector<double> baseline;
    std::vector<double> ratios;
    for (std::size_t round = 0; round < rounds.subject.size(); ++round) {
        const double round_fixed = fixed.empty() ? 0 : fixed[round];
        subject.push_back(Cost(rounds.subject[round], reading.fixed, per_unit));
        baseline.push_back(Cost(rounds.baseline[round], reading.fixed, per_unit));
        // Both sides lose the same round's fixed cost here, not the median: a subject of 5, a
        // baseline of 3 and a fixed cost of 1 give 4 / 2 = 2.
        ratios.push_back(Cost(rounds.subject[round], round_fixed, per_unit) /
                         Cost(rounds.baseline[round], round_fixed, per_unit));
    }
    const double subject_median = Median(subject);
    const double baseline_median = Median(baseline);
    if (subject_median <= 0 || baseline_median <= 0) {
        reading.fault = "a side costs no more than the fixed cost";
        return reading;
    }
    reading.ratio = subject_median / baseline_median;
    reading.lowest = rounds.pairs ? rounds.pairs->lowest : *std::ranges::min_element(ratios);
    reading.highest = rounds.pairs ? rounds.pairs->highest : *std::ranges::max_element(ratios);
    return reading;
}

}  // namespace tolvane::bench

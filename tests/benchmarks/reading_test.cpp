/*
 * Checks how Read turns the timed runs of a subject and a baseline into one ratio with a lowest
 * and a highest value. Runs builds the rounds of a side, and the flag passed to Read asks for time
 * per unit of work instead of plain time. Input that cannot be compared comes back as a text in
 * fault, so the tests that check figures first assert that it is empty.
 */
#include "reading.h"

#include <gtest/gtest.h>

namespace tolvane::bench {
namespace {

/// Runs of one side, one a round, with these times and, where given, this work.
std::vector<SideRun> Runs(const std::string& side, std::vector<double> seconds,
                          std::optional<Work> work = {}) {
    std::vector<SideRun> runs;
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        // The index serves as the round, so equal positions in two lists form a pair; all runs of
        // a side share the same work.
        runs.push_back({.side = side, .round = static_cast<int>(i), .seconds = seconds[i], .work = work});
    }
    return runs;
}

TEST(Reading, IsTheRatioOfTheMediansWithTheRoundsSpread) {
    // The subject's one slow round moves neither its median nor the baseline's.
    const Reading reading = Read(
        {.subject = Runs("subject", {2, 2.2, 9, 1.8, 2}), .baseline = Runs("baseline", {1, 1, 1, 0.9, 1.1})},
        false);
    ASSERT_EQ(reading.fault, "");
    // Sorted, the subject's times are 1.8, 2, 2, 2.2, 9 and the baseline's 0.9, 1, 1, 1, 1.1, so
    // the medians are 2 and 1.
    EXPECT_DOUBLE_EQ(reading.ratio, 2);
    // The spread comes from the rounds' own ratios, 2, 2.2, 9, 1.8 / 0.9 = 2 and 2 / 1.1, so the
    // slow round does show here.
    EXPECT_DOUBLE_EQ(reading.lowest, 2 / 1.1);
    EXPECT_DOUBLE_EQ(reading.highest, 9);
}

TEST(Reading, GivesTheFiguresOwnPairsSpreadWhenItRecordedOne) {
    // Every round reports the one measurement of the figure's own pairs.
    const Reading reading = Read({.subject = Runs("subject", {0.8, 0.8, 0.8}),
                                  .baseline = Runs("baseline", {1, 1, 1}),
                                  .pairs = Spread{.lowest = 0.6, .highest = 0.9}},
                                 false);
    ASSERT_EQ(reading.fault, "");
    EXPECT_DOUBLE_EQ(reading.ratio, 0.8);
    // The rounds alone would give 0.8 at both ends; the recorded pairs replace the spread but
    // leave the ratio to the medians.
    EXPECT_DOUBLE_EQ(reading.lowest, 0.6);
    EXPECT_DOUBLE_EQ(reading.highest, 0.9);
}

TEST(Reading, TakesTheFixedCostOffBothSidesBeforeDividingByTheWork) {
    // 400 creatures at 1 a creature and 50 at 1, each over a fixed 100: the same share.
    const Reading reading = Read({.subject = Runs("subject", {500, 500, 500}, Work{400}),
                                  .baseline = Runs("baseline", {150, 150, 150}, Work{50}),
                                  .fixed = Runs("fixed cost", {100, 100, 100})},
                                 true);
    ASSERT_EQ(reading.fault, "");
    // (500 - 100) / 400 and (150 - 100) / 50 are both 1. With the fixed cost left in, it would be
    // 1.25 against 3.
    EXPECT_DOUBLE_EQ(reading.ratio, 1);
    EXPECT_DOUBLE_EQ(reading.fixed, 100);
}

TEST(Reading, FailsWhenTheSidesDidNotDoTheSameWork) {
    // An empty fault means that Read must succeed. Work missing on both sides is accepted for
    // plain times, but not per unit, where there is nothing to divide by.
    const struct {
        const char* what;
        std::optional<Work> subject;
        std::optional<Work> baseline;
        bool per_unit;
        const char* fault;
    } cases[] = {
        {"the same", Work{3, 7}, Work{3, 7}, false, ""},
        {"no records", std::nullopt, std::nullopt, false, ""},
        {"another count", Work{3, 7}, Work{4, 7}, false, "the sides did different work"},
        {"another checksum", Work{3, 7}, Work{3, 8}, false, "the sides did different work"},
        {"one silent", Work{3}, std::nullopt, false,
         "the subject recorded its work and the baseline did not"},
        {"per unit, unrecorded", std::nullopt, std::nullopt, true, "neither side recorded"},
        {"per unit, none", Work{400}, Work{0}, true, "the baseline did no work in round 1"},
    };
    for (const auto& test : cases) {
        const Reading reading = Read({.subject = Runs("subject", {2, 2, 2}, test.subject),
                                      .baseline = Runs("baseline", {1, 1, 1}, test.baseline)},
                                     test.per_unit);
        // Only the start of the message is compared. An expected empty text would match any fault
        // this way, so the next check compares emptiness as well.
        EXPECT_EQ(reading.fault.substr(0, std::string(test.fault).size()), test.fault) << test.what;
        EXPECT_EQ(reading.fault.empty(), std::string(test.fault).empty()) << test.what;
    }
}

TEST(Reading, FailsWhenARunFailed) {
    Rounds rounds{.subject = Runs("subject", {2, 2, 2}), .baseline = Runs("baseline", {1, 1, 1})};
    // The run keeps its time of 1, so the error alone has to fail the reading.
    rounds.baseline[1].error = "the connection ended";
    EXPECT_EQ(Read(rounds, false).fault, "baseline: the connection ended");
    // Replacing the whole run drops the error too, leaving a run with neither an error nor a time.
    rounds.baseline[1] = {.side = "baseline", .round = 1};
    EXPECT_EQ(Read(rounds, false).fault, "baseline: no time measured");
}

TEST(Reading, FailsWhenASideCostsNoMoreThanTheFixedCost) {
    // The baseline's 1 less the fixed 1 leaves 0, which cannot serve as the divisor of a ratio.
    const Reading reading = Read({.subject = Runs("subject", {2, 2, 2}, Work{1}),
                                  .baseline = Runs("baseline", {1, 1, 1}, Work{1}),
                                  .fixed = Runs("fixed cost", {1, 1, 1})},
                                 true);
    EXPECT_EQ(reading.fault, "a side costs no more than the fixed cost");
}

}  // namespace
}  // namespace tolvane::bench

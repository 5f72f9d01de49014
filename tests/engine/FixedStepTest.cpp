/*
 * Checks how FixedStepAccumulator turns frame times into whole steps of 0.02 s. RunFrames feeds
 * equal frames through Add and sums the steps it returns. The tests then compare those totals, the
 * cap on one long frame, and the handling of zero and negative frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/FixedStepAccumulator.h"

using namespace bw::engine;

namespace {

// Feeds `seconds` of frames of `frameDt` and returns the steps run.
uint64_t RunFrames(FixedStepAccumulator& acc, double seconds, double frameDt) {
  uint64_t steps = 0;
  // Rounds to the nearest frame, because 12.3 / (1/60) may land just under 738 and a plain cast
  // would drop a frame.
  const auto frames = static_cast<long>(seconds / frameDt + 0.5);
  for (long i = 0; i < frames; ++i) steps += static_cast<uint64_t>(acc.Add(frameDt));
  return steps;
}

}  // namespace

TEST(FixedStepAccumulator, TotalsMatchWhetherARunIsSplitOrNot) {
  struct Case {
    std::vector<double> parts;  // seconds run by one accumulator after another
    double frameDt;
    uint64_t steps;
  };
  // The 0.007 case rounds to 143 frames, or 1.001 s, which still holds 50 steps.
  const std::vector<Case> cases = {
      {{12.3}, 1.0 / 60.0, 615}, {{10.0, 2.3}, 1.0 / 60.0, 615}, {{12.3}, 0.05, 615},
      {{3.5}, 1.0 / 30.0, 175},  {{3.0, 0.5}, 1.0 / 30.0, 175},  {{1.0}, 0.02, 50},
      {{1.0}, 0.007, 50},
  };
  for (const auto& c : cases) {
    uint64_t split = 0;
    for (double part : c.parts) {
      FixedStepAccumulator fresh(0.02);
      split += RunFrames(fresh, part, c.frameDt);
    }
    FixedStepAccumulator carried(0.02);
    uint64_t one = 0;
    for (double part : c.parts) one += RunFrames(carried, part, c.frameDt);
    EXPECT_EQ(split, c.steps) << c.parts.size() << " parts at " << c.frameDt;
    EXPECT_EQ(one, c.steps);
    EXPECT_EQ(carried.TotalSteps(), c.steps);
  }
}

TEST(FixedStepAccumulator, CapsStepsPerFrameAndDropsTheExcess) {
  FixedStepAccumulator acc(0.02, 8);
  EXPECT_EQ(acc.Add(1.0), 8);
  EXPECT_NEAR(acc.DroppedSeconds(), 1.0 - 8 * 0.02, 1e-9);
  EXPECT_LT(acc.RemainderSeconds(), 0.02);
  // Only one step comes out, so the 0.84 s dropped above is not paid back later.
  EXPECT_EQ(acc.Add(0.02), 1);
}

TEST(FixedStepAccumulator, IgnoresNonPositiveFrames) {
  FixedStepAccumulator acc(0.02);
  // A negative frame must leave no debt, or 0.019 + 0.001 would not complete a step.
  EXPECT_EQ(acc.Add(-1.0), 0);
  EXPECT_EQ(acc.Add(0.0), 0);
  EXPECT_EQ(acc.Add(0.019), 0);
  EXPECT_EQ(acc.Add(0.001), 1);
}

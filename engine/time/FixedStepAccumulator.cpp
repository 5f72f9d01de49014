#include "engine/time/FixedStepAccumulator.h"

#include <cmath>

namespace bw::engine {
namespace {

constexpr int64_t Rounding_Tolerance_Ns = 1000;

int64_t ToNs(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e9)); }

}  // namespace

FixedStepAccumulator::FixedStepAccumulator(double stepSeconds, int maxStepsPerFrame)
    : stepNs_(1), maxSteps_(1) {
  SetStepSeconds(stepSeconds);
  SetMaxStepsPerFrame(maxStepsPerFrame);
}

void FixedStepAccumulator::SetStepSeconds(double stepSeconds) {
  stepNs_ = ToNs(stepSeconds);
  if (stepNs_ < 1000) stepNs_ = 1000;  // at least a microsecond
}

int FixedStepAccumulator::Add(double seconds) {
  if (!(seconds > 0.0)) return 0;  // negative, zero and NaN frames add nothing
  pendingNs_ += ToNs(seconds);
  // A frame duration rounded a hair short still completes its step: 105 frames of 1/30 s
  // are 3.5 s of play, not 3.4999999.
  int64_t due = (pendingNs_ + Rounding_Tolerance_Ns) / stepNs_;
  pendingNs_ -= due * stepNs_;
  if (due > maxSteps_) {
    droppedNs_ += (due - maxSteps_) * stepNs_;
    due = maxSteps_;
  }
  totalSteps_ += static_cast<uint64_t>(due);
  return static_cast<int>(due);
}

}  // namespace bw::engine

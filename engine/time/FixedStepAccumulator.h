#pragma once
// Turns frame durations into a whole number of fixed steps, carrying the remainder. Time is
// counted in integer nanoseconds so that long runs split into parts give the same total.
#include <cstdint>

namespace bw::engine {

/// Counts fixed steps due for each frame, with a cap against the slow-frame spiral.
class FixedStepAccumulator {
 public:
  explicit FixedStepAccumulator(double stepSeconds = 0.02, int maxStepsPerFrame = 8);

  /// Adds a frame of `seconds` (scaled time) and returns the number of steps to run now.
  /// When more than the cap are due, the cap is run and the excess time is dropped.
  int Add(double seconds);
  double StepSeconds() const { return static_cast<double>(stepNs_) * 1e-9; }
  void SetStepSeconds(double stepSeconds);
  int MaxStepsPerFrame() const { return maxSteps_; }
  void SetMaxStepsPerFrame(int maxSteps) { maxSteps_ = maxSteps < 1 ? 1 : maxSteps; }
  /// Time carried over to the next frame (less than one step; may be a microsecond below 0).
  double RemainderSeconds() const { return static_cast<double>(pendingNs_) * 1e-9; }
  uint64_t TotalSteps() const { return totalSteps_; }
  /// Seconds that were dropped by the cap so far.
  double DroppedSeconds() const { return static_cast<double>(droppedNs_) * 1e-9; }
  void Reset() {
    pendingNs_ = 0;
    totalSteps_ = 0;
    droppedNs_ = 0;
  }

 private:
  int64_t stepNs_;
  int64_t pendingNs_ = 0;
  int64_t droppedNs_ = 0;
  uint64_t totalSteps_ = 0;
  int maxSteps_;
};

}  // namespace bw::engine

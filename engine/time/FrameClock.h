#pragma once
// The scene's clock: frame time, scaled and unscaled, the frame count and the fixed step.
#include <cstdint>

namespace bw::engine {

/// Time as the scene's components see it. Inside a fixed step DeltaTime() is the fixed step.
class FrameClock {
 public:
  static constexpr float Default_Fixed_Delta_Time = 0.02f;

  /// Seconds of scaled time since the scene started, at the start of this frame (or of the
  /// current fixed step while fixed steps run).
  double Time() const { return inFixedStep_ ? fixedTime_ : time_; }
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double UnscaledTime() const { return unscaledTime_; }
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  double FixedTime() const { return fixedTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0001f ? dt : 0.0001f; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  /// Frames started so far (the first frame is number 1).
  uint64_t FrameCount() const { return frameCount_; }
  /// Fixed steps run so far.
  uint64_t FixedStepCount() const { return fixedStepCount_; }
  bool InFixedStep() const { return inFixedStep_; }

  /// Starts a frame of `unscaledDt` seconds of real time.
  void BeginFrame(float unscaledDt) {
    if (unscaledDt < 0.0f) unscaledDt = 0.0f;
    unscaledDeltaTime_ = unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
    ++frameCount_;
  }
  void BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += fixedDeltaTime_;
    ++fixedStepCount_;
  }
  void EndFixedStep() { inFixedStep_ = false; }

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  float fixedDeltaTime_ = Default_Fixed_Delta_Time;
  float timeScale_ = 1.0f;
  uint64_t frameCount_ = 0;
  uint64_t fixedStepCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace bw::engine

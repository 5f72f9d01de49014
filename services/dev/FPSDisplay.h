#pragma once
// The frame-rate and physics-rate readouts of a development run, each with its own smoothed
// interval.
#include <chrono>

#include "ui/BaseViewStatic.h"

namespace bw {

/// One rate readout: an interval smoothed by a tenth of each new one, shown as 1/interval.
struct SmoothedRate {
  static constexpr double Smoothing = 0.1;
  double interval = 0.0;
  bool started = false;

  void Reset() { started = false; }
  /// Takes one interval (seconds) and returns the rate now shown.
  double Add(double seconds);
};

/// The readouts; shown from the start of a development run.
class FPSDisplay : public BaseViewStatic<FPSDisplay> {
 public:
  engine::Ref<engine::Text> debugText;
  engine::Ref<engine::Text> debugFixedText;

  void BindLayout(LayoutBinder& binder) override;
  const SmoothedRate& FrameRate() const { return frame_; }
  const SmoothedRate& FixedRate() const { return fixed_; }

 protected:
  void OnEnable() override;
  void Update(float dt) override;
  void FixedUpdate(float dt) override;

 private:
  SmoothedRate frame_, fixed_;
  /// The physics readout measures real time between steps: the step's own length is fixed.
  std::chrono::steady_clock::time_point lastStep_{};
};

}  // namespace bw

/*
 * Measures two rates, drawn frames and physics steps, through the same smoothing. Frames use the
 * time passed to Update, while steps are timed with a steady clock; enabling the view starts both
 * afresh.
 */
#include "services/dev/FPSDisplay.h"

#include <cstdio>

namespace bw {
namespace {

std::string Format(double rate) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", rate);
  return buf;
}

}  // namespace

double SmoothedRate::Add(double seconds) {
  if (!started) {
    interval = seconds;
    started = true;
  } else {
    // The interval is smoothed, not the rate: after 0.020 s, a new 0.030 s gives 0.021 s, shown as
    // 47.62.
    interval += (seconds - interval) * Smoothing;
  }
  return interval > 0.0 ? 1.0 / interval : 0.0;
}

void FPSDisplay::BindLayout(LayoutBinder& b) {
  BaseViewStatic<FPSDisplay>::BindLayout(b);
  b.Component("debugText", debugText);
  b.OptionalComponent("debugFixedText", debugFixedText);
}

void FPSDisplay::OnEnable() {
  frame_.Reset();
  fixed_.Reset();
  lastStep_ = {};
}

void FPSDisplay::Update(float dt) {
  if (dt <= 0.0f) return;
  const double rate = frame_.Add(dt);
  if (debugText) SetText(*debugText, Format(rate) + " fps");
}

void FPSDisplay::FixedUpdate(float dt) {
  (void)dt;
  const auto now = std::chrono::steady_clock::now();
  // A zero time point means no step yet; the first step only stores its time, having nothing to
  // measure from.
  const bool first = lastStep_ == std::chrono::steady_clock::time_point{};
  const double seconds = std::chrono::duration<double>(now - lastStep_).count();
  lastStep_ = now;
  if (first || seconds <= 0.0) return;
  const double rate = fixed_.Add(seconds);
  if (debugFixedText) SetText(*debugFixedText, Format(rate) + " steps/s");
}

}  // namespace bw

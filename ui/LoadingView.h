#pragma once
// The full-screen fade: it darkens the screen, runs the pending step behind the dark, then
// clears again. One fade at a time; a call while one is pending is logged and ignored.
#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/time/Routine.h"
#include "ui/BaseViewStatic.h"

namespace bw {

/// A BaseViewStatic (no back key) over every other screen.
class LoadingView : public BaseViewStatic<LoadingView> {
 public:
  /// The length of each half of the fade, in seconds.
  static constexpr float Fade_Seconds = 0.3f;

  engine::Ref<engine::Animator> ani;
  std::string fadeInAniName = "LoadingViewOpen";
  std::string fadeOutName = "LoadingViewClose";
  /// The step run once the screen is dark; empty while no fade is pending.
  std::function<void()> nextAction;
  /// The dark image whose opacity follows the fade.
  engine::Ref<engine::Image> fadeImage;
  /// Where the refusal of a second fade is written (stderr when empty).
  std::function<void(const std::string&)> log;

  void BindLayout(LayoutBinder& binder) override;
  /// Fades in, runs `next`, waits a frame and fades out, then closes.
  void FadeOpen(std::function<void()> next);

 protected:
  void Awake() override;
  void Update(float dt) override;

 private:
  engine::Routine WaitFading();
  /// Rewinds and plays a fade clip; returns its length.
  float PlayFade(const std::string& clip);
  engine::RoutineHandle fading_;
};

}  // namespace bw

#pragma once
// The quit confirmation the back key opens when no screen is open outside a battle.
#include <functional>

#include "engine/anim/Animator.h"
#include "ui/BaseViewEscapeStatic.h"

namespace bw {

/// A back-key view, so a second back press closes it again.
class ExitPopupView : public BaseViewEscapeStatic<ExitPopupView> {
 public:
  /// Ends the application (set by the application; empty in tests).
  std::function<void()> quitApplication;
  engine::Ref<engine::Button> exitButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Animator> animator;

  /// Shows the question with the "Popup" opening animation.
  void Open() override;

  /// Quits the application.
  void ButtonExitApp();
  void BindLayout(LayoutBinder& binder) override;
};

}  // namespace bw

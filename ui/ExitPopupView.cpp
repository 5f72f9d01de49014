/*
 * Shows the quit question and connects its two buttons, one to `quitApplication` and the other to
 * Close.
 */
#include "ui/ExitPopupView.h"

namespace bw {

void ExitPopupView::Open() {
  BaseViewEscapeStatic<ExitPopupView>::Open();
  if (animator) animator->Play("Popup");
}

void ExitPopupView::ButtonExitApp() {
  // Closes first, so the popup is also gone when `quitApplication` is empty.
  Close();
  if (quitApplication) quitApplication();
}

void ExitPopupView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<ExitPopupView>::BindLayout(b);
  b.Component("exitButton", exitButton);
  b.Component("cancelButton", cancelButton);
  b.OptionalComponent("animator", animator);
  // Holding a Ref makes a late click harmless.
  engine::Ref<engine::Component> self(this);
  exitButton->AddListener([self] {
    if (auto* v = static_cast<ExitPopupView*>(self.Get())) v->ButtonExitApp();
  });
  cancelButton->AddListener([self] {
    if (auto* v = static_cast<ExitPopupView*>(self.Get())) v->Close();
  });
}

}  // namespace bw

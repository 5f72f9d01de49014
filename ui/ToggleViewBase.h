#pragma once
// A tab's sub-view: shown and hidden by its tab group, never registered for the back key.
#include "ui/BaseViewStatic.h"
#include "ui/IToggleViewBase.h"

namespace bw {

/// A sub-view reached through its type T. Overrides call the base first and then redraw
/// their content, so a tab always shows fresh values.
template <typename T>
class ToggleViewBase : public BaseViewStatic<T>, public IToggleViewBase {
 public:
  void ActiveAction() override {
    if (this->rootView && !this->rootView->ActiveSelf()) this->rootView->SetActive(true);
    if (this->canvas) this->canvas->SetEnabled(true);
  }
  void InactiveAction() override {
    if (this->canvas) this->canvas->SetEnabled(false);
  }
};

}  // namespace bw

#pragma once
// The slot chooser opened from the magic tab: the eight battle slots with the magic each
// holds; choosing one places the selected magic there.
#include "core/ILateStart.h"
#include "ui/BaseViewEscapeStatic.h"

namespace bw {

/// A back-key view over the hero screen.
class SorvikMagicSlotView : public BaseViewEscapeStatic<SorvikMagicSlotView>, public ILateStart {
 public:
  /// The slot buttons in slot order, each with an "Icon" child.
  engine::Ref<engine::GameObject> contentsRootTrans;
  engine::Ref<engine::Button> closeButton;

  void BindLayout(LayoutBinder& binder) override;
  void Open() override;
  /// Connects the slot buttons (once).
  void LateStart() override;
  void RefreshView();
  /// Places the magic selected on the magic tab in `slot`, closes, and redraws the tab.
  void ButtonEquip(int slot);

 private:
  bool lateStarted = false;
};

}  // namespace bw

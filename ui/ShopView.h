#pragma once
// The shop screen frame: the tabs of the group "ShopView" (only the VIP tab is in the game),
// the slot their views are built into and a caption layer shown on every opening.
#include "ui/BaseViewEscapeStatic.h"
#include "ui/ToggleButtonBase.h"

namespace bw {

/// The shop frame; a back-key view.
class ShopView : public BaseViewEscapeStatic<ShopView> {
 public:
  static constexpr const char* Toggle_Group_Name = "ShopView";

  /// The notice layer over the shop; its own button hides it.
  engine::Ref<engine::GameObject> captionPopup;
  engine::Ref<engine::Button> captionCloseButton;
  engine::Ref<engine::Button> closeButton;
  /// Where the tab views are built.
  engine::Ref<engine::GameObject> tabSlot;
  engine::Ref<ToggleButtonBase> tab1Button;

  void BindLayout(LayoutBinder& binder) override;
  /// Shows the tab shown last (the VIP tab the first time) and the caption layer.
  void Open() override;
  /// Hides every tab.
  void Close() override;
  void ButtonCaptionClose();

 protected:
  void Awake() override;
};

}  // namespace bw

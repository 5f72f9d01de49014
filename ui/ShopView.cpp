/*
 * Runs the shop frame: opening brings back a tab of the group and the caption layer, closing turns
 * the group's tabs off. The tabs are reached only through ToggleButtonSystem by group name, so
 * without that system the frame opens and closes alone.
 */
#include "ui/ShopView.h"

#include "ui/ToggleButtonSystem.h"

namespace bw {

void ShopView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<ShopView>::BindLayout(b);
  b.Object("captionPopup", captionPopup);
  b.Component("captionCloseButton", captionCloseButton);
  b.Component("closeButton", closeButton);
  b.Object("tabSlot", tabSlot);
  b.Component("tab1Button", tab1Button);
}

void ShopView::Awake() {
  BaseViewEscapeStatic<ShopView>::Awake();
  engine::Ref<engine::Component> self(this);
  if (closeButton) {
    AddClick(*closeButton, [self] {
      if (auto* v = static_cast<ShopView*>(self.Get())) v->Close();
    });
  }
  if (captionCloseButton) {
    AddClick(*captionCloseButton, [self] {
      if (auto* v = static_cast<ShopView*>(self.Get())) v->ButtonCaptionClose();
    });
  }
}

void ShopView::Open() {
  BaseViewEscapeStatic<ShopView>::Open();
  if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
    toggles->ActivePrevToggle(Toggle_Group_Name);
  // ButtonCaptionClose only hides the layer and remembers nothing, so it has to be switched on at
  // each opening.
  if (captionPopup) captionPopup->SetActive(true);
}

void ShopView::Close() {
  BaseViewEscapeStatic<ShopView>::Close();
  if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
    toggles->InactiveAllToggleBy(Toggle_Group_Name);
}

void ShopView::ButtonCaptionClose() {
  if (captionPopup) captionPopup->SetActive(false);
}

}  // namespace bw

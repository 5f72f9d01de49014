/*
 * Opens and closes a tabbed frame, leaving the choice of tab to ToggleButtonSystem under one group
 * name.
 */
#include "ui/PortalWeaponView.h"

#include <string>

#include "ui/ToggleButtonSystem.h"

namespace bw {

void PortalWeaponView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<PortalWeaponView>::BindLayout(b);
  b.Component("closeButton", closeButton);
  b.Object("tabSlot", tabSlot);
  // The layout must hold tab1Button to tab3Button; tabButtons keeps that order, so tab n sits at
  // index n - 1.
  for (int n = 1; n <= Tab_Count; ++n) {
    engine::Ref<ToggleButtonBase> tab;
    b.Component("tab" + std::to_string(n) + "Button", tab);
    tabButtons.push_back(tab);
  }
  engine::Ref<engine::Component> self(this);
  AddClick(*closeButton, [self] {
    if (auto* v = static_cast<PortalWeaponView*>(self.Get())) v->Close();
  });
}

void PortalWeaponView::Open() {
  BaseViewEscapeStatic<PortalWeaponView>::Open();
  // The frame opens first, then the group's previous tab is activated inside it.
  if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
    toggles->ActivePrevToggle(Toggle_Group_Name);
}

void PortalWeaponView::Close() {
  BaseViewEscapeStatic<PortalWeaponView>::Close();
  if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
    toggles->InactiveAllToggleBy(Toggle_Group_Name);
  // Runs last, so the frame and its tabs are already closed when the portal screen opens.
  if (openPortalScreen) openPortalScreen();
}

}  // namespace bw

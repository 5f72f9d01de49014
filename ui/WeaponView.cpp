/*
 * Binds the weapon frame's controls and, on opening and closing, drives its tab group through the
 * toggle system, which is skipped when absent.
 */
#include "ui/WeaponView.h"

#include <string>

#include "core/UserDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ToggleButtonSystem.h"

namespace bw {

void WeaponView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<WeaponView>::BindLayout(b);
  b.Component("closeButton", closeButton);
  b.Object("tabSlot", tabSlot);
  b.Object("infoTextObj", infoTextObj);
  // Layout names count from 1, so "tab1Button" becomes `tabButtons[0]`.
  for (int n = 1; n <= Tab_Count; ++n) {
    engine::Ref<ToggleButtonBase> tab;
    b.Component("tab" + std::to_string(n) + "Button", tab);
    tabButtons.push_back(tab);
  }
  // The click handler goes through this reference and does nothing once it yields null.
  engine::Ref<engine::Component> self(this);
  AddClick(*closeButton, [self] {
    if (auto* v = static_cast<WeaponView*>(self.Get())) v->Close();
  });
}

void WeaponView::Open() {
  BaseViewEscapeStatic<WeaponView>::Open();
  if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
    toggles->ActivePrevToggle(Toggle_Group_Name);
  UserInfoDataBase& profile = UserDataBase<UserInfoDataBase>::Inst();
  // Level 0 shows the hint, level 1 hides it; this is evaluated only on opening.
  if (infoTextObj)
    infoTextObj->SetActive(profile.GetUpgradeData(UpgradeType::Artifact, 10).level <= 0);
}

void WeaponView::Close() {
  BaseViewEscapeStatic<WeaponView>::Close();
  if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
    toggles->InactiveAllToggleBy(Toggle_Group_Name);
}

}  // namespace bw

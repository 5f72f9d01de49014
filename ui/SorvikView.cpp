#include "ui/SorvikView.h"

#include <string>

#include "core/UserDataBase.h"
#include "data/GameDataBase.h"
#include "engine/scene/Scene.h"
#include "save/UserInfoDataBase.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"
#include "ui/ToggleButtonSystem.h"

namespace bw {

namespace {

/// Shows tutorial `next` once, when tutorial `after` has been shown.
void TutorialStep(int32_t after, int32_t next, const char* key) {
  UserInfoDataBase& profile = UserDataBase<UserInfoDataBase>::Inst();
  // Open passes 5 and 6, so it does nothing until 5 has been shown or once 6 has. Close then
  // follows with 6 and 7.
  if (!profile.IsShowTutorialNum(after) || profile.IsShowTutorialNum(next)) return;
  if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate(key));
  // Recorded even when there was no popup to show the text, so the step is not tried again.
  profile.AddShowedTutoralNum(next);
}

}  // namespace

void SorvikView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<SorvikView>::BindLayout(b);
  b.Component("closeButton", closeButton);
  b.Object("tabSlot", tabSlot);
  engine::Ref<engine::Component> self(this);
  AddClick(*closeButton, [self] {
    if (auto* v = static_cast<SorvikView*>(self.Get())) v->Close();
  });
  for (int n = 1; n <= Tab_Count; ++n) {
    engine::Ref<ToggleButtonBase> tab;
    engine::Ref<engine::GameObject> empty;
    b.Component("tab" + std::to_string(n) + "Button", tab);
    b.Object("emptyTab" + std::to_string(n), empty);
    auto& stand = empty->AddComponent<EmptyTabView>();
    empty->SetActive(false);
    // Both lists grow together, so index n - 1 is tab n in each.
    tabButtons.push_back(tab);
    emptyTabViews.emplace_back(&stand);
  }
}

void SorvikView::LateStart() {
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    ToggleButtonBase* tab = tabButtons[i].Get();
    if (tab == nullptr || tab->targetToggleView) continue;
    engine::GameObject* target =
        tab->targetToggleViewPath.empty() ? nullptr : GetScene().Find(tab->targetToggleViewPath);
    bool found = false;
    if (target != nullptr) {
      for (const auto& c : target->Components())
        found = found || dynamic_cast<IToggleViewBase*>(c.get()) != nullptr;
    }
    // When a view was found, the target stays unset and the tab button's own path is left to lead
    // to it.
    if (!found) tab->targetToggleView = emptyTabViews[i].Get();
  }
}

bool SorvikView::SetTabView(int number, engine::Component& view) {
  if (number < 1 || number > static_cast<int>(tabButtons.size()) || !tabButtons[number - 1])
    return false;
  // Both checks come before any change, so a refused call leaves the tab as it was.
  if (dynamic_cast<IToggleViewBase*>(&view) == nullptr) return false;
  tabButtons[number - 1]->targetToggleView = &view;
  if (EmptyTabView* stand = emptyTabViews[number - 1].Get()) stand->Object().SetActive(false);
  return true;
}

void SorvikView::Open() {
  BaseViewEscapeStatic<SorvikView>::Open();
  if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
    toggles->ActivePrevToggle(Toggle_Group_Name);
  TutorialStep(5, 6, LocKey("Tutorial-6"));
}

void SorvikView::Close() {
  BaseViewEscapeStatic<SorvikView>::Close();
  if (ToggleButtonSystem* toggles = ToggleButtonSystem::Inst())
    toggles->InactiveAllToggleBy(Toggle_Group_Name);
  TutorialStep(6, 7, LocKey("Tutorial-7"));
}

}  // namespace bw

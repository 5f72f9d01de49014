/*
 * Draws the achievement rows from the player's profile and pays out claims. Awake connects the
 * buttons; a click goes to the claim rules, and when they accept it the rows and the money bar are
 * drawn again and the row's effect is played. A row's number is also its AchievementType value, so
 * the layout's row order, Row_Count and the enum must agree. The view keeps no copy of the
 * progress: each redraw reads the profile anew.
 */
#include "ui/AchievementView.h"

#include <string>

#include "core/EnumTraits.h"
#include "engine/anim/Animator.h"
#include "rules/Achievements.h"
#include "ui/ColorSystem.h"
#include "ui/HomeView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/ViewLookup.h"

namespace bw {

void AchievementView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<AchievementView>::BindLayout(b);
  b.Object("achievementRootTrans", achievementRootTrans);
  b.Component("closeButton", closeButton);
}

void AchievementView::Awake() {
  BaseViewEscapeStatic<AchievementView>::Awake();
  // The listeners hold this reference instead of `this` and look it up on each click, so a click
  // after the view is gone does nothing.
  engine::Ref<engine::Component> self(this);
  auto call = [self](auto fn) {
    return [self, fn] {
      if (auto* v = static_cast<AchievementView*>(self.Get())) fn(*v);
    };
  };
  if (closeButton) AddClick(*closeButton, call([](AchievementView& v) { v.Close(); }));
  for (int n = 1; n <= Row_Count; ++n) {
    engine::GameObject* row = RowAt(achievementRootTrans.Get(), n);
    const std::string name = "ButtonReward:" + std::to_string(n);
    // `n` is captured by value, so each button keeps its own row number.
    if (auto* button = PartAt<engine::Button>(row, name))
      AddClick(*button, call([n](AchievementView& v) { v.ButtonReward(n); }));
  }
}

void AchievementView::HideHomeMark() {
  if (HomeView* home = HomeView::Inst()) home->HideAchievementMark();
}

void AchievementView::Open() {
  BaseViewEscapeStatic<AchievementView>::Open();
  RefreshView();
  HideHomeMark();
}

void AchievementView::Close() {
  BaseViewEscapeStatic<AchievementView>::Close();
  // Hidden again on closing, which also clears a mark that was raised while the screen was open.
  HideHomeMark();
}

void AchievementView::RefreshView() {
  UserInfoDataBase& profile = context.Profile();
  const ColorSystem* colors = ColorSystem::Inst();
  for (int n = 1; n <= Row_Count; ++n) {
    engine::GameObject* row = RowAt(achievementRootTrans.Get(), n);
    // A missing row is skipped, and each part below is optional too, so an incomplete layout still
    // shows what it has.
    if (row == nullptr) continue;
    const auto type = static_cast<AchievementType>(n);
    const rules::AchievementRow shown = rules::GetAchievementRow(profile, type);
    const std::string button = "ButtonReward:" + std::to_string(n);
    if (auto* t = PartAt<engine::Text>(row, "Name")) SetText(*t, FindText(EnumName(type)));
    if (auto* t = PartAt<engine::Text>(row, "Level")) SetText(*t, shown.level);
    if (auto* t = PartAt<engine::Text>(row, "Progress")) SetText(*t, shown.progress);
    if (auto* t = PartAt<engine::Text>(row, button + "/Reward")) SetText(*t, shown.reward);
    if (auto* bar = PartAt<engine::Image>(row, "BarBack/Bar")) bar->fillAmount = shown.fill;
    if (auto* image = PartAt<engine::Image>(row, button); image && colors)
      SetColor(*image, colors->GetActiveColorLightBlue(shown.collectable));
  }
}

void AchievementView::ButtonReward(int idx) {
  // The range is tested first because the number is cast straight to an enum value.
  if (idx < 1 || idx > Row_Count) return;
  const rules::AchievementClaim claim =
      rules::ClaimAchievement(context.Profile(), static_cast<AchievementType>(idx));
  // A refused claim ends here, with nothing redrawn and no effect.
  if (!claim.outcome) return;
  RefreshView();
  RefreshMoneyBar();
  engine::GameObject* row = RowAt(achievementRootTrans.Get(), idx);
  engine::GameObject* effect =
      row ? row->Find("ButtonReward:" + std::to_string(idx) + "/Effect") : nullptr;
  // By now the claim is made and drawn, so a row without an effect loses only the animation.
  if (effect == nullptr) return;
  effect->SetActive(true);
  if (auto* animator = effect->GetComponent<engine::Animator>()) animator->Play(Money_Effect_State);
}

}  // namespace bw

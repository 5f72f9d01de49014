/*
 * Shows a list of artifacts with a detail panel for the selected one, and buys upgrades for it.
 * Each activation redraws the tab from the profile; clicking a row only changes the selection and
 * redraws. Levels come from the profile, while caps, prices and powers come from the rules, so the
 * tab itself stores little more than the selection. A purchase is decided by the rules, then
 * saved, and only then drawn. LateStart must run for the buttons to respond.
 */
#include "ui/ArtifactTab.h"

#include <algorithm>
#include <string>

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "rules/ArtifactPurchase.h"
#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/PopupView.h"
#include "ui/PortalArtifactView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewLookup.h"
#include "ui/WeaponArtifactView.h"

namespace bw {

namespace {

using Farcount::BigDouble;

std::string D(const BigDouble& v) { return v.ToDisplayText(); }

// Lets callers pass a text that the layout may not have bound; a null one is skipped.
void Show(engine::Text* t, std::string text) {
  if (t) SetText(*t, std::move(text));
}

}  // namespace

template <class T>
void ArtifactTab<T>::BindLayout(LayoutBinder& b) {
  ToggleViewBase<T>::BindLayout(b);
  b.Object("contentsRootTrans", contentsRootTrans);
  b.Object("upgradeRootTrans", upgradeRootTrans);
  b.Component("iconImage", iconImage);
  b.Component("titleText", titleText);
  b.Component("infoButton", infoButton);
  b.Component("powerText", powerText);
  b.Component("price1Icon", price1Icon);
  b.Component("price1Text", price1Text);
  b.Component("upgradeButton", upgradeButton);
  b.Component("upgradeLabel", upgradeLabel);
}

template <class T>
void ArtifactTab<T>::ActiveAction() {
  ToggleViewBase<T>::ActiveAction();
  RefreshView();
}

template <class T>
void ArtifactTab<T>::InactiveAction() {
  ToggleViewBase<T>::InactiveAction();
}

// Reads the profile on each call, so a redraw right after a purchase sees the new level.
template <class T>
int64_t ArtifactTab<T>::LevelOf(int32_t n) const {
  return context.Profile().GetUpgradeData(upgradeType, n).level;
}

template <class T>
void ArtifactTab<T>::LateStart() {
  // A second run would add the listeners again, and one click on upgrade would then buy twice.
  if (lateStarted_) return;
  lateStarted_ = true;
  engine::Ref<engine::Component> self(this);
  auto call = [self](auto fn) {
    return [self, fn] {
      // The reference is typed as a plain component, so it is cast back on each click; the
      // listener does nothing when the tab is gone.
      if (auto* v = dynamic_cast<ArtifactTab*>(self.Get())) fn(*v);
    };
  };
  SpriteSystem* sprites = SpriteSystem::Inst();
  // The rows are counted from the layout, not from the rules, and numbered from 1.
  const int rows = contentsRootTrans ? static_cast<int>(contentsRootTrans->ChildCount()) : 0;
  for (int n = 1; n <= rows; ++n) {
    engine::GameObject* row = RowAt(contentsRootTrans.Get(), n);
    if (auto* icon = PartAt<engine::Image>(row, "Icon"); icon && sprites)
      SetSprite(*icon, sprites->GetIcon(upgradeType, n));
    if (auto* button = PartAt<engine::Button>(row, ""))
      AddClick(*button, call([n](ArtifactTab& v) { v.ButtonDetailInfo(n); }));
  }
  if (upgradeButton) AddClick(*upgradeButton, call([](ArtifactTab& v) { v.ButtonUpgrade(); }));
  if (infoButton) AddClick(*infoButton, call([](ArtifactTab& v) { v.ButtonInfo(); }));
}

template <class T>
void ArtifactTab<T>::RefreshView() {
  // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in order.
  // With 8 artifacts a selection of 12 becomes 8; with none it becomes 1.
  curSelectIdx = std::clamp(curSelectIdx, 1, std::max(1, rules::ArtifactCount(upgradeType)));
  const int rows = contentsRootTrans ? static_cast<int>(contentsRootTrans->ChildCount()) : 0;
  // All rows are redrawn, not just the selected one, so that the row selected before loses its
  // highlight.
  for (int n = 1; n <= rows; ++n) RefreshContents(n);
  RefreshUpgradeInfo(curSelectIdx);
}

template <class T>
void ArtifactTab<T>::RefreshContents(int n) {
  engine::GameObject* row = RowAt(contentsRootTrans.Get(), n);
  if (row == nullptr) return;
  const int64_t level = LevelOf(n);
  if (auto* text = PartAt<engine::Text>(row, "Level")) {
    SetText(*text, FormatText("Lv.{0}", {std::to_string(level)}));
    text->color = LevelColors::ForLevel(level);
  }
  const ColorSystem* colors = ColorSystem::Inst();
  if (auto* image = PartAt<engine::Image>(row, ""); image && colors) {
    // Level zero takes precedence over the selection, so a selected artifact at level 0 keeps the
    // level-zero colour.
    SetColor(*image, level == 0 ? colors->toggleDisableColorLightBlueLevelZero
                                : colors->GetActiveColorLightBlue(n == curSelectIdx));
  }
}

template <class T>
void ArtifactTab<T>::RefreshUpgradeInfo(int n) {
  UserInfoDataBase& profile = context.Profile();
  const UpgradeType family = upgradeType;
  const int64_t level = LevelOf(n);
  const int64_t cap = rules::ArtifactCap(family, n);
  const StatType stat = rules::ArtifactStat(family, n);
  SpriteSystem* sprites = SpriteSystem::Inst();
  const ColorSystem* colors = ColorSystem::Inst();

  if (iconImage && sprites) SetSprite(*iconImage, sprites->GetIcon(family, n));
  Show(titleText.Get(),
       FormatText("Lv.{0} {1} - {2}",
                  {std::to_string(level), FindText(EnumName(family)), std::to_string(n)}));
  if (price1Icon && sprites)
    SetSprite(*price1Icon, sprites->GetMoneyIcon(rules::ArtifactCurrency(family, n)));

  const std::string name = FindText(EnumName(stat));
  // Formats the power at a given level. An artifact that lowers a price is shown as a divisor, the
  // cost text in brackets followed by "/2" for a power of 2; others read "+2" with the stat's own
  // suffix.
  auto value = [&](int64_t l) {
    const std::string v = D(rules::ArtifactPower(family, n, l));
    if (rules::ArtifactDividesPrice(family, n)) return "(" + FindText(LocKey("비용")) + ")/" + v;
    return "+" + v + GameDataBase::GetStatPercentDisplayText(stat);
  };
  bool enable = false;
  // Below the cap the panel compares this level with the next: with a cap of 10, level 9 shows the
  // powers of 9 and 10. At the cap there is no next level, so no price is asked for and `enable`
  // stays false.
  if (level < cap) {
    Show(powerText.Get(), name + " " + value(level) + " → " + value(level + 1));
    Show(price1Text.Get(), D(rules::ArtifactPrice(family, n, level)));
    enable = rules::CanAffordArtifact(profile, family, n);
  } else {
    Show(powerText.Get(), name + " " + value(level));
    Show(price1Text.Get(), "Max");
  }
  Show(upgradeLabel.Get(), FindText(LocKey("강화하기")));
  engine::Image* image = upgradeButton ? ButtonImage(*upgradeButton) : nullptr;
  // This changes only the colour. The button still takes clicks, and BuyArtifactUpgrade decides
  // whether a purchase goes through.
  if (image && colors) SetColor(*image, colors->GetToggleButtonColorGreen(enable));
}

template <class T>
void ArtifactTab<T>::ButtonDetailInfo(int n) {
  // Stored as it comes from the row; RefreshView brings it into range if the layout has more rows
  // than there are artifacts.
  curSelectIdx = n;
  RefreshView();
}

template <class T>
void ArtifactTab<T>::Notice(std::string_view key) {
  if (PopupView* popup = context.Popups())
    popup->OpenTextPopup(FindText(key), true, PopupView::Notice_Subject);
}

template <class T>
void ArtifactTab<T>::ButtonInfo() {
  PopupView* popup = context.Popups();
  if (popup == nullptr) return;
  const int32_t n = curSelectIdx;
  const std::string level = FindText(LocKey("Level"));
  const std::string now = std::to_string(LevelOf(n));
  const std::string cap = std::to_string(rules::ArtifactCap(upgradeType, n));
  // An empty hint selects the one-line text, such as the level word with "3/10"; otherwise the
  // hint goes on a second line.
  const std::string_view hint = rules::ArtifactInfoHintKey(upgradeType, n);
  const std::string text = hint.empty()
                               ? FormatText("{0} {1}/{2}", {level, now, cap})
                               : FormatText("{0} {1}/{2}\n{3}", {level, now, cap, FindText(hint)});
  popup->OpenTextPopup(text, true, FindText(EnumName(rules::ArtifactStat(upgradeType, n))));
}

template <class T>
void ArtifactTab<T>::ButtonUpgrade() {
  const rules::Purchase bought =
      rules::BuyArtifactUpgrade(context.Profile(), upgradeType, curSelectIdx);
  if (!bought.outcome) {
    // A refusal can come without a notice, and then the click has no visible effect. In either
    // case nothing is saved or redrawn.
    if (!bought.outcome.notice.empty()) Notice(bought.outcome.notice);
    return;
  }
  SavePurchase();
  RefreshMoneyBar();
  RefreshView();
}

// The member templates are defined in this source file, so other files can link only against the
// types instantiated here. A new kind of tab needs its own line.
template class ArtifactTab<WeaponArtifactView>;
template class ArtifactTab<PortalArtifactView>;

}  // namespace bw

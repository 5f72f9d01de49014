/*
 * Sells the portal resource upgrades and shows the level, bonus and price of the chosen one.
 * Selecting, opening and buying all end in RefreshView, which reads the profile afresh, so no
 * amounts are kept in the view. The rules decide the price, the bonus and whether a purchase goes
 * through. BindLayout has to bind the two roots before it looks up the numbered buttons below one
 * of them.
 */
#include "ui/PortalResUpgradeView.h"

#include "core/DataBaseRegistry.h"
#include "core/EnumTraits.h"
#include "rules/PortalResUpgrade.h"
#include "save/UserInfoDataBase.h"
#include "ui/ColorSystem.h"
#include "ui/Localization.h"
#include "ui/MoneyView.h"
#include "ui/PopupView.h"
#include "ui/PortalStageSelectView.h"
#include "ui/ScreenText.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewLookup.h"

namespace bw {
namespace {

using Farcount::BigDouble;

UserInfoDataBase& Profile() { return UserDataBase<UserInfoDataBase>::Inst(); }
std::string D(const BigDouble& v) { return v.ToDisplayText(); }

}  // namespace

void PortalResUpgradeView::Open() {
  BaseViewEscapeStatic<PortalResUpgradeView>::Open();
  RefreshView();
}

void PortalResUpgradeView::Close() {
  BaseViewEscapeStatic<PortalResUpgradeView>::Close();
  PortalStageSelectView::Reopen();
}

void PortalResUpgradeView::ButtonSetIdxSelect(int32_t idx) {
  // Numbers outside 1 to the upgrade count are dropped before they are stored, so the redraw and
  // the purchase can use the field without checking it again.
  if (idx < 1 || idx > rules::Portal_Res_Upgrade_Count) return;
  curSelectSetIdx = idx;
  RefreshView();
}

void PortalResUpgradeView::ButtonUpgrade() {
  // A refused purchase ends here without a message, a save or a redraw; the coloured amounts
  // already show the player what is short.
  if (!rules::BuyPortalResUpgrade(Profile(), curSelectSetIdx).outcome) return;
  // The purchase is saved before the displays are renewed. The money view is separate from this
  // screen and may not exist, hence the test.
  DataBaseRegistry::SaveUserDataAll();
  RefreshView();
  if (MoneyView* money = MoneyView::Inst()) money->RefreshMoneys();
}

void PortalResUpgradeView::ButtonInfo() {
  if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate("PortalHint-11"));
}

void PortalResUpgradeView::RefreshView() {
  UserInfoDataBase& profile = Profile();
  const int k = curSelectSetIdx;
  if (ColorSystem* colors = ColorSystem::Inst()) {
    for (int n = 1; n <= rules::Portal_Res_Upgrade_Count; ++n) {
      if (auto* image = PartAt<engine::Image>(setIdxButtonsRootTrans.Get(),
                                              "ButtonSetIdxSelect:" + std::to_string(n))) {
        SetColor(*image, colors->GetToggleButtonColorBlue(n == k));
      }
    }
  }
  engine::GameObject* detail = detailInfoRootTrans.Get();
  // The title shows two levels: that of the chosen upgrade and the total. The bonus is worked out
  // from the total, so it reads the same whichever upgrade is selected.
  const int64_t level = profile.GetUpgradeData(UpgradeType::PortalRes, k).level;
  const int64_t total = rules::PortalResTotalLevel(profile);
  const std::string name = Translate(EnumName(StatType::MagicPowerPer12));
  std::string title, bonus;
  // Below the maximum the bonus line compares now with one level more: at a total of 7 it shows
  // the power for 7, an arrow and the power for 8. At the maximum there is no next level, so just
  // the current power is shown.
  if (!rules::PortalResAtMax(profile)) {
    title = FormatText("Lv.{0} / {1} Lv.{2}",
                       {std::to_string(level), Translate("Total"), std::to_string(total)});
    bonus = name + " +" + D(rules::PortalResPower(total)) + "% → +" +
            D(rules::PortalResPower(total + 1)) + "%";
  } else {
    title =
        FormatText("Lv.{0} / Total Lv.{1} (MAX)", {std::to_string(level), std::to_string(total)});
    bonus = name + " +" + D(rules::PortalResPower(total)) + "%";
  }
  if (auto* t = PartAt<engine::Text>(detail, "Title")) SetText(*t, title);
  if (auto* t = PartAt<engine::Text>(detail, "Bonus")) SetText(*t, bonus);
  // The price depends on the upgrade alone and is the same in each area row; what differs from row
  // to row is the money it is compared with.
  const BigDouble price = rules::PortalResUpgradePrice(k);
  SpriteSystem* sprites = SpriteSystem::Inst();
  for (int a = 1; a <= rules::Portal_Res_Area_Count; ++a) {
    const MoneyType money = rules::PortalResMoney(a, k);
    const std::string row = "Prices/row:" + std::to_string(a);
    // The icon needs both its image and the sprite system; without either, the row still gets its
    // amounts.
    if (auto* icon = PartAt<engine::Image>(detail, row + "/Icon"); icon && sprites) {
      SetSprite(*icon, sprites->GetMoneyIcon(money));
    }
    if (auto* t = PartAt<engine::Text>(detail, row + "/Text")) {
      const BigDouble owned = profile.GetMoney(money);
      SetText(*t, D(owned) + "/" + D(price));
      // Owning exactly the price is enough: 50 of 50 is white, 49 of 50 takes the short colour.
      // White is set explicitly so that a row recovers after having been short.
      t->color = owned >= price ? engine::Color::White() : Short_Color;
    }
  }
}

void PortalResUpgradeView::BindLayout(LayoutBinder& b) {
  BaseViewEscapeStatic<PortalResUpgradeView>::BindLayout(b);
  b.Object("setIdxButtonsRootTrans", setIdxButtonsRootTrans);
  b.Object("detailInfoRootTrans", detailInfoRootTrans);
  b.Component("closeButton", closeButton);
  b.Component("upgradeButton", upgradeButton);
  b.Component("infoButton", infoButton);
  engine::Ref<engine::Component> self(this);
  // Wraps an action so that it runs on the view the Ref still gives at click time, and does
  // nothing when there is none.
  auto on = [self](auto op) {
    return [self, op] {
      if (auto* v = static_cast<PortalResUpgradeView*>(self.Get())) op(*v);
    };
  };
  closeButton->AddListener(on([](PortalResUpgradeView& v) { v.Close(); }));
  upgradeButton->AddListener(on([](PortalResUpgradeView& v) { v.ButtonUpgrade(); }));
  infoButton->AddListener(on([](PortalResUpgradeView& v) { v.ButtonInfo(); }));
  // Buttons are found by name with numbers from 1, the same names RefreshView uses for tinting.
  // Each handler copies its own n, since the loop variable is gone by the time of a click.
  for (int n = 1; n <= rules::Portal_Res_Upgrade_Count; ++n) {
    auto* button = PartAt<engine::Button>(setIdxButtonsRootTrans.Get(),
                                          "ButtonSetIdxSelect:" + std::to_string(n));
    if (button) button->AddListener(on([n](PortalResUpgradeView& v) { v.ButtonSetIdxSelect(n); }));
  }
}

}  // namespace bw

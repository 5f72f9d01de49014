/*
 * Paints a list of forms and the detail panel of the selected one, for a shop family and a portal
 * family alike; upgradeType picks the family at run time. BindLayout fills the widget references,
 * LateStart connects the clicks, and RefreshView repaints from the profile and curSelectIdx. A row
 * click just moves that index and repaints. The upgrade and equip buttons hand it to the rules
 * and, on success, save first and repaint afterwards.
 */
#include "ui/PolymorphListView.h"

#include <algorithm>

#include "core/EnumTraits.h"
#include "data/GameDataBase.h"
#include "data/PolymorphFormulas.h"
#include "data/PortalCollectionFormulas.h"
#include "rules/PolymorphPurchase.h"
#include "ui/ColorSystem.h"
#include "ui/HomeView.h"
#include "ui/LayoutBinder.h"
#include "ui/PopupView.h"
#include "ui/PortalPolymorphView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SorvikPolymorphView.h"
#include "ui/SoundSystem.h"
#include "ui/SpriteSystem.h"
#include "ui/ViewLookup.h"

namespace bw {

namespace {

using Farcount::BigDouble;

std::string D(const BigDouble& v) { return v.ToDisplayText(); }

// Skips an unbound widget, so both families can run through the same refresh code although their
// layouts need not have the same texts.
void Show(engine::Text* t, std::string text) {
  if (t) SetText(*t, std::move(text));
}

}  // namespace

template <class Base>
void PolymorphListView<Base>::BindLayout(LayoutBinder& b) {
  Base::BindLayout(b);
  b.Object("contentsRootTrans", contentsRootTrans);
  b.Object("upgradeRootTrans", upgradeRootTrans);
  b.Component("iconImage", iconImage);
  b.Component("titleText", titleText);
  b.Component("infoButton", infoButton);
  b.Component("powerText", powerText);
  // These three are optional because each family writes just its own: the portal panel the
  // requirement, the shop panel the two prices.
  b.OptionalComponent("requirementText", requirementText);
  b.OptionalComponent("price1Text", price1Text);
  b.OptionalComponent("price2Text", price2Text);
  b.Component("upgradeButton", upgradeButton);
  b.Component("upgradeLabel", upgradeLabel);
  b.Component("equipButton", equipButton);
  b.Component("equipLabel", equipLabel);
}

template <class Base>
int32_t PolymorphListView<Base>::FormCount() const {
  return IsPortal() ? rules::PortalPolymorphCount() : rules::PolymorphCount();
}

template <class Base>
bool PolymorphListView<Base>::IsOwned(int32_t n) const {
  UserInfoDataBase& profile = context.Profile();
  return IsPortal() ? rules::OwnsPortalPolymorph(profile, n) : rules::OwnsPolymorph(profile, n);
}

template <class Base>
std::string PolymorphListView<Base>::FormName(int32_t n) const {
  return FormatText("{0} - {1}", {FindText(EnumName(upgradeType)), std::to_string(n)});
}

template <class Base>
void PolymorphListView<Base>::LateStart() {
  // A second run would add every click listener again, and one press could then act twice.
  if (lateStarted_) return;
  lateStarted_ = true;
  // The listeners hold a Ref instead of a raw this and resolve it on each click; if that or the
  // cast gives null, the click does nothing.
  engine::Ref<engine::Component> self(this);
  auto call = [self](auto fn) {
    return [self, fn] {
      if (auto* v = dynamic_cast<PolymorphListView*>(self.Get())) fn(*v);
    };
  };
  SpriteSystem* sprites = SpriteSystem::Inst();
  // The layout decides how many rows there are, not FormCount, so a row may exist without a form
  // behind it.
  const int rows = contentsRootTrans ? static_cast<int>(contentsRootTrans->ChildCount()) : 0;
  for (int n = 1; n <= rows; ++n) {
    engine::GameObject* row = RowAt(contentsRootTrans.Get(), n);
    // upgradeType has to be set before this point: the row icons are chosen by it here, and
    // RefreshContents later changes their tint but not their picture.
    if (auto* icon = PartAt<engine::Image>(row, "Icon"); icon && sprites)
      SetSprite(*icon, sprites->GetIcon(upgradeType, n));
    if (auto* number = PartAt<engine::Text>(row, "Number"))
      SetText(*number, FormatText("{0}", {std::to_string(n)}));
    if (auto* button = PartAt<engine::Button>(row, ""))
      AddClick(*button, call([n](PolymorphListView& v) { v.ButtonDetailInfo(n); }));
  }
  if (upgradeButton)
    AddClick(*upgradeButton, call([](PolymorphListView& v) { v.ButtonUpgrade(); }));
  if (equipButton) AddClick(*equipButton, call([](PolymorphListView& v) { v.ButtonEquip(); }));
  if (infoButton) AddClick(*infoButton, call([](PolymorphListView& v) { v.ButtonInfo(); }));
}

template <class Base>
void PolymorphListView<Base>::RefreshView() {
  // Keeps the selection within 1 to FormCount: 0 becomes 1, and 9 of 7 forms becomes 7. The inner
  // max holds the upper bound at 1 when there are no forms, because std::clamp needs a low bound
  // that is not above the high one.
  curSelectIdx = std::clamp(curSelectIdx, 1, std::max(1, FormCount()));
  const int rows = contentsRootTrans ? static_cast<int>(contentsRootTrans->ChildCount()) : 0;
  for (int n = 1; n <= rows; ++n) RefreshContents(n);
  RefreshUpgradeInfo(curSelectIdx);
}

template <class Base>
void PolymorphListView<Base>::RefreshContents(int n) {
  engine::GameObject* row = RowAt(contentsRootTrans.Get(), n);
  if (row == nullptr) return;
  const bool owned = IsOwned(n);
  // White leaves the picture's own colours, while black reduces a form not yet owned to its
  // silhouette.
  if (auto* icon = PartAt<engine::Image>(row, "Icon"))
    SetColor(*icon, owned ? engine::Color::White() : engine::Color::Black());
  const ColorSystem* colors = ColorSystem::Inst();
  if (auto* image = PartAt<engine::Image>(row, ""); image && colors) {
    // Just an owned row shows whether it is selected. A row not owned keeps the disabled colour
    // even when selected, so the detail panel alone tells that it was picked.
    SetColor(*image, owned ? colors->GetActiveColorLightBlue(n == curSelectIdx)
                           : colors->toggleDisableColorLightBlueLevelZero);
  }
}

// Repaints the panel without the rows. ButtonEquip can call it alone because row colours depend on
// ownership and selection, not on which form is worn.
template <class Base>
void PolymorphListView<Base>::RefreshUpgradeInfo(int n) {
  const bool owned = IsOwned(n);
  if (iconImage) {
    if (SpriteSystem* sprites = SpriteSystem::Inst())
      SetSprite(*iconImage, sprites->GetIcon(upgradeType, n));
    SetColor(*iconImage, owned ? engine::Color::White() : engine::Color::Black());
  }
  Show(titleText.Get(), FormName(n));
  if (IsPortal()) {
    RefreshPortalPanel(n, owned);
  } else {
    RefreshShopPanel(n, owned);
  }
  const bool equipped = rules::IsPolymorphEquipped(context.Profile(), upgradeType, n);
  // The colour call gets the negated flag: true for a form that is not worn, false for the worn
  // one. Ownership plays no part in either the label or the colour.
  Show(equipLabel.Get(), FindText(equipped ? LocKey("장착중") : LocKey("장착")));
  const ColorSystem* colors = ColorSystem::Inst();
  engine::Image* equipImage = equipButton ? ButtonImage(*equipButton) : nullptr;
  if (equipImage && colors) SetColor(*equipImage, colors->GetToggleButtonColorBlue(!equipped));
}

template <class Base>
void PolymorphListView<Base>::RefreshShopPanel(int n, bool owned) {
  const std::string name = FindText(EnumName(StatType::MagicPowerPer4));
  const std::string power = D(PolymorphFormulas::CalculatePolymorphPower(n));
  // Stays false for an owned form, so the price is checked just for one still to be bought. The
  // flag only colours the button; a click reaches ButtonUpgrade either way, and the rules decide
  // there.
  bool enable = false;
  if (owned) {
    Show(powerText.Get(), name + " +" + power + "%");
    Show(price1Text.Get(), "Max");
    Show(price2Text.Get(), "Max");
  } else {
    // Shows the step that buying would bring: a power text of 50 reads "+0% → +50%" here, but
    // plain "+50%" once owned.
    Show(powerText.Get(), name + " +0% → +" + power + "%");
    Show(price1Text.Get(), D(rules::PolymorphPrice2(n)));
    Show(price2Text.Get(), D(rules::PolymorphPrice3(n)));
    enable = rules::CanAffordPolymorph(context.Profile(), n);
  }
  Show(upgradeLabel.Get(), FindText(owned ? LocKey("구매완료") : LocKey("구매하기")));
  const ColorSystem* colors = ColorSystem::Inst();
  engine::Image* image = upgradeButton ? ButtonImage(*upgradeButton) : nullptr;
  if (image && colors) SetColor(*image, colors->GetToggleButtonColorGreen(enable));
}

template <class Base>
void PolymorphListView<Base>::RefreshPortalPanel(int n, bool owned) {
  const int64_t stage = rules::PortalPolymorphStage(n);
  Show(requirementText.Get(),
       FormatText("{0} {1}", {std::to_string(stage), FindText(LocKey("스테이지 클리어"))}));
  // Shared by both bonus lines, so the two switch together between the gained value and the step
  // up from zero.
  const std::string connector = owned ? " +" : " +0% → +";
  Show(powerText.Get(),
       FindText(EnumName(StatType::MagicPowerPer10)) + connector +
           D(PortalCollectionFormulas::CalculatePortalPolymorphPower(n)) + "%\n" +
           FindText(EnumName(StatType::SuperCriChance)) + connector +
           D(BigDouble(PortalCollectionFormulas::CalculatePortalPolymorphPower2(n))) + "%");
  // Clearing exactly the required stage is enough: for a form that needs stage 30, 29 leaves the
  // flag false and 30 makes it true.
  const bool enable =
      !owned && rules::PortalClearedStage(context.Progress()) >= rules::PortalPolymorphStage(n);
  Show(upgradeLabel.Get(), FindText(owned ? LocKey("획득완료") : LocKey("획득하기")));
  const ColorSystem* colors = ColorSystem::Inst();
  engine::Image* image = upgradeButton ? ButtonImage(*upgradeButton) : nullptr;
  if (image && colors) SetColor(*image, colors->GetToggleButtonColorGreen(enable));
}

template <class Base>
void PolymorphListView<Base>::ButtonDetailInfo(int n) {
  // The index comes straight from the row and may lie past the last form; RefreshView clamps it
  // before using it.
  curSelectIdx = n;
  RefreshView();
}

template <class Base>
void PolymorphListView<Base>::Notice(std::string_view key) {
  // Takes a text key, such as the notice of a refused Outcome, and looks it up here; finished text
  // does not belong in this call.
  if (PopupView* popup = context.Popups())
    popup->OpenTextPopup(FindText(key), true, PopupView::Notice_Subject);
}

template <class Base>
void PolymorphListView<Base>::ButtonInfo() {
  if (PopupView* popup = context.Popups())
    popup->OpenTextPopup(FindText(LocKey("PolymorphHint-2")), true, FormName(curSelectIdx));
}

template <class Base>
void PolymorphListView<Base>::ButtonUpgrade() {
  // Copied so that the purchase and the reward popup name the same form, even if RefreshView
  // clamps curSelectIdx in between.
  const int32_t n = curSelectIdx;
  const rules::Outcome got =
      IsPortal() ? rules::ObtainPortalPolymorph(context.Profile(), context.Progress(), n)
                 : rules::BuyPolymorph(context.Profile(), context.Progress(), n);
  if (!got) {
    // A refusal without a notice stays silent, and no refusal reaches the save or the repaint.
    if (!got.notice.empty()) Notice(got.notice);
    return;
  }
  SavePurchase();
  RefreshView();
  RefreshMoneyBar();
  if (SoundSystem* sound = SoundSystem::Inst()) sound->PlayOneShot(sound->resultSound, 0.9f);
  if (PopupView* popup = context.Popups()) {
    SpriteSystem* sprites = SpriteSystem::Inst();
    // The count is 1 because a press obtains a single form. Without a sprite system the popup
    // still opens, with an empty icon.
    popup->OpenItemRewardPopup(FormName(n), BigDouble(1.0),
                               sprites ? sprites->GetIcon(upgradeType, n) : Sprite{}, false);
  }
}

template <class Base>
void PolymorphListView<Base>::ButtonEquip() {
  const rules::Outcome worn = rules::EquipPolymorph(context.Profile(), upgradeType, curSelectIdx);
  if (!worn) {
    if (!worn.notice.empty()) Notice(worn.notice);
    return;
  }
  SavePurchase();
  RefreshUpgradeInfo(curSelectIdx);
  // The home scene shows the hero in the form it wears.
  if (HomeView* home = HomeView::Inst()) home->RefreshView();
}

// The member bodies are in this source file, so each view base in use needs an explicit
// instantiation here; a further base without one would fail at link time.
template class PolymorphListView<ToggleViewBase<SorvikPolymorphView>>;
template class PolymorphListView<BaseViewEscapeStatic<PortalPolymorphView>>;

}  // namespace bw

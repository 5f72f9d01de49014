/*
 * Fills the currency bar from the player's profile. Icons are set once at late start, while
 * amounts change only when RefreshMoneys is called, so code that changes a currency must ask for a
 * refresh. Shown_Moneys fixes which currency each slot shows, for icons and amounts alike.
 */
#include "ui/MoneyView.h"

#include "core/UserDataBase.h"
#include "data/GameDataBase.h"
#include "save/UserInfoDataBase.h"
#include "ui/Localization.h"
#include "ui/PopupView.h"
#include "ui/SpriteSystem.h"

namespace bw {

namespace {
constexpr MoneyType Shown_Moneys[4] = {MoneyType::Money1, MoneyType::Money2, MoneyType::Money3,
                                       MoneyType::Money4};
}

void MoneyView::BindLayout(LayoutBinder& b) {
  BaseViewStatic<MoneyView>::BindLayout(b);
  b.Component("money1Text", money1Text);
  b.Component("money2Text", money2Text);
  b.Component("money3Text", money3Text);
  b.Component("money4Text", money4Text);
  // Slots count from 0 but layout names from 1: slot 0 binds "money1Icon".
  for (int i = 0; i < 4; ++i) b.Component("money" + std::to_string(i + 1) + "Icon", moneyIcons[i]);
  b.Object("money4Row", money4Row);
}

void MoneyView::LateStart() {
  SpriteSystem* sprites = SpriteSystem::Inst();
  if (sprites == nullptr) return;
  for (int i = 0; i < 4; ++i) {
    if (moneyIcons[i]) SetSprite(*moneyIcons[i], sprites->GetMoneyIcon(Shown_Moneys[i]));
  }
}

void MoneyView::RefreshMoneys() {
  UserInfoDataBase& profile = UserDataBase<UserInfoDataBase>::Inst();
  engine::Ref<engine::Text>* texts[4] = {&money1Text, &money2Text, &money3Text, &money4Text};
  for (int i = 0; i < 4; ++i) {
    if (*texts[i]) SetText(**texts[i], profile.GetMoney(Shown_Moneys[i]).ToDisplayText());
  }
  struct CapHint {
    MoneyType type;
    int* counter;
    const char* key;
  };
  // Each hint points at its own member counter, so the count lasts from one refresh to the next.
  // Money1 has no entry because this cap does not apply to it.
  const CapHint hints[] = {{MoneyType::Money2, &opened1, LocKey("MoneyHint-1")},
                           {MoneyType::Money3, &opened2, LocKey("MoneyHint-2")},
                           {MoneyType::Money4, &opened3, LocKey("MoneyHint-3")}};
  const Farcount::BigDouble cap(UserInfoDataBase::Max_Money_Point_Not_Money1);
  for (const CapHint& h : hints) {
    // Reaching the cap exactly counts as full. A currency that stays full shows its hint on two
    // refreshes and is skipped from the third on.
    if (*h.counter >= Max_Cap_Hints || profile.GetMoney(h.type) < cap) continue;
    ++*h.counter;
    if (PopupView* popup = PopupView::Inst()) popup->OpenTextPopup(Translate(h.key));
  }
}

void MoneyView::ShowMoney4(bool shown) {
  if (money4Row) money4Row->SetActive(shown);
}

}  // namespace bw

/*
 * Draws two VIP tracks and pays out their levels. RefreshView asks the VIP rules for one row per
 * track and copies its texts and bar fill into the widgets; it runs on activation and again after
 * a claim. A click goes through ButtonGetReward, which lets the rules change the profile first and
 * then shows, redraws and saves the result.
 */
#include "ui/ShopVIPView.h"

#include "rules/Vip.h"
#include "ui/PopupView.h"
#include "ui/PurchaseSteps.h"
#include "ui/ScreenText.h"
#include "ui/SpriteSystem.h"

namespace bw {

void ShopVIPView::BindLayout(LayoutBinder& b) {
  ToggleViewBase<ShopVIPView>::BindLayout(b);
  b.Component("vip1LevelText", vip1LevelText);
  b.Component("vip1ProgressText", vip1ProgressText);
  b.Component("vip1BarImage", vip1BarImage);
  b.Component("vip1RewardText", vip1RewardText);
  b.Component("vip2LevelText", vip2LevelText);
  b.Component("vip2ProgressText", vip2ProgressText);
  b.Component("vip2BarImage", vip2BarImage);
  b.Component("vip2RewardText", vip2RewardText);
  b.Component("vip1Button", vip1Button);
  b.Component("vip2Button", vip2Button);
}

void ShopVIPView::Awake() {
  ToggleViewBase<ShopVIPView>::Awake();
  engine::Ref<engine::Component> self(this);
  // Builds one handler per track. The view is reached through a Ref that is tested on the click,
  // so a click with no view behind it does nothing.
  auto claim = [self](int idx) {
    return [self, idx] {
      if (auto* v = static_cast<ShopVIPView*>(self.Get())) v->ButtonGetReward(idx);
    };
  };
  if (vip1Button) AddClick(*vip1Button, claim(1));
  if (vip2Button) AddClick(*vip2Button, claim(2));
}

void ShopVIPView::ActiveAction() {
  ToggleViewBase<ShopVIPView>::ActiveAction();
  RefreshView();
}

void ShopVIPView::RefreshView() {
  const UserInfoDataBase& profile = context.Profile();
  struct Track {
    engine::Text* level;
    engine::Text* progress;
    engine::Image* bar;
    engine::Text* reward;
  };
  // Widgets sit in track order, so track 1 uses tracks[0] and track 2 uses tracks[1].
  const Track tracks[] = {
      {vip1LevelText.Get(), vip1ProgressText.Get(), vip1BarImage.Get(), vip1RewardText.Get()},
      {vip2LevelText.Get(), vip2ProgressText.Get(), vip2BarImage.Get(), vip2RewardText.Get()}};
  for (int t = 1; t <= 2; ++t) {
    const rules::VipTrackRow row = rules::GetVipTrackRow(profile, t);
    const Track& w = tracks[t - 1];
    if (w.level) SetText(*w.level, row.level);
    if (w.progress) SetText(*w.progress, row.progress);
    if (w.bar) w.bar->fillAmount = row.fill;
    if (w.reward) SetText(*w.reward, row.reward);
  }
}

void ShopVIPView::ButtonGetReward(int vipIdx) {
  const rules::VipClaim claim = rules::ClaimVipReward(context.Profile(), vipIdx);
  PopupView* popup = context.Popups();
  // A refusal with a notice ends here, with nothing redrawn or saved. A refusal without one skips
  // the popup below but still redraws and saves.
  if (!claim.outcome && !claim.outcome.notice.empty()) {
    if (popup) popup->OpenTextPopup(FindText(claim.outcome.notice));
    return;
  }
  if (claim.outcome && popup) {
    SpriteSystem* sprites = SpriteSystem::Inst();
    popup->OpenItemRewardPopup(Reward_Title, claim.paid,
                               sprites ? sprites->GetMoneyIcon(claim.money) : Sprite{}, false);
  }
  RefreshView();
  RefreshMoneyBar();
  SavePurchase();
}

}  // namespace bw
